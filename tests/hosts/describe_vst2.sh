#!/usr/bin/env bash
# describe_vst2.sh PLAYER... LIBRARY: the VST2 library, loaded by the developer's VST2 player (under Wine,
# when the first words are the emulator), tells who it is and what it has.
source "$(dirname "$0")/expect.sh"
said=$("$@" --describe)
said=${said//$'\r'/} # the C run time of Windows ends its lines so

for line in "Name: Tarsin" "Vendor: Kestal Sounds" "Product: Kestal Sounds Tarsin" "Parameters: 44" \
    "Programs: 17" "Inputs: 2" "Outputs: 2" "Latency: 2" "Version: 1000" "Flags: 0x1031" \
    "Parameter 0: Dry = -inf dB" "Parameter 7: Decay = 100 %" "Parameter 43: Reserved11 = no"; do
    expectIn "$said"$'\n' "$line"
done
