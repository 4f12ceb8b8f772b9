#!/usr/bin/env bash
# Virtual X displays for the tests, on numbers nobody else can take at the
# same moment: Xvfb chooses a free number itself, holds it from then on and
# reports it on a descriptor (-displayfd), where xvfb-run -a guesses one
# and races every other test started in the same instant.
#
# Run:    xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
#         runs the command on a display of its own and ends the server after.
# Source: start_xvfb WIDTHxHEIGHTxDEPTH   sets xvfb_pid and xvfb_display
#         stop_xvfb
#         reserve_dead_display           sets dead_display (":N"): no server
#                                        is there, nor can one start there
#         release_dead_display

xvfb_pid=
xvfb_display=
xvfb_dir=

start_xvfb() {
    local number=
    command -v Xvfb >/dev/null || { echo "xvfb: Xvfb is missing (scripts/setup.sh installs it)" >&2; return 1; }
    xvfb_dir=$(mktemp -d)
    mkfifo "$xvfb_dir/number"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$xvfb_dir/number" >"$xvfb_dir/log" 2>&1 &
    xvfb_pid=$!
    # The number comes once the server takes connections; end of file if
    # it failed.
    read -r -t 120 number <"$xvfb_dir/number" || true
    if [ -z "$number" ]; then
        echo "xvfb: Xvfb did not start: $(cat "$xvfb_dir/log")" >&2
        stop_xvfb
        return 1
    fi
    xvfb_display=:$number
}

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill -CONT "$xvfb_pid" 2>/dev/null || true
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_dir" ]; then rm -rf "$xvfb_dir"; fi
    xvfb_pid= xvfb_dir= xvfb_display=
}

# A display number held by a lock file of this shell: X servers (and
# xvfb-run -a) leave a number alone whose lock names a live process, and
# Xvfb -displayfd counts up from 0, far below. Created without clobbering,
# so two tests never hold the same one.
dead_display=
dead_lock=
reserve_dead_display() {
    local n
    for ((n = 150; n < 1000; n++)); do
        [ -e "/tmp/.X11-unix/X$n" ] && continue
        if (set -C && printf '%10d\n' $$ >"/tmp/.X$n-lock") 2>/dev/null; then
            if [ -e "/tmp/.X11-unix/X$n" ]; then
                rm -f "/tmp/.X$n-lock"
                continue
            fi
            dead_display=:$n dead_lock=/tmp/.X$n-lock
            return 0
        fi
    done
    echo "xvfb: no free display number to hold" >&2
    return 1
}

release_dead_display() {
    if [ -n "$dead_lock" ]; then rm -f "$dead_lock"; fi
    dead_display= dead_lock=
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    trap stop_xvfb EXIT
    start_xvfb "$1"
    shift
    status=0
    DISPLAY=$xvfb_display "$@" || status=$?
    exit "$status"
fi
