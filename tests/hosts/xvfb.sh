#!/usr/bin/env bash
# xvfb.sh COMMAND [ARGUMENTS...]: runs a command with an X server of its own as its display.
set -euo pipefail
display=$(mktemp)
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$display" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$display"' EXIT
for _ in $(seq 100); do [[ -s $display ]] && break; sleep 0.1; done
[[ -s $display ]] || { echo "no X server" >&2; exit 1; }
DISPLAY=:$(cat "$display") "$@"
