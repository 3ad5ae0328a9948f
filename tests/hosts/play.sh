#!/usr/bin/env bash
# play.sh PLAYER LIBRARY: the command behind scripts/run.
source "$(dirname "$0")/expect.sh"
play=("$1" "$2")

expectIn "$("${play[@]}")" "Wrote tarsin-demo.wav"

ffmpeg -v error -f lavfi -i sine=duration=0.25:sample_rate=44100 mono.wav
said=$("${play[@]}" mono.wav wet.wav --preset "vocal plate" --set Decay=200 --set "Shimmer Mode=ASCEND")
expectIn "$said" $'Preset: Vocal Plate\nDecay: 200 %\nShimmer Mode: ASCEND\nWrote wet.wav'
expectEqual format "$(ffprobe -v error -show_entries stream=sample_rate,channels -of csv=p=0 wet.wav)" 44100,2
seconds=$(ffprobe -v error -show_entries stream=duration -of csv=p=0 wet.wav)
((${seconds%.*} >= 2 && ${seconds%.*} < 30)) || fail "a plate's tail should last a few seconds, not $seconds"

# refuses PHRASE ARGUMENTS...
refuses() {
    local said
    said=$("${play[@]}" "${@:2}" 2>&1 >/dev/null) && fail "accepted: ${*:2}"
    expectIn "$said" "$1"
    expectEqual lines "$(wc -l <<<"$said")" 1
    [[ ! -e out.wav ]] || fail "left a file behind: ${*:2}"
}
refuses "cannot read missing.wav" missing.wav out.wav
refuses "cannot write" mono.wav missing/out.wav
refuses "Default, Underground" mono.wav out.wav --preset Attic
refuses "Size, Decay" mono.wav out.wav --set Volume=11
refuses "ASCEND, MYSTERY" mono.wav out.wav --set "Shimmer Mode=UP"
refuses "from 33 to 300" mono.wav out.wav --set Size=huge
refuses usage mono.wav out.wav --set Size
refuses usage mono.wav
