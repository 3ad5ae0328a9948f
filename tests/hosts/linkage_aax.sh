#!/usr/bin/env bash
# linkage_aax.sh LIBRARY: what the AAX library offers to a host's process, and what it asks of it.
source "$(dirname "$0")/expect.sh"
library=$1
dynamic=$(readelf --dynamic --wide "$library")

expectEqual exports "$(nm --dynamic --defined-only "$library" | awk '$2 != "A" { print $3 }' | sort | xargs)" \
    "ACFCanUnloadNow ACFGetClassFactory ACFGetSDKVersion ACFRegisterComponent ACFRegisterPlugin ACFShutdown ACFStartup ZarvoEnumerateTFX"

expectEqual "libraries beyond libX11 and the C run time" \
    "$(awk '/NEEDED/ && !/\[(libX11|libc|libm|ld-linux-x86-64)\.so/' <<<"$dynamic")" ""

# Nothing of ours runs at load: the compiler's own start-up code is the one entry.
expectEqual "bytes of static constructors" "$(awk '/INIT_ARRAYSZ/ { print $3 }' <<<"$dynamic")" 8
