#!/usr/bin/env bash
# same_sound.sh LINUX_BUILD WINE PLAYER LIBRARY: the Windows library takes up a state saved by the Linux
# one, and plays from it as the Linux one does from the same state.
# The shimmer feeds the tank through a pitch shifter whose choices between bins turn a last-bit difference
# into an audible one, and the set-up of filters and delays still goes through each system's own
# mathematics. With a plain tank it stays far below hearing; with heavy modulation and diffusion, as in
# Heaven, it does not, so Heaven is compared with the shimmer off only.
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

# preset, shimmer, the most that the difference may reach against the sound, in dB
cases=("Default 0 -110" "Vocal Plate 0 -110" "Heaven 0 -110" "Default 50 -100" "Vocal Plate 50 -100")
for case in "${cases[@]}"; do
    read -r -a words <<<"$case"
    limit=${words[-1]} shimmer=${words[-2]} preset=${words[*]:0:${#words[@]}-2}
    "${linuxPlay[@]}" --preset "$preset" --set Shimmer="$shimmer" --set Decay=150 --save-state saved >/dev/null
    "${linuxPlay[@]}" --state saved >/dev/null
    mv tarsin-demo.wav linux.wav
    said=$("${windows[@]}" --state saved)
    expectIn "$said" $'Preset: '"$preset"
    mv tarsin-demo.wav windows.wav
    expectEqual "$preset: format and frames" "$(format windows.wav)" "$(format linux.wav)"

    level=$(rmsDb anull linux.wav)
    residual=$(rmsDb "[1:a]volume=-1[negated];[0:a][negated]amix=inputs=2:normalize=0" linux.wav windows.wav)
    under=$(awk -v r="$residual" -v l="$level" 'BEGIN { print r == "-inf" ? "-inf" : r - l }')
    echo "$preset, shimmer $shimmer %: the difference lies $under dB under the sound"
    awk -v r="$residual" -v l="$level" -v m="$limit" 'BEGIN { exit !(l > -60 && (r == "-inf" || r - l <= m)) }' ||
        fail "$preset, shimmer $shimmer %: the Windows sound differs from the Linux sound at $residual dBFS," \
            "the sound is at $level dBFS"
done
