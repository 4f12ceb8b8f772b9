#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
exec build/bin/parallelprojektion "$@"
