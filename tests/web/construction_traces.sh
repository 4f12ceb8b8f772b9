#!/usr/bin/env bash
# Rytz's construction from the web edition's WebAssembly against the desktop
# exporter, call for call: every face, every azimuth, at elevations 0, 10, ...,
# 90 with all seven steps and hidden lines dashed, and each step alone at
# elevation 35; free pairs of conjugate semi-diameters step by step; and
# the cylinder and the cone on a face, step by step.
# Usage: construction_traces.sh EXPORTER NODE_TRACE
set -euo pipefail
exporter=$1
node_trace=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

run() { # name, then the options for both programs
  local name=$1
  shift
  "$exporter" --format trace "$@" >"$tmp/$name.desktop"
  "$node_trace" "$@" >"$tmp/$name.web"
}
for face in top x100 y100 bottom x0 y0; do
  for elevation in 0 10 20 30 40 50 60 70 80 90; do
    run "$face-el$elevation" --construction "$face" --step 7 --hidden dashed \
      --azimuth 0..360 --elevation "$elevation"
  done
  run "$face-steps" --construction "$face" --step 1..7 --azimuth 0..360 --elevation 35
done

# Free pairs, every step: a general pair, and pairs within and just beyond
# the pixel of each special case (perpendicular, a circle, one line), thin
# ellipses about 1:20 and beyond; with either turn, the task and M moved.
pairs='80,10:-20,50 100,0:0.4,60 100,0:0.6,60 60,0:0,60 100,0:0.2,99.9 100,0:0.4,99
100,0:-50,0.2 100,0:-50,0.6 60,40:30,20 129.25,82.06:-115.41,-57.80
-69.80,104.40:-180.13,204.96 -19.59,62.78:25.92,-165.78 225.49,41.56:-70.84,-6.67'
index=0
for pair in $pairs; do
  index=$((index + 1))
  run "free-$index" --conjugate "$pair" --step 1..8
  run "free-$index-right" --conjugate "$pair" --step 1..8 --turn right
done
run free-left --conjugate 80,10:-20,50 --turn left --centre 30,-40 --step 1..8
run free-task --conjugate -19.59,62.78:25.92,-165.78 --exercise --margin 30
run free-task-steps --conjugate 80,10:-20,50 --exercise --step 1..8

# The cylinder and the cone on a face, every step, in each kind of
# projection: orthogonal, an oblique preset, a free axis cross; the task.
for solid in cylinder:12 cone:14; do
  kind=${solid%:*}
  last=${solid#*:}
  for azimuth in 0 40 95 180 265 330; do
    run "$kind-top-$azimuth" --construction top --solid "$kind" --step "1..$last" \
      --azimuth "$azimuth" --elevation 25
  done
  run "$kind-x100-cavalier" --construction x100 --solid "$kind" --step "1..$last" \
    --projection cavalier --hidden dashed
  run "$kind-y0-axes" --construction y0 --solid "$kind" --step "1..$last" --axes 210:0.5,0:1,90:1
  run "$kind-bottom-fit" --construction bottom --solid "$kind" --azimuth 133 --elevation 8 --fit
  # The task, the steps over it, and a flat base fitted (a far S̄).
  run "$kind-task" --construction x100 --solid "$kind" --exercise --azimuth 120 --elevation 35 \
    --address Sie
  run "$kind-task-steps" --construction top --solid "$kind" --exercise --step "1..$last"
  run "$kind-flat-fit" --construction top --solid "$kind" --azimuth 60 --elevation 5 --fit
done

# Every figure whose calls differ, and whether only its labels (text) moved.
status=0
figures=0
differing=0
labels_only=0
for desktop in "$tmp"/*.desktop; do
  web=${desktop%.desktop}.web
  figures=$((figures + $(grep -c '^view ' "$desktop")))
  if cmp -s "$desktop" "$web"; then
    continue
  fi
  status=1
  read -r d l < <(/usr/bin/python3 - "$desktop" "$web" <<'PY'
import sys
def figures(path):
    out, cur = [], None
    for line in open(path, encoding="utf-8"):
        if line.startswith("view "):
            cur = [line]
            out.append(cur)
        else:
            cur.append(line)
    return out
a, b = figures(sys.argv[1]), figures(sys.argv[2])
if len(a) != len(b):
    print(max(len(a), len(b)), 0)
    sys.exit()
diff = [(x, y) for x, y in zip(a, b) if x != y]
only_text = sum(1 for x, y in diff if [l for l in x if not l.startswith("text ")] ==
                [l for l in y if not l.startswith("text ")])
print(len(diff), only_text)
PY
  )
  differing=$((differing + d))
  labels_only=$((labels_only + l))
  echo "$(basename "${desktop%.desktop}"): $d figures differ ($l only in label positions); first lines:" >&2
  diff "$desktop" "$web" | head -6 >&2 || true
done
if [ "$status" -ne 0 ]; then
  echo "construction traces: $differing of $figures figures differ from the desktop's," \
       "$labels_only of them only in label positions" >&2
  exit 1
fi
echo "construction traces equal the desktop's ($figures figures)"
