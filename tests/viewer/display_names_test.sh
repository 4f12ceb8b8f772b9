#!/usr/bin/env bash
# X display names whose numbers xcb would read as other numbers (a sign, or
# more than an int holds): against a running server each must end the
# program with one line naming the display and status 1, never a crash, a
# wrong screen's number or a window on another display.
# Usage: display_names_test.sh PROGRAM
set -euo pipefail

program=$1
command -v Xvfb >/dev/null || { echo "display_names_test: Xvfb is missing (scripts/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
# shellcheck disable=SC2317 # called by the trap
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A server of its own on a free display: Xvfb writes the number it chose to
# the FIFO once it takes connections.
mkfifo "$work/ready"
Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp 3>"$work/ready" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$work/ready" || { echo "display_names_test: Xvfb did not start" >&2; exit 1; }

failed=0
check() { # DISPLAY value, text the one line must hold
    local status=0 message
    message=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" DISPLAY="$1" \
        timeout 30 "$program" 2>&1) || status=$?
    if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] ||
        [[ $message != *"X display '$1'"* ]] || [[ $message != *"$2"* ]]; then
        echo "display_names_test: DISPLAY=$1: status $status, output: $message" >&2
        failed=1
    fi
}
for screen in -1 -2 2147483648 4294967295 18446744073709551615; do
    check ":$number.$screen" "screen"
done
check ":$number.99999999999" "has no screen 99999999999"
check ":$number.2147483647" "has no screen 2147483647"
check ":$number.$(printf '9%.0s' {1..150})" "has no screen '99999"
check ":$number." "screen number '' is not a whole number"
# 2^32 more than the server's number: xcb would cut it down to the server.
check ":$((number + 4294967296))" "display number '$((number + 4294967296))'"
check ":-$number" "display number '-$number'"
check "nocolon" "is not a display name"
exit "$failed"
