#!/usr/bin/env bash
# Peak resident memory of the exporter against the number of figures of a
# sheet (four a page) and of a construction sheet (one face, steps 1 to 8
# per view): a sheet is written page by page, so it stays flat as for a PDF
# series. Usage: bench/sheet_memory.sh [EXPORTER] [FIGURES...]
# (default: build/bin/parallelprojektion-export; 100 1000 10080 figures).
# Prints one line per run: kind, figures, peak RSS in MB, seconds, output
# size in MB.
set -euo pipefail
cd "$(dirname "$0")/.."
EXPORTER=${1:-build/bin/parallelprojektion-export}
shift || true
FIGURES=("$@")
[ ${#FIGURES[@]} -gt 0 ] || FIGURES=(100 1000 10080)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "machine: $(nproc) cores,$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2), load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-13s %8s %12s %9s %10s\n' sheet figures "peak RSS MB" seconds "output MB"
for kind in views construction; do
  for figures in "${FIGURES[@]}"; do
    # Azimuths 0, 1, ... at 28 elevations (0..27), or at four elevations
    # with the eight steps: the nearest count at or below the one asked.
    if [ "$kind" = views ]; then
      if [ "$figures" -lt 28 ]; then
        range=(--azimuth "0..$((figures - 1))" --elevation 20)
      else
        range=(--azimuth "0..$((figures / 28 - 1))" --elevation 0..27)
      fi
    elif [ "$figures" -lt 32 ]; then
      range=(--azimuth "0..$(((figures + 7) / 8 - 1))" --elevation 20 --construction top --step 1..8)
    else
      range=(--azimuth "0..$((figures / 32 - 1))" --elevation 20..23 --construction top --step 1..8)
    fi
    /usr/bin/time -f '%M %e' -o "$out/time" \
      "$EXPORTER" --quiet --sheet "${range[@]}" -o "$out/sheet.pdf"
    read -r kib seconds < "$out/time"
    bytes=$(stat -c %s "$out/sheet.pdf")
    printf '%-13s %8s %12.1f %9s %10.1f\n' "$kind" "$figures" "$(echo "$kib / 1024" | bc -l)" \
      "$seconds" "$(echo "$bytes / 1048576" | bc -l)"
    rm -f "$out/sheet.pdf"
  done
done
