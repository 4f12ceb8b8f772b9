#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP during a long series: the program ends by the
# signal (status 128 + N), says in one line how many of how many views it
# wrote, keeps the files complete and leaves no temporary and no partial
# file behind. Once more with O_TMPFILE refused, as on FAT or NFS.
# Usage: interrupt_test.sh EXPORTER NO_TMPFILE_LIBRARY
set -euo pipefail
exporter=$1
no_tmpfile=$2
# Job control: a background job of a script would otherwise ignore SIGINT.
set -m

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A preload before an AddressSanitizer runtime is fine here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

fail() {
    echo "interrupt_test: $*" >&2
    exit 1
}

# Whether a file matching the glob in $1 exists, or (with "-s" in $2) one
# that is not empty.
matches() {
    local f
    for f in $1; do
        [ -e "$f" ] && { [ "${2:-}" != -s ] || [ -s "$f" ]; } && return 0
    done
    return 1
}

# Waits until matches "$@" holds, at most two minutes.
wait_for() {
    local deadline=$((SECONDS + 120))
    until matches "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "nothing matched $1"
        sleep 0.1
    done
}

# Starts the exporter with the arguments after the first two, standard error
# into $work/err, sends it $signal once a file matches the pattern $2 (a
# non-empty one if $1 is "-s", "" otherwise), and leaves its exit status in
# $status.
interrupt() {
    local test=$1 pattern=$2
    shift 2
    LD_PRELOAD=$preload "$exporter" "$@" 2>"$work/err" &
    local pid=$!
    wait_for "$pattern" "$test"
    kill -s "$signal" "$pid"
    status=0
    wait "$pid" || status=$?
}

total=$((361 * 91))
for preload in "" "$no_tmpfile"; do
    for signal in INT TERM HUP; do
        case $signal in INT) number=2 ;; TERM) number=15 ;; HUP) number=1 ;; esac
        what="SIG$signal${preload:+ without O_TMPFILE}"

        # One file per view: the complete ones stay.
        out=$work/series
        rm -rf "$out" && mkdir "$out"
        interrupt "" "$out/view-*0003-*" --format svg --azimuth 0..360 --elevation 0..90 -o "$out"
        [ "$status" -eq $((128 + number)) ] || fail "$what: status $status"
        message=$(cat "$work/err")
        [[ $message =~ ^parallelprojektion-export:\ interrupted:\ ([0-9]+)\ of\ $total\ views\ written$ ]] ||
            fail "$what: message '$message'"
        written=${BASH_REMATCH[1]}
        hidden=$(find "$out" -name '.*' -type f | wc -l)
        [ "$hidden" -eq 0 ] || fail "$what: $hidden temporaries left"
        files=$(find "$out" -type f | wc -l)
        # A signal between a file's rename and its count leaves one more.
        [ "$files" -eq "$written" ] || [ "$files" -eq $((written + 1)) ] ||
            fail "$what: $files files for $written views written"
        [ "$written" -ge 3 ] && [ "$written" -lt "$total" ] || fail "$what: $written views written"
        for f in "$out"/*; do
            tail -c 7 "$f" | grep -q '</svg>' || fail "$what: $f is incomplete"
        done

        # A PNG series drawn on several threads: the signal may reach any of
        # them, and still no temporary is left and the status is the same.
        out=$work/png
        rm -rf "$out" && mkdir "$out"
        interrupt "" "$out/view-*0003-*" --azimuth 0..360 --elevation 0..90 --jobs 4 -o "$out"
        [ "$status" -eq $((128 + number)) ] || fail "$what, PNG on 4 threads: status $status"
        hidden=$(find "$out" -name '.*' -type f | wc -l)
        [ "$hidden" -eq 0 ] || fail "$what, PNG on 4 threads: $hidden temporaries left"
        grep -q "interrupted: [0-9]* of $total views written" "$work/err" ||
            fail "$what, PNG on 4 threads: message '$(cat "$work/err")'"

        # All views into one file, stopped while it is being written: it
        # goes, with its temporary.
        out=$work/stream
        rm -rf "$out" && mkdir "$out"
        interrupt -s "$out/.all.trace.*" --format trace --azimuth 0..360 --elevation 0..90 \
            -o "$out/all.trace"
        [ "$status" -eq $((128 + number)) ] || fail "$what, one file: status $status"
        [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "interrupted: 0 of $total views written" "$work/err" ||
            fail "$what, one file: message '$(cat "$work/err")'"
        [ -z "$(ls -A "$out")" ] || fail "$what, one file: left $(ls -A "$out")"
    done
done
echo "interruptions: ok"
