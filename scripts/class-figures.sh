#!/usr/bin/env bash
# Makes the README's classroom figures anew from the exporter, in German and
# at an awkward view (azimuth 120, elevation 35): a board figure, a task
# sheet with its solution sheet, a face's step series and the cylinder's and
# the cone's. Needs pdftoppm (poppler-utils, installed by setup.sh).
#   bash scripts/class-figures.sh [EXPORTER]
set -euo pipefail
cd "$(dirname "$0")/.."
E=${1:-build/bin/parallelprojektion-export}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
de=(--language de --azimuth 120 --elevation 35)

# The board figure: the construction up to the ellipse, fitted, fine enough
# for a projector.
"$E" "${de[@]}" --construction y100 --step 7 --fit --pixels-per-unit 3 --antialias -o docs/class-board-de.png

# A task sheet and its solution sheet, figure for figure; a face's steps;
# the cylinder and the cone on the top face.
"$E" --language de --sheet --exercise --azimuth 120..123 --elevation 35 --construction y100 -o "$tmp/tasks.pdf"
"$E" --language de --sheet --azimuth 120..123 --elevation 35 --construction y100 -o "$tmp/solutions.pdf"
"$E" "${de[@]}" --sheet --construction y100 --step 1..8 -o "$tmp/steps.pdf"
"$E" "${de[@]}" --sheet --solid cylinder --construction top --step 9..12 -o "$tmp/cylinder.pdf"
"$E" "${de[@]}" --sheet --solid cone --construction top --step 9..14 -o "$tmp/cone.pdf"

for f in tasks solutions steps cylinder cone; do
  pdftoppm -r 60 -png "$tmp/$f.pdf" "$tmp/$f"
  n=1
  for page in "$tmp/$f"-*.png; do
    cp "$page" "docs/class-$f-de-$n.png"
    n=$((n + 1))
  done
done
