#!/usr/bin/env bash
# The real program on a virtual X display: its window opens at 60 and 20,
# a click and a drag on the picture steer it, and "end" ends it with status 0.
# Every picture is compared pixel for pixel with expected_picture's rendering.
# Usage: real_window_test.sh PROGRAM EXPECTED_PICTURE_TOOL
set -euo pipefail

program=$1
expected_tool=$2
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${REAL_WINDOW_DISPLAY_READY:-}" ]; then
    for tool in Xvfb xdotool import compare convert; do
        command -v "$tool" >/dev/null || { echo "real_window_test: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
    done

    # Without any display the program says so in one line, before Qt aborts.
    status=0
    message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1) || status=$?
    if [ "$status" -eq 0 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] || [[ $message != *"no display"* ]]; then
        echo "real_window_test: without a display: status $status, output: $message" >&2
        exit 1
    fi

    # A display that does not answer, a malformed one, a dead Wayland
    # socket, or a platform chosen without its display: one line, status 1.
    # shellcheck source=../xvfb.sh
    source "$here/../xvfb.sh"
    runtime=$(mktemp -d)
    trap 'stop_xvfb; release_dead_display; rm -rf "$runtime"' EXIT
    reserve_dead_display
    for setting in "DISPLAY=$dead_display" "DISPLAY=garbage" "WAYLAND_DISPLAY=wayland-dead" \
        "WAYLAND_DISPLAY=wayland-dead DISPLAY=$dead_display" "QT_QPA_PLATFORM=xcb DISPLAY=$dead_display" \
        "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-dead"; do
        status=0
        # shellcheck disable=SC2086 # the setting is split into assignments
        message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
            $setting "$program" 2>&1) || status=$?
        if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] || [[ $message != *"no display"* ]]; then
            echo "real_window_test: with $setting: status $status, output: $message" >&2
            exit 1
        fi
    done

    # A server with only screen 0 asked for screen 1, and a server that
    # takes the connection but never answers (stopped), over X and as a
    # Wayland socket: one line naming it and status 1, within seconds.
    start_xvfb 320x240x24
    silent=$xvfb_display
    expect_one_line() { # setting, text the line must hold
        status=0
        # shellcheck disable=SC2086 # the setting is split into assignments
        message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
            $1 timeout 30 "$program" 2>&1) || status=$?
        if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] || [[ $message != *"$2"* ]]; then
            echo "real_window_test: with $1: status $status, output: $message" >&2
            exit 1
        fi
    }
    expect_one_line "DISPLAY=$silent.1" "X display '$silent.1' has no screen 1"
    kill -STOP "$xvfb_pid"
    expect_one_line "DISPLAY=$silent" "X display '$silent' does not answer"
    expect_one_line "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=/tmp/.X11-unix/X${silent#:}" "no display"
    stop_xvfb
    release_dead_display
    rm -rf "$runtime"
    trap - EXIT

    export REAL_WINDOW_DISPLAY_READY=1
    exec bash "$here/../xvfb.sh" 1280x1024x24 bash "$0" "$@"
fi

# Qt must use the X display, whatever the test environment says: a Wayland
# socket that does not answer leaves the program on X.
unset QT_QPA_PLATFORM
export WAYLAND_DISPLAY=wayland-dead
# In the sanitizer build: libxkbcommon-x11 hands strndup() a bounded name
# that is not NUL-terminated, which is legal but trips the strict checks.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A runtime folder of its own keeps Qt from warning about a missing one.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

fail() {
    echo "real_window_test: $*" >&2
    exit 1
}

# The program takes no arguments: one line naming the stray one.
status=0
message=$("$program" --azimuth 30 2>&1) || status=$?
if [ "$status" -ne 2 ] || [[ $message != *"'--azimuth'"* ]] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ]; then
    fail "with an argument: status $status, output: $message"
fi
# Escaped as the exporter escapes it: C0 and C1 controls, stray bytes.
status=0
message=$("$program" $'a\n\e[2J\xc2\x9b\xff' 2>&1) || status=$?
if [ "$status" -ne 2 ] || [[ $message != *"'a\\n\\x1b[2J\\xc2\\x9b\\xff'"* ]]; then
    fail "with control characters: status $status, output: $message"
fi

"$program" &
pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name "Parallelprojektion des Kreises" | head -n 1) ||
    fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
# No window manager: the window stands where the program put it, and the
# picture 8 pixels into it.
picture_x=$((X + 8))
picture_y=$((Y + 8))
echo "window $WIDTH x $HEIGHT at $X, $Y; picture at $picture_x, $picture_y"

# Waits until the picture on screen equals the rendering for the given slider
# positions; the program redraws at once, the wait only covers the screen.
expect_picture() {
    local azimuth=$1 elevation=$2 differing=
    "$expected_tool" "$work/expected.png" "$azimuth" "$elevation"
    local deadline=$((SECONDS + 60)) kept
    while :; do
        import -window root "$work/screen.png"
        convert "$work/screen.png" -crop "673x561+$picture_x+$picture_y" +repage "$work/picture.png"
        if differing=$(compare -metric AE "$work/picture.png" "$work/expected.png" null: 2>&1); then
            echo "picture at $azimuth and $elevation: identical"
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.2
    done
    kept=$(mktemp --suffix=.png "${TMPDIR:-/tmp}/real_window_picture.XXXXXX")
    cp "$work/picture.png" "$kept"
    fail "picture differs from the one at $azimuth and $elevation in $differing pixels (kept in $kept)"
}

expect_picture 60 70

# A click at picture pixel (168, 140): 168 / 673 * 360 = 89.9 and
# 140 / 561 * 90 = 22.5 (22.46).
xdotool mousemove $((picture_x + 168)) $((picture_y + 140)) click 1
xdotool mousemove 0 0
expect_picture 90 22

# A drag to (500, 300): 267.5 (267.46) and 48.1.
xdotool mousemove $((picture_x + 168)) $((picture_y + 140)) mousedown 1
xdotool mousemove $((picture_x + 300)) $((picture_y + 200))
xdotool mousemove $((picture_x + 500)) $((picture_y + 300)) mouseup 1
xdotool mousemove 0 0
expect_picture 267 48

# A double click at (0, 0): both presses steer to azimuth 0, elevation 90.
xdotool mousemove "$picture_x" "$picture_y" click --repeat 2 --delay 40 1
xdotool mousemove 0 0
expect_picture 0 0

# The sliders from the keyboard, the pointer resting on the window's margin:
# Tab leads from "end" to the azimuth slider, then to the elevation slider;
# each step redraws and hands the focus back to "end".
xdotool mousemove $((X + 4)) $((Y + 4))
xdotool key Tab Right
expect_picture 1 0
xdotool key Tab Tab Down
expect_picture 1 1

# "end", 57 x 25 at (688, 608).
xdotool mousemove $((X + 688 + 28)) $((Y + 608 + 12)) click 1
deadline=$((SECONDS + 60))
while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program still runs a minute after \"end\""
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ended with status 0"
