#!/usr/bin/env bash
# Times the redraw pass against its floor (Google Benchmark, RelWithDebInfo).
# Builds through scripts/setup.sh into build/, or into the folder named by
# BUILD (e.g. BUILD=build-bench). Extra arguments go to the benchmark, e.g.
# --benchmark_filter=steer. The last line printed is the ratio pass/floor.
#
# `scripts/bench.sh startup [--runs N] [--verbose]` times the window's
# start-up instead: the program and a bare Qt window with the same widgets
# started in turn under one Xvfb, to the first frame on the screen, with the
# resident memory at that moment. Its last line is the ratio of the medians.
# On a busy machine REALTIME=1 (as root) runs it and all it starts under
# chrt -f 10, so that other work does not bend the times.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
target=redraw_bench
if [ "${1:-}" = startup ]; then
  target=startup_bench
  shift
fi
if [ "$BUILD" = build ]; then
  bash scripts/setup.sh >&2
else
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON >&2
  cmake --build "$BUILD" -j"$(nproc)" --target "$target" >&2
fi
echo "machine: $(nproc) cores,$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2), load $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "${REALTIME:-0}" = 1 ]; then
  exec chrt -f 10 "$BUILD/bin/$target" "$@"
fi
exec "$BUILD/bin/$target" "$@"
