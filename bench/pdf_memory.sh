#!/usr/bin/env bash
# Peak resident memory of the exporter against the number of pages of a PDF
# series (and of a GIF series for comparison): a series written page by page
# keeps it flat. Usage: bench/pdf_memory.sh [EXPORTER] [PAGES...]
# (default: build/bin/parallelprojektion-export; 1 91 1001 9191 32851 pages,
# the last the full whole-degree grid). Prints one line per run: format,
# pages, peak RSS in MB, seconds, output size in MB.
set -euo pipefail
cd "$(dirname "$0")/.."
EXPORTER=${1:-build/bin/parallelprojektion-export}
shift || true
PAGES=("$@")
[ ${#PAGES[@]} -gt 0 ] || PAGES=(1 91 1001 9191 32851)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "machine: $(nproc) cores,$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2), load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %8s %12s %9s %10s\n' format pages "peak RSS MB" seconds "output MB"
for format in pdf gif; do
  for pages in "${PAGES[@]}"; do
    # Whole elevations 0..90 (91 views) per azimuth, then one more azimuth
    # at a time: N pages for N = 1 or a multiple of 91, else the nearest below.
    if [ "$pages" -le 1 ]; then
      range=(--azimuth 60 --elevation 20)
    elif [ "$pages" -lt 91 ]; then
      range=(--azimuth "0..$((pages - 1))" --elevation 20)
    else
      range=(--azimuth "0..$((pages / 91 - 1))" --elevation 0..90)
    fi
    /usr/bin/time -f '%M %e' -o "$out/time" \
      "$EXPORTER" --quiet --format "$format" "${range[@]}" -o "$out/series.$format"
    read -r kib seconds < "$out/time"
    bytes=$(stat -c %s "$out/series.$format")
    printf '%-6s %8s %12.1f %9s %10.1f\n' "$format" "$pages" "$(echo "$kib / 1024" | bc -l)" \
      "$seconds" "$(echo "$bytes / 1048576" | bc -l)"
    rm -f "$out/series.$format"
  done
done
