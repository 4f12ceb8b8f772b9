#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh) with the web edition (scripts/web.sh),
# then runs every test through CTest,
# the fuzz targets, the Debian package's round trip, and every test once more
# in a build with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The web edition in build-web/, tested against the desktop build: its node
# entry and its page in headless Chromium.
bash scripts/web.sh
cmake -S . -B build -DWEB_TESTS=ON
cmake --build build -j"$(nproc)"
# CTEST_FLAGS adds to the run, for example --schedule-random.
# shellcheck disable=SC2086
ctest --test-dir build --output-on-failure -j"$(nproc)" ${CTEST_FLAGS:-}

# The libFuzzer targets, a minute each from their corpus (build-fuzz/).
bash scripts/fuzz.sh

# The Debian package: built, checked, installed, run and removed again.
bash scripts/package.sh --install

# Every test again in build-asan/, built with AddressSanitizer (and its leak
# checker) and UBSan: any report fails the test that made it. The suppressions
# cover leaks inside third-party libraries only (see the file).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON -DSANITIZE=ON
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
