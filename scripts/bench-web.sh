#!/usr/bin/env bash
# Builds the web edition (scripts/web.sh) and measures it in headless
# Chromium: load to first picture, redraw per slider step and drag move
# (median, p95), each file of the page as it is and gzipped.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh >&2
echo "machine: $(nproc) cores,$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2), load $(cut -d' ' -f1-3 /proc/loadavg)"
exec /usr/bin/python3 bench/web_bench.py build-web "$@"
