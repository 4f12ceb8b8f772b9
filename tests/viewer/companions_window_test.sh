#!/usr/bin/env bash
# The keys beside the real window on a virtual X display: the construction
# keys (show, step, turn the view with it on, switch off), saving through
# Qt's file dialog typed from the keyboard and compared with the exporter's
# file, copying to the clipboard and reading it back, and the construction
# protocol opened beside the window with F2.
# Usage: companions_window_test.sh PROGRAM EXPORTER EXPECTED_PICTURE_TOOL
set -euo pipefail

program=$1
exporter=$2
expected_tool=$3

if [ -z "${COMPANIONS_DISPLAY_READY:-}" ]; then
    for tool in Xvfb xdotool xclip import compare convert cmp; do
        command -v "$tool" >/dev/null || { echo "companions_window_test: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
    done
    export COMPANIONS_DISPLAY_READY=1
    # A display of its own, on a number no other test can take meanwhile.
    exec bash "$(dirname "$0")/../xvfb.sh" 1600x900x24 bash "$0" "$@"
fi

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# English texts whatever the machine's locale; the German ones are checked
# by the offscreen tests.
export LANG=C.UTF-8 LC_ALL= LANGUAGE=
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
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$work/saved"

fail() {
    echo "companions_window_test: $*" >&2
    exit 1
}

# Runs the command until it succeeds, at most a minute (however loaded the
# machine); the status is the last run's.
within_a_minute() {
    local deadline=$((SECONDS + 60))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

"$program" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "Parallelprojektion des Kreises" | head -n 1) ||
    fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
main_x=$X main_y=$Y main_w=$WIDTH
picture_x=$((X + 8))
picture_y=$((Y + 8))

# Without a window manager nothing activates a window; the keys act in the
# active window, as they would under any desktop. The server has the focus
# there once windowfocus returns, and the program reads the focus change
# before any key that follows it.
focus_main() {
    xdotool windowfocus --sync "$window"
}

screen_picture() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "673x561+$picture_x+$picture_y" +repage "$1"
}

# Whether the picture on screen equals the image in $1 (any format); the
# number of differing pixels in $differing.
screen_equals() {
    screen_picture "$work/picture.png"
    differing=$(compare -metric AE "$work/picture.png" "$1" null: 2>&1)
}

# Waits until the picture on screen equals the image in $1 (any format).
expect_screen() {
    local reference=$1 what=$2 kept
    if within_a_minute screen_equals "$reference"; then
        echo "$what: identical"
        return 0
    fi
    kept=$(mktemp --suffix=.png "${TMPDIR:-/tmp}/companions_window_picture.XXXXXX")
    cp "$work/picture.png" "$kept"
    fail "$what: the picture differs in $differing pixels (kept in $kept)"
}

# Today's picture at two slider positions.
expect_today() {
    "$expected_tool" "$work/expected.png" "$1" "$2"
    expect_screen "$work/expected.png" "picture at $1 and $2"
}

# Ctrl+S, then the path typed into Qt's own dialog and Return.
save_as() {
    local path=$1 dialog=
    focus_main
    xdotool key ctrl+s
    dialog=$(timeout 60 xdotool search --sync --onlyvisible --name "Save Picture As" | head -n 1) ||
        fail "the save dialog did not appear"
    xdotool windowfocus --sync "$dialog"
    # The suggested name stands in the file name field, which has the focus:
    # the name typed replaces it.
    xdotool key ctrl+a
    xdotool type --delay 20 "$path"
    xdotool key Return
    if [[ $path == *.pdf ]]; then
        # The PDF's paper, fit, scale and caption: the defaults, the picture
        # as it is on a page of its size.
        dialog=$(timeout 60 xdotool search --sync --onlyvisible --name "PDF Page" | head -n 1) ||
            fail "the PDF page dialog did not appear"
        xdotool windowfocus --sync "$dialog"
        xdotool key Return
    fi
    # Written (under its final name at once, never in part) and the dialogs
    # gone.
    saved_and_closed() {
        [ -s "$path" ] && ! xdotool search --onlyvisible --name "Save Picture As" >/dev/null 2>&1 &&
            ! xdotool search --onlyvisible --name "PDF Page" >/dev/null 2>&1
    }
    within_a_minute saved_and_closed || fail "nothing saved at $path, or a dialog still open"
    echo "saved $path"
}

expect_today 60 70

# Saving with the extras off: the exporter's bytes, PNG and SVG by the name.
save_as "$work/saved/start.png"
"$exporter" --azimuth 60 --elevation 20 -o "$work/export.png"
cmp "$work/saved/start.png" "$work/export.png" || fail "the saved PNG is not the exporter's"
save_as "$work/saved/start.svg"
"$exporter" --azimuth 60 --elevation 20 --format svg -o "$work/export.svg"
cmp "$work/saved/start.svg" "$work/export.svg" || fail "the saved SVG is not the exporter's"

