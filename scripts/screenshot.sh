#!/usr/bin/env bash
# The README's and the metainfo's screenshot of both windows: the program on
# a virtual X display with the construction of the top face shown and the
# construction protocol open, cropped to the two windows.
# Usage: scripts/screenshot.sh [OUTPUT.png] (default docs/companions.png);
# LANG chooses the language (English by default).
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/companions.png}

if [ -z "${SCREENSHOT_DISPLAY_READY:-}" ]; then
    export SCREENSHOT_DISPLAY_READY=1
    exec xvfb-run -a -s "-screen 0 1600x1050x24" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export LANG=${LANG:-C.UTF-8}
work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

build/bin/parallelprojektion &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "Parallelprojektion des Kreises" | head -n 1)
xdotool windowfocus --sync "$window"
sleep 0.3
# The top face's construction at step 5 and the protocol beside the window.
xdotool key c minus minus F2
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y
protocol=$(timeout 10 xdotool search --sync --onlyvisible --name "Construction protocol|Konstruktionsprotokoll" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$protocol")"
right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
[ "$Y" -lt "$top" ] && top=$Y
eval "$(xdotool getwindowgeometry --shell "$window")"
[ $((Y + HEIGHT)) -gt "$bottom" ] && bottom=$((Y + HEIGHT))
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "$((right - left + 16))x$((bottom - top + 16))+$((left - 8))+$((top - 8))" +repage "$output"
echo "wrote $output"
