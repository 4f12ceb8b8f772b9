#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for
# a bounded time (FUZZ_SECONDS, default 60) from its corpus in
# tests/fuzz/corpus/<target>/. New inputs go to a scratch folder, not into
# the repository; a crash stops the script with the input kept in
# build-fuzz/crashes/: add it to the corpus as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)"

mkdir -p build-fuzz/crashes
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in export_options geometry; do
    mkdir -p "$scratch/$target"
    log=build-fuzz/fuzz_$target.log
    if ! "build-fuzz/bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$PWD/build-fuzz/crashes/$target-" -max_len=4096 \
        "$scratch/$target" "$PWD/tests/fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "fuzz: fuzz_$target failed; the input is in build-fuzz/crashes/ (add it to tests/fuzz/corpus/$target/)" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    corpus=$(find "$scratch/$target" "tests/fuzz/corpus/$target" -type f | wc -l)
    echo "fuzz_$target: $runs runs in ${seconds} s ($speed per second), corpus $corpus inputs, no failure"
done
