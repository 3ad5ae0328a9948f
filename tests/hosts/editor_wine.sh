#!/usr/bin/env bash
# editor_wine.sh EMULATOR PROGRAM LIBRARY LINUX_BUILD: the editor in a Win32 window under Wine, on the X server of
# DISPLAY, which the test has to itself. It must paint, answer a drag on its large knob, take the keys its
# console wants and pass on the others, follow the host's window to a new size, close and open again. Its first
# picture is the one that the Linux library in LINUX_BUILD shows in the developer's host.
source "$(dirname "$0")/expect.sh"
emulator=$1 program=$2 library=$3 linux=$4
work=$(mktemp -d)
trap 'rm -rf "$work" "$HOME"' EXIT

coproc EDITOR { "$emulator" "$program" "$library" 2>&1; }

# Sends a command and gives its answer, skipping whatever else Wine prints.
ask() {
    echo "$1" >&"${EDITOR[1]}"
    local line said=
    while read -r -t 120 line <&"${EDITOR[0]}"; do
        line=${line%$'\r'} # the C run time ends its lines as Windows does
        [[ $line == "> "* ]] && { echo "${line#> }"; return; }
        said+=$line$'\n'
    done
    fail "no answer to $1; the program said:" "$said"
}

# The colours that the screen shows in a rectangle: a blank window shows one, the editor thousands.
colours() {
    ffmpeg -loglevel error -f x11grab -video_size "$3x$4" -i "$DISPLAY+$1,$2" -frames:v 1 \
        -f rawvideo -pix_fmt rgb24 - | od -An -v -tx1 -w3 | sort -u | wc -l
}

# grab FILE WIDTH HEIGHT: the screen's top left as raw RGB, without the mouse pointer.
grab() {
    ffmpeg -loglevel error -f x11grab -draw_mouse 0 -video_size "$2x$3" -i "$DISPLAY+0,0" -frames:v 1 \
        -f rawvideo -pix_fmt rgb24 -y "$1"
}

# The editor as the Linux library paints it, at rest, in the developer's host on a server of its own. The
# host plays silence, so that nothing moves but what moves by itself.
linuxFrame() {
    ffmpeg -loglevel error -f lavfi -i anullsrc=r=48000:cl=stereo -t 30 -y "$work/silence.wav"
    "$here/xvfb.sh" bash -c '
        "$1/tarsin_play" "$1/Tarsin.vst3/Contents/x86_64-linux/Tarsin.so" --editor "$2" >/dev/null &
        sleep 5
        ffmpeg -loglevel error -f x11grab -draw_mouse 0 -video_size "$4x$5" -i "$DISPLAY+0,0" -frames:v 1 \
            -f rawvideo -pix_fmt rgb24 -y "$3"
        kill $!' _ "$linux" "$work/silence.wav" "$1" "$2" "$3"
}

# differingPixels A B: how many pixels differ by more than 2 levels in a channel.
differingPixels() {
    paste <(od -An -v -tu1 -w3 "$1") <(od -An -v -tu1 -w3 "$2") | awk '
        { d = 0; for (k = 1; k <= 3; k++) { e = $k - $(k + 3); if (e < 0) e = -e; if (e > d) d = e } }
        d > 2 { n++ } END { print n + 0 }'
}

# Waits for the editor to paint itself at the screen's top left.
expectPainted() {
    for _ in $(seq 100); do
        (($(colours 0 0 "$1" "$2") > 500)) && return
        sleep 0.2
    done
    fail "nothing painted in $1 x $2 ($(colours 0 0 "$1" "$2") colours)"
}

size="882 585" # the default, until the host picks another
for cycle in 1 2 3; do
    read -r opened width height <<<"$(ask open)"
    expectEqual "opening, cycle $cycle" "$opened $width $height" "open $size"
    expectPainted "$width" "$height"
    expectEqual "colours beside the editor" "$(colours $((width + 20)) 0 200 200)" 1

    if ((cycle == 1)); then
        # The same picture as on Linux, but for the decay read-out, which only a playing host shows. 131 of
        # the 516,000 pixels differed when this was written, all of them in the read-out's 29 x 10.
        sleep 2
        grab "$work/windows.rgb" "$width" "$height"
        linuxFrame "$work/linux.rgb" "$width" "$height"
        differing=$(differingPixels "$work/windows.rgb" "$work/linux.rgb")
        echo "$differing pixels differ from the Linux picture"
        ((differing <= 300)) || fail "$differing pixels differ from the Linux picture"

        # A drag upwards on the large knob, whose centre sits there at the default size, raises Decay in one
        # gesture.
        before=$(ask "value Decay")
        ask "edits Decay" >/dev/null
        xdotool mousemove 441 384 sleep 0.2 mousedown 1 sleep 0.2 mousemove 441 364 sleep 0.2 \
            mousemove 441 324 sleep 0.2 mouseup 1 sleep 0.5
        after=$(ask "value Decay")
        awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b + 0.01) }' ||
            fail "Decay went from $before to $after"
        read -r _ begins performs ends <<<"$(ask "edits Decay")"
        expectEqual "gestures" "$begins $ends" "1 1"
        ((performs > 0)) || fail "no edits in the drag"

        # The editor takes no letters while its console is closed, and passes them on to the host.
        ask keys >/dev/null
        xdotool key x sleep 0.2 key y sleep 0.5
        expectEqual "keys that reached the host" "$(ask keys)" "keys 2"

        # The corner button opens the console, which takes the keys that pass its boot screen, open the
        # preset list and load the second preset, a larger room; none of them reaches the host.
        room=$(ask "value Size")
        xdotool mousemove 14 14 sleep 0.2 click 1 sleep 0.5
        for key in Escape Return Down Return; do
            xdotool key "$key" sleep 0.5
        done
        expectEqual "keys the console took that reached the host" "$(ask keys)" "keys 0"
        [[ $(ask "value Size") != "$room" ]] || fail "the console's keys loaded no preset"
    fi

    # The host makes its window larger, and the editor fills it; VST2 has no call for that.
    if ((cycle == 2)) && resized=$(ask "resize 1100 730") && [[ $resized != unsupported ]]; then
        read -r _ width height <<<"$resized"
        ((width > 1000 && height > 650)) || fail "resized to $width x $height"
        expectPainted "$width" "$height"
        (($(colours 900 600 $((width - 900)) $((height - 600))) > 100)) || fail "the new part is not painted"
        size="$width $height" # and the editor opens at it again
    fi

    expectEqual "windows left after closing" "$(ask close)" "closed 0"
done
echo quit >&"${EDITOR[1]}"
wait "$EDITOR_PID"
echo "ok"
