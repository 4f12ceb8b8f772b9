#!/usr/bin/env bash
# One table of output targets, run against the exporter and against the web
# edition's node entry: both must write every kind of target by the same
# rules. A device, a FIFO and a descriptor the program holds are written in
# place; a regular file beside it and renamed over it, keeping its owner,
# group and mode; a file that can only be written in place (another user's,
# in a sticky folder) keeps its old contents until the new ones are whole; a
# signal removes the temporary; a closed standard output is an error.
# Device nodes and FIFOs only in a temporary folder.
# Usage: output_targets.sh PROGRAM-NAME COMMAND [ARGUMENT]...
set -uo pipefail
name=$1
shift
program=("$@")
if [ "$(id -u)" -ne 0 ]; then
    echo "output_targets: needs root (mknod, chown, running as nobody)" >&2
    exit 77
fi
set -m # a background job of a script would otherwise ignore SIGINT

work=$(mktemp -d)
# A name of standard output in the temporary folder, as /dev/stdout is: a
# fault that replaced the name then replaces only this link.
ln -s /proc/self/fd/1 "$work/stdout"
chmod 755 "$work"
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL [$row]: $*" >&2
    failures=$((failures + 1))
}

# The views: one for most rows, the whole grid (about 48 MB) where a signal
# has to find the program writing.
one=(--format trace --azimuth 30 --elevation 40)
grid=(--format trace --azimuth 0..360 --elevation 0..90)
grid_views=$((361 * 91))
"${program[@]}" "${one[@]}" >"$work/expected" || { echo "no reference output" >&2; exit 1; }

# Runs the program with the arguments given, standard error into $dir/err,
# its status in $status.
run() {
    "${program[@]}" "$@" 2>"$dir/err"
    status=$?
}
# The same as the user nobody (for the rows of another user's files).
run_as_nobody() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "${program[@]}" "$@" 2>"$dir/err"
    status=$?
}
# Waits until the glob $1 matches, at most 60 s.
wait_for() {
    for _ in $(seq 600); do
        compgen -G "$1" >/dev/null && return 0
        sleep 0.1
    done
    return 1
}
expect_status() {
    [ "$status" -eq "$1" ] || fail "status $status, expected $1: $(head -c 300 "$dir/err")"
}
# The folder holds exactly the names given (no temporary left).
expect_entries() {
    local got
    got=$(cd "$dir" && ls -A | LC_ALL=C sort | tr '\n' ' ')
    [ "$got" = "$* " ] || fail "folder holds '$got', expected '$* '"
}
owner_mode() { stat -c '%u:%g %a %F' "$1"; }

row_regular_file() {
    run "${one[@]}" -o "$dir/out.trace"
    expect_status 0
    cmp -s "$dir/out.trace" "$work/expected" || fail "contents differ"
    expect_entries err out.trace
}

row_replaced_file_keeps_owner_group_mode() {
    printf 'old\n' >"$dir/out.trace"
    chown nobody:nogroup "$dir/out.trace"
    chmod 640 "$dir/out.trace"
    run "${one[@]}" -o "$dir/out.trace"
    expect_status 0
    cmp -s "$dir/out.trace" "$work/expected" || fail "contents differ"
    [ "$(owner_mode "$dir/out.trace")" = "65534:65534 640 regular file" ] ||
        fail "now $(owner_mode "$dir/out.trace")"
    expect_entries err out.trace
}

