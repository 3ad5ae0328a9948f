#!/usr/bin/env bash
# ardour_scan.sh BUNDLE [LIBRARY]: has a real DAW's scanner read a bundle that is not installed, with LIBRARY
# loaded first (a sanitizer's runtime, for a sanitized bundle).
source "$(dirname "$0")/expect.sh"
ardour=/usr/lib/ardour7
heard=$HOME/scan.log

# The scanner's own leaks are not ours to find. With the address sanitizer's runtime in it, it never ends:
# a library of the system's (p11-kit) waits at exit for a locale lock, whatever bundle it read. So it is
# given a moment to end after it has saved what it found, and then ended.
ASAN_OPTIONS=detect_leaks=0 LD_PRELOAD=${2:-} LD_LIBRARY_PATH=$ardour $ardour/ardour-vst3-scanner -f "$1" \
    >"$heard" 2>&1 &
scanner=$!
for _ in $(seq 600); do
    kill -0 $scanner 2>/dev/null || break
    grep -q "Saved VST3 plugin cache" "$heard" && { sleep 1; break; }
    sleep 0.1
done
kill -9 $scanner 2>/dev/null || true

expectIn "$(cat "$heard")" "Found Plugin: Tarsin"
! grep -qE "Sanitizer|runtime error" "$heard" || fail "the sanitizers found a fault:" "$(cat "$heard")"
