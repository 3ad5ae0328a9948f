#!/usr/bin/env bash
# same_sound.sh LINUX_BUILD WINE PLAYER LIBRARY: the Windows library takes up a state saved by the Linux
# one, and plays as it does.
# The shimmer is off: its pitch shifter runs in single precision through the system's own mathematics,
# and so may part from the Linux sound by more than rounding.
source "$(dirname "$0")/expect.sh"
linux=$1
windows=("$2" "$3" "$4")
linuxPlay=("$linux/tarsin_play" "$linux/Tarsin.vst3/Contents/x86_64-linux/Tarsin.so")
[[ -x ${linuxPlay[0]} && -f ${linuxPlay[1]} ]] ||
    fail "the comparison needs the Linux build in $linux: build the release preset first"

format() {
    ffprobe -v error -show_entries stream=codec_name,sample_rate,channels,duration_ts -of csv=p=0 "$1"
}

# rmsDb FILTER FILES...: the RMS level in dBFS of what FILTER makes of the files.
rmsDb() {
    local filter=$1 inputs=()
    for file in "${@:2}"; do inputs+=(-i "$file"); done
    ffmpeg -nostats "${inputs[@]}" -filter_complex "$filter,astats=measure_perchannel=none:measure_overall=RMS_level" \
        -f null - 2>&1 | awk '/RMS level dB/ { print $NF }'
}

for preset in Default "Vocal Plate" Heaven; do
    "${linuxPlay[@]}" --preset "$preset" --set Shimmer=0 --set Decay=150 --save-state saved >/dev/null
    mv tarsin-demo.wav linux.wav
    said=$("${windows[@]}" --state saved)
    expectIn "$said" $'Preset: '"$preset"
    mv tarsin-demo.wav windows.wav
    expectEqual "$preset: format and frames" "$(format windows.wav)" "$(format linux.wav)"

    level=$(rmsDb anull linux.wav)
    residual=$(rmsDb "[1:a]volume=-1[negated];[0:a][negated]amix=inputs=2:normalize=0" linux.wav windows.wav)
    echo "$preset: the difference lies $(awk -v r="$residual" -v l="$level" 'BEGIN { print r - l }') dB under the sound"
    awk -v r="$residual" -v l="$level" 'BEGIN { exit !(l > -60 && (r == "-inf" || r - l <= -70)) }' ||
        fail "$preset: the Windows sound differs from the Linux sound at $residual dBFS, the sound is at $level dBFS"
done
