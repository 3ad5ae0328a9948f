#!/usr/bin/env bash
# ardour_vst2.sh LIBRARY: a real DAW scans the Linux build of the VST2 library, plays through it, and
# keeps its state in a project. The library is for these tests only, so it is found where it was built.
source "$(dirname "$0")/expect.sh"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
library=$1
ardour=/usr/lib/ardour7

# Neither program tells of a failure by its exit status.
scanned=$(LD_LIBRARY_PATH=$ardour $ardour/ardour-vst-scanner -f -v "$library" 2>&1)
expectIn "$scanned" "Found Plugin: "
for field in 'name="Tarsin"' 'creator="Kestal Sounds"' 'category="Effect"' 'n_inputs="2"' 'n_outputs="2"' \
    'n_midi_inputs="0"' 'can_process_replace="1"' 'has_editor="1"'; do
    expectIn "$scanned" "$field"
done

played=$(LXVST_PATH=$(dirname "$library") TARSIN_FORMAT=LXVST ardour7-lua "$here/ardour.lua" 2>&1)
expectIn "$played" "Parameters: 44"$'\n'
expectIn "$played" "The project came back"
