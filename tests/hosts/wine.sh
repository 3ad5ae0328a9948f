#!/usr/bin/env bash
# wine.sh PREFIX PROGRAM [ARGUMENTS...]: runs a program of the Windows build under Wine, in a prefix of
# its own. The first run creates the prefix, which takes a while; the others wait for it.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# Without these Wine would offer to install its .NET and web engines.
export WINEDLLOVERRIDES='mscoree,mshtml='
wine=$(command -v wine64 || echo /usr/lib/wine/wine64) # Debian keeps it out of the path

mkdir -p "$WINEPREFIX"
(
    flock 9
    if [[ ! -f $WINEPREFIX/ready ]]; then
        "$wine" wineboot --init >/dev/null 2>&1
        wineserver --wait
        touch "$WINEPREFIX/ready"
    fi
) 9>"$WINEPREFIX.lock"
# Listing a program's tests checks nothing, so a listing that Wine lost under load is asked for again.
if [[ " $* " == *" --gtest_list_tests"* ]]; then
    "$wine" "$@" && exit 0
    sleep 2
fi
exec "$wine" "$@"
