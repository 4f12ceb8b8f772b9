#!/usr/bin/env bash
# Soak test: 100,000 redraw passes at random angles; fails if the resident
# memory grows by 1 MB or more after the first 1,000.
# Builds through scripts/setup.sh into build/, or into the folder named by
# BUILD (e.g. BUILD=build-bench). Extra arguments go to the soak program.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
if [ "$BUILD" = build ]; then
  bash scripts/setup.sh >&2
else
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON >&2
  cmake --build "$BUILD" -j"$(nproc)" --target soak >&2
fi
exec "$BUILD/bin/soak" "$@"