row_device_node() {
    mknod "$dir/null" c 1 3
    mknod "$dir/full" c 1 7
    run "${one[@]}" -o "$dir/null"
    expect_status 0
    [ -c "$dir/null" ] || fail "the device node was replaced"
    run "${one[@]}" -o "$dir/full"
    expect_status 1
    grep -q "No space left on device" "$dir/err" || fail "message: $(cat "$dir/err")"
    [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "more than one line: $(cat "$dir/err")"
    [ -c "$dir/full" ] || fail "the full device was replaced"
    expect_entries err full null
}

row_fifo_with_reader() {
    mkfifo "$dir/fifo"
    cat "$dir/fifo" >"$dir/read" &
    local reader=$!
    run "${one[@]}" -o "$dir/fifo"
    wait "$reader"
    expect_status 0
    [ -p "$dir/fifo" ] || fail "the FIFO was replaced"
    cmp -s "$dir/read" "$work/expected" || fail "the reader got other bytes"
    expect_entries err fifo read
}

# The program waits for its reader, as any writer of a FIFO: the reader
# that comes later gets the whole output, and the FIFO stays.
row_fifo_without_reader() {
    mkfifo "$dir/fifo"
    "${program[@]}" "${one[@]}" -o "$dir/fifo" 2>"$dir/err" &
    local pid=$!
    cat "$dir/fifo" >"$dir/read"
    wait "$pid"
    status=$?
    expect_status 0
    [ -p "$dir/fifo" ] || fail "the FIFO was replaced"
    cmp -s "$dir/read" "$work/expected" || fail "the reader got other bytes"
    expect_entries err fifo read
}

row_symlink() {
    mkdir "$dir/real"
    printf 'old\n' >"$dir/real/file"
    ln -s real/file "$dir/link"
    mknod "$dir/real/null" c 1 3
    ln -s real/null "$dir/devlink"
    run "${one[@]}" -o "$dir/link"
    expect_status 0
    [ -L "$dir/link" ] || fail "the link was replaced"
    cmp -s "$dir/real/file" "$work/expected" || fail "the file linked to was not written"
    run "${one[@]}" -o "$dir/devlink"
    expect_status 0
    [ -L "$dir/devlink" ] && [ -c "$dir/real/null" ] || fail "a link to a device was replaced"
    expect_entries devlink err link real
    [ "$(ls -A "$dir/real" | tr '\n' ' ')" = "file null " ] || fail "real/ holds $(ls -A "$dir/real")"
}

# A symbolic link planted where a careless writer puts its temporary: what
# it points to is never written.
row_planted_symlink() {
    printf 'victim\n' >"$dir/victim"
    ln -s victim "$dir/out.trace.partial"
    ln -s victim "$dir/.out.trace"
    run "${one[@]}" -o "$dir/out.trace"
    expect_status 0
    [ "$(cat "$dir/victim")" = victim ] || fail "the planted link was followed"
    cmp -s "$dir/out.trace" "$work/expected" || fail "contents differ"
    expect_entries .out.trace err out.trace out.trace.partial victim
}

row_held_descriptor() {
    printf 'old\n' >"$dir/log"
    "${program[@]}" "${one[@]}" -o /proc/self/fd/3 3>>"$dir/log" 2>"$dir/err"
    status=$?
    expect_status 0
    cmp -s "$dir/log" <(printf 'old\n'; cat "$work/expected") || fail "fd/3 was not appended to"
    printf 'old\n' >"$dir/log"
    "${program[@]}" "${one[@]}" -o /proc/self/fd/1 >>"$dir/log" 2>"$dir/err"
    status=$?
    expect_status 0
    cmp -s "$dir/log" <(printf 'old\n'; cat "$work/expected") ||
        fail "/proc/self/fd/1 was not appended to"
    "${program[@]}" "${one[@]}" -o "$work/stdout" < /dev/null > "$dir/plain" 2>"$dir/err"
    status=$?
    expect_status 0
    cmp -s "$dir/plain" "$work/expected" || fail "stdout differs"
    expect_entries err log plain
}

row_closed_standard_output() {
    for target in "" "-o -" "-o $work/stdout"; do
        # shellcheck disable=SC2086
        "${program[@]}" "${one[@]}" $target >&- 2>"$dir/err"
        status=$?
        expect_status 1
        [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q "Bad file descriptor" "$dir/err" ||
            fail "${target:-no -o}: message '$(cat "$dir/err")'"
    done
    expect_entries err
}

# Another user's file that root may write: replaced, still that user's.
row_another_users_file() {
    printf 'old\n' >"$dir/theirs"
    chown nobody:nogroup "$dir/theirs"
    chmod 600 "$dir/theirs"
    run "${one[@]}" -o "$dir/theirs"
    expect_status 0
    cmp -s "$dir/theirs" "$work/expected" || fail "contents differ"
    [ "$(owner_mode "$dir/theirs")" = "65534:65534 600 regular file" ] ||
        fail "now $(owner_mode "$dir/theirs")"
    expect_entries err theirs
}

# In a sticky folder a writable file of another user cannot be renamed
# over: it is written in place and stays its owner's.
row_sticky_folder() {
    chmod 1777 "$dir"
    printf 'old\n' >"$dir/shared"
    chmod 666 "$dir/shared"
    run_as_nobody "${one[@]}" -o "$dir/shared"
    expect_status 0
    cmp -s "$dir/shared" "$work/expected" || fail "contents differ"
    [ "$(owner_mode "$dir/shared")" = "0:0 666 regular file" ] || fail "now $(owner_mode "$dir/shared")"
    expect_entries err shared
}

# SIGINT while a file is being written: the program ends by the signal,
# says how many views it wrote, and leaves neither a temporary nor a
# changed target.
row_signal_during_the_write() {
    printf 'old\n' >"$dir/out.trace"
    "${program[@]}" "${grid[@]}" -o "$dir/out.trace" 2>"$dir/err" &
    local pid=$!
    wait_for "$dir/.out.trace.*" || fail "no temporary appeared"
    kill -INT "$pid"
    wait "$pid"
    status=$?
    expect_status 130
    grep -qx "$name: interrupted: 0 of $grid_views views written" "$dir/err" ||
        fail "message '$(cat "$dir/err")'"
    [ "$(cat "$dir/out.trace")" = old ] || fail "the target was changed"
    expect_entries err out.trace
}

# The same in place (another user's file in a sticky folder): the old
# contents stay whole, since the new ones go into a private temporary
# first and are copied over only when complete.
row_signal_during_an_in_place_write() {
    chmod 1777 "$dir"
    printf 'old\n' >"$dir/shared"
    chmod 666 "$dir/shared"
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- \
        "${program[@]}" "${grid[@]}" -o "$dir/shared" 2>"$dir/err" &
    local pid=$!
    wait_for "$dir/.shared.*" || fail "no private temporary appeared"
    kill -INT "$pid"
    wait "$pid"
    status=$?
    expect_status 130
    grep -qx "$name: interrupted: 0 of $grid_views views written" "$dir/err" ||
        fail "message '$(cat "$dir/err")'"
    [ "$(cat "$dir/shared")" = old ] || fail "the file written in place was changed"
    [ "$(owner_mode "$dir/shared")" = "0:0 666 regular file" ] || fail "now $(owner_mode "$dir/shared")"
    expect_entries err shared
}

# A link to a name that does not exist yet: that name is written and the
# link stays (a chain to its end); a link into a missing folder or a loop
# is refused in one line, and nothing is made.
row_dangling_symlink() {
    ln -s target.trace "$dir/link"
    ln -s link "$dir/chain"
    ln -s target2.trace "$dir/link2"
    run "${one[@]}" -o "$dir/link"
    expect_status 0
    [ -L "$dir/link" ] || fail "the link was replaced"
    cmp -s "$dir/target.trace" "$work/expected" || fail "the file linked to was not written"
    rm "$dir/target.trace"
    ln -s link2 "$dir/chain2"
    run "${one[@]}" -o "$dir/chain2"
    expect_status 0
    [ -L "$dir/chain2" ] && [ -L "$dir/link2" ] || fail "a link of the chain was replaced"
    cmp -s "$dir/target2.trace" "$work/expected" || fail "the end of the chain was not written"
    ln -s missing/file "$dir/nowhere"
    ln -s loop-b "$dir/loop-a"
    ln -s loop-a "$dir/loop-b"
    for link in nowhere loop-a; do
        run "${one[@]}" -o "$dir/$link"
        [ "$status" -ne 0 ] || fail "$link: status 0"
        [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q "'$dir/$link'" "$dir/err" ||
            fail "$link: message '$(cat "$dir/err")'"
        [ -L "$dir/$link" ] || fail "$link: the link was replaced"
    done
    expect_entries chain chain2 err link link2 loop-a loop-b nowhere target2.trace
    # Another user's link in a folder all may write (as /tmp) is not
    # followed to make a file elsewhere, as the system follows none there.
    mkdir "$dir/shared" "$dir/elsewhere"
    chmod 1777 "$dir/shared"
    ln -s ../elsewhere/made.trace "$dir/shared/planted"
    chown -h nobody:nogroup "$dir/shared/planted"
    run "${one[@]}" -o "$dir/shared/planted"
    [ "$status" -ne 0 ] || fail "planted link: status 0"
    grep -q "Permission denied" "$dir/err" || fail "planted link: message '$(cat "$dir/err")'"
    [ -L "$dir/shared/planted" ] || fail "the planted link was replaced"
    [ -z "$(ls -A "$dir/elsewhere")" ] || fail "a file was made through the planted link"
    rm -r "$dir/shared" "$dir/elsewhere"
}

# A writable file in a folder that is not: it can only be written in place,
# and is (as nobody, for whom the folder is read-only).
row_writable_file_in_a_read_only_folder() {
    mkdir "$dir/ro"
    printf 'old\n' >"$dir/ro/file"
    chmod 666 "$dir/ro/file"
    chmod 555 "$dir/ro"
    run_as_nobody "${one[@]}" -o "$dir/ro/file"
    expect_status 0
    cmp -s "$dir/ro/file" "$work/expected" || fail "contents differ"
    [ "$(owner_mode "$dir/ro/file")" = "0:0 666 regular file" ] || fail "now $(owner_mode "$dir/ro/file")"
    [ "$(ls -A "$dir/ro")" = file ] || fail "ro/ holds $(ls -A "$dir/ro")"
    chmod 755 "$dir/ro"
}

# Every signal whose default would end the program in the middle of a file
# (a processor time limit, a timer, a user's kill) stops it as Ctrl-C does:
# no temporary stays, the target is unchanged, one line says how far it got,
# and the program ends by that signal. Node keeps SIGUSR1 for its debugger,
# which ends nothing.
row_every_stop_signal() {
    local signals=(XCPU USR2 ALRM VTALRM PROF)
    [ "$name" = parallelprojektion-export ] && signals+=(USR1)
    printf 'old\n' >"$dir/out.trace"
    for signal in "${signals[@]}"; do
        "${program[@]}" "${grid[@]}" -o "$dir/out.trace" 2>"$dir/err" &
        local pid=$!
        wait_for "$dir/.out.trace.*" || fail "SIG$signal: no temporary appeared"
        kill "-$signal" "$pid"
        wait "$pid"
        status=$?
        expect_status $((128 + $(kill -l "$signal")))
        grep -qx "$name: interrupted: 0 of $grid_views views written" "$dir/err" ||
            fail "SIG$signal: message '$(cat "$dir/err")'"
        [ "$(cat "$dir/out.trace")" = old ] || fail "SIG$signal: the target was changed"
        expect_entries err out.trace
    done
}

# A reader that goes away (| head): a write error like any other, in one
# line with status 1, not an end without a word.
row_reader_gone() {
    "${program[@]}" "${grid[@]}" 2>"$dir/err" | head -c 100 >/dev/null
    status=${PIPESTATUS[0]}
    expect_status 1
    [ "$(wc -l <"$dir/err")" -eq 1 ] &&
        grep -q "^$name: cannot write standard output: Broken pipe (.* of $grid_views views written)$" \
            "$dir/err" || fail "message '$(cat "$dir/err")'"
    expect_entries err
}

# Few descriptors: the file is written whole with status 0, or the program
# says in one line that it cannot run, with status 1, and leaves nothing.
row_few_descriptors() {
    prlimit --nofile=20 -- "${program[@]}" "${one[@]}" -o "$dir/out.trace" 2>"$dir/err"
    status=$?
    if [ "$status" -eq 0 ]; then
        cmp -s "$dir/out.trace" "$work/expected" || fail "status 0, contents differ"
        expect_entries err out.trace
    else
        expect_status 1
        [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "message '$(cat "$dir/err")'"
        expect_entries err
    fi
}

# The exporter's PNG series on threads: where no thread can be started (a
# process limit as an ordinary user) it says so in one line; where a few
# can, or threads are many and descriptors few, every file is written. The
# process limit counts all processes of the user: one of its own, which
# no other program runs as. Node itself cannot start under a process limit
# (it aborts in its own start-up), and the node entry writes no PNG.
row_png_series_under_limits() {
    [ "$name" = parallelprojektion-export ] || return 0
    chmod 777 "$dir"
    local user=$((50000 + $$ % 10000))
    local grid_png=(--azimuth 0..7 --elevation 20 --construction top)
    # The leak checker of a sanitizer build starts a thread of its own at the
    # end, which these limits refuse; the program's own answer is the point.
    local ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    export ASAN_OPTIONS
    # A hang would be the fault: the limit's answer comes at once.
    timeout -s KILL 120 setpriv --reuid=$user --regid=$user --clear-groups -- \
        prlimit --nproc=1 -- "${program[@]}" "${grid_png[@]}" -o "$dir/f%d.png" 2>"$dir/err"
    status=$?
    [ "$status" -ne 137 ] || fail "under --nproc=1 the series hangs"
    expect_status 1
    grep -qx "$name: cannot start a thread to draw the bitmap: Resource temporarily unavailable" \
        "$dir/err" || fail "message '$(cat "$dir/err")'"
    expect_entries err
    for limit in 2 3 5; do
        timeout -s KILL 120 setpriv --reuid=$user --regid=$user --clear-groups -- \
            prlimit --nproc=$limit -- "${program[@]}" "${grid_png[@]}" --antialias --fit \
            -o "$dir/f%d.png" 2>"$dir/err"
        status=$?
        [ "$status" -ne 137 ] || fail "under --nproc=$limit the series hangs"
        expect_status 0
        expect_entries err f0.png f1.png f2.png f3.png f4.png f5.png f6.png f7.png
        rm -f "$dir"/f*.png
    done
    # More threads than descriptors: 100 views on 1,024 threads under 64.
    prlimit --nofile=64 -- "${program[@]}" --azimuth 0..99 --jobs 1024 -o "$dir/f%d.png" \
        2>"$dir/err"
    status=$?
    expect_status 0
    [ "$(find "$dir" -name 'f*.png' | wc -l)" -eq 100 ] || fail "not every file was written"
    [ "$(find "$dir" -name '.*' | wc -l)" -eq 0 ] || fail "a temporary stayed"
}

# One rule for names: an index field gives a file per view (by the step in
# a series of one view's steps), %% is a percent sign.
row_index_field() {
    run --format trace --azimuth 30..33 --elevation 40 -o "$dir/x%d.trace"
    expect_status 0
    cmp -s "$dir/x0.trace" "$work/expected" || fail "x0.trace is not the first view"
    run --format trace --azimuth 30 --elevation 40 --construction top --step 2..3 \
        -o "$dir/s%02d.trace"
    expect_status 0
    run "${one[@]}" -o "$dir/p%%.trace"
    expect_status 0
    cmp -s "$dir/p%.trace" "$work/expected" || fail "p%.trace differs"
    run "${one[@]}" -o "$dir/bad%s.trace"
    expect_status 2
    expect_entries err p%.trace s02.trace s03.trace x0.trace x1.trace x2.trace x3.trace
}

# One rule for numbers: a value far below a degree, also one below the
# normal doubles, is taken, and the trace writes it out in the form the
# options read back.
row_numbers_read_back() {
    local tiny subnormal
    tiny="0.$(printf '0%.0s' $(seq 100))1"
    subnormal="0.$(printf '0%.0s' $(seq 309))1"
    for value in "$tiny" "$subnormal"; do
        run --format trace --azimuth "$value" --elevation 40 -o "$dir/out.trace"
        expect_status 0
        [ "$(head -1 "$dir/out.trace")" = "view $value 40" ] ||
            fail "header '$(head -1 "$dir/out.trace" | cut -c1-80)…'"
    done
    expect_entries err out.trace
}

# A free pair's frame holds its construction: a thin pair, whose centres of
# curvature for the minor vertices lie far off (a²/b from M), gets a frame
# about its parallelogram, not one reaching out to those centres (24,293
# pixels wide before, at every step), and the same in both programs. A
# bitmap above the pixel budget (100 million) is refused in one line that
# names its size, before anything is written; the node entry writes no
# bitmap.
row_bounded_free_pair_frame() {
    local pair expected
    for pair in 1000,1000:30,60 1000,1000:-1000,-990 100,0:20,5; do
        for step in 1 8; do
            run --format trace --conjugate "$pair" --step "$step" -o "$dir/f.trace"
            expect_status 0
            read -r _ _ _ width height < <(sed -n 2p "$dir/f.trace")
            case $pair in
            1000,1000:30,60) expected="4761 4910" ;;
            1000,1000:-1000,-990) expected="8126 8052" ;;
            100,0:20,5) expected="524 424" ;;
            esac
            [ "$width $height" = "$expected" ] ||
                fail "$pair step $step: frame $width × $height, expected ${expected/ / × }"
        done
    done
    expect_entries err f.trace
    [ "$name" = parallelprojektion-export ] || return 0
    run --conjugate 1000,1000:-1000,-990 --pixels-per-unit 16 -o "$dir/big.png"
    expect_status 2
    [ "$(wc -l <"$dir/err")" -eq 1 ] &&
        grep -qx "$name: the PNG would be a 65008 × 64416 bitmap (4187.6 million pixels), more than the 100 million a bitmap may have: at most 2.47 pixels per unit fit, or write SVG or PDF" \
            "$dir/err" || fail "message '$(cat "$dir/err")'"
    run --conjugate 1000,1000:-1000,-990 --pixels-per-unit 16 --step 1..8 --format gif \
        -o "$dir/big.gif"
    expect_status 2
    grep -q "^$name: the GIF would be a 65008 × 64416 bitmap" "$dir/err" ||
        fail "message '$(cat "$dir/err")'"
    # At the largest resolution it names, the bitmap is written.
    run --conjugate 1000,1000:-1000,-990 --pixels-per-unit 2.47 -o "$dir/big.png"
    expect_status 0
    # A PDF of it stays within the 200-inch page a PDF may have.
    run --conjugate 1000,1000:-1000,-990 --format pdf -o "$dir/big.pdf"
    expect_status 0
    local box
    box=$(grep -a -o -m1 '/MediaBox \[[0-9. ]*\]' "$dir/big.pdf")
    awk -v b="$box" 'BEGIN { n = split(b, v, /[][ ]+/); exit !(v[n-1] <= 14400 && v[n-2] <= 14400) }' ||
        fail "PDF page '$box'"
    expect_entries big.pdf big.png err f.trace
}

rows=(
    regular_file
    replaced_file_keeps_owner_group_mode
    device_node
    fifo_with_reader
    fifo_without_reader
    symlink
    planted_symlink
    held_descriptor
    closed_standard_output
    another_users_file
    sticky_folder
    signal_during_the_write
    signal_during_an_in_place_write
    dangling_symlink
    writable_file_in_a_read_only_folder
    every_stop_signal
    reader_gone
    few_descriptors
    png_series_under_limits
    index_field
    numbers_read_back
    bounded_free_pair_frame
)
for row in "${rows[@]}"; do
    dir=$work/$row
    mkdir "$dir"
    chmod 755 "$dir"
    "row_$row"
done
if [ "$failures" -ne 0 ]; then
    echo "output_targets: $failures failures for $name" >&2
    exit 1
fi
echo "output_targets: every target written by the rules ($name)"