# Copying: the clipboard holds the picture shown.
focus_main
xdotool key ctrl+c
clipboard_image() {
    xclip -selection clipboard -t image/png -o >"$work/clip.png" 2>/dev/null && [ -s "$work/clip.png" ]
}
within_a_minute clipboard_image || fail "no image on the clipboard"
differing=$(compare -metric AE "$work/clip.png" "$work/expected.png" null: 2>&1) ||
    fail "the clipboard's image differs from the picture in $differing pixels"
echo "clipboard: the picture"

# Waits until the picture on screen is no longer today's picture at two
# slider positions: something is drawn over it.
expect_not_today() {
    "$expected_tool" "$work/expected.png" "$1" "$2"
    screen_differs() { ! screen_equals "$work/expected.png"; }
    within_a_minute screen_differs || fail "$3: the picture at $1 and $2 shows nothing over it"
    echo "$3: drawn over the picture"
}

# The construction: C shows it for the top face, minus steps back, plus
# steps on; saving writes the exporter's figure of it.
focus_main
xdotool key c minus minus plus
expect_not_today 60 70 "construction of top, step 6"
save_as "$work/saved/construction.png"
"$exporter" --azimuth 60 --elevation 20 --construction top --step 6 -o "$work/export-construction.png"
cmp "$work/saved/construction.png" "$work/export-construction.png" ||
    fail "the saved construction is not the exporter's"
save_as "$work/saved/construction.pdf"
"$exporter" --azimuth 60 --elevation 20 --construction top --step 6 --format pdf -o "$work/export-construction.pdf"
# A PDF carries the second it was made in; the rest must be the same.
without_date() { LC_ALL=C sed 's|/CreationDate (D:[0-9]*Z)||' "$1"; }
cmp <(without_date "$work/saved/construction.pdf") <(without_date "$work/export-construction.pdf") ||
    fail "the saved PDF is not the exporter's"

# Turning the view with the construction on: the overlay follows the view.
xdotool mousemove $((picture_x + 168)) $((picture_y + 140)) click 1
xdotool mousemove 0 0
expect_not_today 90 22 "construction at 90 and 22"
save_as "$work/saved/turned.png"
"$exporter" --azimuth 90 --elevation 68 --construction top --step 6 -o "$work/export-turned.png"
cmp "$work/saved/turned.png" "$work/export-turned.png" ||
    fail "the saved construction at 90 and 68 is not the exporter's"

# Esc switches it off: today's picture exactly.
focus_main
xdotool key Escape
expect_today 90 22

# H dashes the hidden edges and H again draws them as before.
focus_main
xdotool key h
expect_not_today 90 22 "hidden edges dashed"
save_as "$work/saved/dashed.svg"
"$exporter" --azimuth 90 --elevation 68 --hidden dashed --format svg -o "$work/export-dashed.svg"
cmp "$work/saved/dashed.svg" "$work/export-dashed.svg" || fail "the saved dashed SVG is not the exporter's"
focus_main
xdotool key h
expect_today 90 22

# F2 opens the construction protocol beside the window, clear of the picture.
focus_main
xdotool key F2
protocol=$(timeout 60 xdotool search --sync --onlyvisible --name "Construction protocol" | head -n 1) ||
    fail "the construction protocol did not open"
eval "$(xdotool getwindowgeometry --shell "$protocol")"
echo "protocol $WIDTH x $HEIGHT at $X, $Y; main window at $main_x, width $main_w"
if [ "$X" -lt $((picture_x + 673)) ] && [ $((X + WIDTH)) -gt "$picture_x" ] &&
    [ "$Y" -lt $((picture_y + 561)) ] && [ $((Y + HEIGHT)) -gt "$picture_y" ]; then
    fail "the protocol covers the picture"
fi
# Its mnemonics: Alt+T, the top view, sets the sliders to 0 and 0.
xdotool windowfocus --sync "$protocol"
xdotool key alt+t
expect_today 0 0
# F2 in the protocol closes it.
xdotool key F2
protocol_closed() { ! xdotool search --onlyvisible --name "Construction protocol" >/dev/null 2>&1; }
within_a_minute protocol_closed || fail "F2 did not close the protocol"
echo "protocol opened and closed"

# Space on "end" still quits: the focus is there after every redraw.
focus_main
xdotool key space
ended() { ! kill -0 "$pid" 2>/dev/null; }
within_a_minute ended || fail "the program still runs a minute after space on \"end\""
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ended with status 0"
