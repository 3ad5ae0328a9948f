#!/usr/bin/env bash
# linkage.sh LIBRARY: what the library offers to a host's process, and what it asks of it.
source "$(dirname "$0")/expect.sh"
library=$1
dynamic=$(readelf --dynamic --wide "$library")

expectEqual exports "$(nm --dynamic --defined-only "$library" | awk '$2 != "A" { print $3 }' | sort | xargs)" \
    "GetPluginFactory@@VST3ABI_1.0 ModuleEntry@@VST3ABI_1.0 ModuleExit@@VST3ABI_1.0"

expectEqual "libraries beyond libX11 and the C run time" \
    "$(awk '/NEEDED/ && !/\[(libX11|libc|libm|ld-linux-x86-64)\.so/' <<<"$dynamic")" ""

# The compiler's own start-up code is the one entry that every library has.
expectEqual "bytes of static constructors" "$(awk '/INIT_ARRAYSZ/ { print $3 }' <<<"$dynamic")" 8
