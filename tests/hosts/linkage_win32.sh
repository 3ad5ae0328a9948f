#!/usr/bin/env bash
# linkage_win32.sh LIBRARY EXPORTS...: what a Windows library offers to a host's process, and what it asks
# of it. The exports are listed in alphabetical order.
source "$(dirname "$0")/expect.sh"
library=$1
exports=${*:2}
headers=$(x86_64-w64-mingw32-objdump -p "$library")

expectIn "$headers" "file format pei-x86-64"
expectIn "$(awk '/^Characteristics/,/^$/' <<<"$headers")" "DLL"

# The name table lists the exports in order, one a line, after its heading and before a blank line.
expectEqual exports "$(awk '/\[Ordinal\/Name Pointer\] Table/ { on = 1; next } on && !NF { exit } on { print $NF }' \
    <<<"$headers" | xargs)" "$exports"

# Nothing may come beside the library: no C++ run time, threads library or zlib of MinGW's.
system="kernel32.dll msvcrt.dll user32.dll gdi32.dll shell32.dll advapi32.dll ole32.dll"
for dll in $(awk '/DLL Name:/ { print tolower($3) }' <<<"$headers"); do
    [[ " $system " == *" $dll "* ]] || fail "imports $dll, which is not part of Windows"
done
expectIn "$headers" "DLL Name: KERNEL32.dll"
