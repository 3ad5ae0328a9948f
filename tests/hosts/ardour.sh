#!/usr/bin/env bash
# ardour.sh BUILD: installs the bundle as a user would, and has a real DAW find it and use it.
source "$(dirname "$0")/expect.sh"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME DESTDIR
bundle=$HOME/.vst3/Tarsin.vst3
ardour=/usr/lib/ardour7

expectIn "$(cmake --install "$1")" "$bundle"
# Neither program tells of a failure by its exit status.
expectIn "$(LD_LIBRARY_PATH=$ardour $ardour/ardour-vst3-scanner -f "$bundle" 2>&1)" "Found Plugin: Tarsin"
expectIn "$(ardour7-lua "$here/ardour.lua" 2>&1)" "The project came back"
