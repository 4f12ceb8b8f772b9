#!/usr/bin/env bash
# The cylinder and the cone on a face's circle as the exporter draws them:
# at each step the groups step-1 to step-K, each with its title, and none
# after; without --step the finished solid; every contour generator drawn
# (the generators' step) touching the base ellipse the figure draws
# (step 7) at one end, its line tangent there; and the refusals, each one
# line naming the option.
# Usage: solid_figures.sh EXPORTER
set -euo pipefail
exporter=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# kind, its last step, its generators' step
kinds='cylinder:12:11 cone:14:13'
# Views: orthogonal, oblique presets, a free axis cross, an awkward angle.
views=(
  "--azimuth 60 --elevation 20"
  "--azimuth 20 --elevation 75"
  "--projection cavalier"
  "--projection military"
  "--axes 210:0.5,0:1,90:1"
  "--azimuth 133 --elevation 8"
)
faces='top x100 y0'

for entry in $kinds; do
  IFS=: read -r kind last generators <<<"$entry"
  for face in $faces; do
    for v in "${!views[@]}"; do
      # shellcheck disable=SC2086
      args=(--construction "$face" --solid "$kind" ${views[$v]})
      name="$kind-$face-$v"
      "$exporter" --format trace "${args[@]}" --step "1..$last" -o "$tmp/$name-%d.trace"
      "$exporter" --format trace "${args[@]}" -o "$tmp/$name-default.trace"
      cmp -s "$tmp/$name-default.trace" "$tmp/$name-$last.trace" ||
        fail "$name: without --step not the finished solid (step $last)"
      for k in $(seq 1 "$last"); do
        groups=$(grep -c '^group step-' "$tmp/$name-$k.trace" || true)
        [ "$groups" -eq "$k" ] || fail "$name step $k: $groups step groups"
        for j in $(seq 1 "$k"); do
          grep -Eq "^group step-$j [^ ]" "$tmp/$name-$k.trace" ||
            fail "$name step $k: no titled group step-$j"
        done
      done
      /usr/bin/python3 - "$tmp/$name-$generators.trace" "$generators" "$name" <<'PY' || status=1
import math, sys
path, step, name = sys.argv[1], sys.argv[2], sys.argv[3]
groups, cur = {}, None
for line in open(path, encoding="utf-8"):
    w = line.split()
    if w and w[0] == "group":
        cur = groups.setdefault(w[1], [])
    elif w and w[0] == "endgroup":
        cur = None
    elif cur is not None and w and w[0] in ("moveto", "lineto"):
        cur.append((w[0], float(w[1]), float(w[2])))
def polylines(calls):
    out = []
    for op, x, y in calls:
        if op == "moveto":
            out.append([(x, y)])
        else:
            out[-1].append((x, y))
    return out
lines7 = polylines(groups.get("step-7", []))
ellipse = [p for line in lines7 for p in line]
segments = [(l[i], l[i + 1]) for l in lines7 for i in range(len(l) - 1)]
def to_segment(p, s):
    (ax, ay), (bx, by) = s
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / l2))
    return math.dist(p, (ax + t * dx, ay + t * dy))
gens = [l for l in polylines(groups.get("step-" + step, [])) if len(l) == 2]
ok = True
if not ellipse:
    print(f"{name}: no ellipse", file=sys.stderr)
    sys.exit(1)
for (a, b) in gens:
    # The end on the ellipse, and the ellipse all on one side of the line
    # through it (within the pixels of the traced polygon).
    def gap(p):
        return min(to_segment(p, s) for s in segments)
    t = min((a, b), key=gap)
    d = math.dist(a, b)
    if d < 1:
        continue
    nx, ny = (b[1] - a[1]) / d, -(b[0] - a[0]) / d
    side = [(e[0] - t[0]) * nx + (e[1] - t[1]) * ny for e in ellipse]
    if gap(t) > 1.5 or min(side) < -2.5 and max(side) > 2.5:
        print(f"{name}: generator {a}-{b} misses the ellipse (gap {gap(t):.2f}, "
              f"sides {min(side):.2f} {max(side):.2f})", file=sys.stderr)
        ok = False
sys.exit(0 if ok else 1)
PY
    done
  done
done

# Each step's line under the title, in the figure's language, the solid's
# steps as the base's: "Step K: TITLE" with the title of its group; the
# view line names the solid and its base; a series in a folder names its
# files after them.
for entry in $kinds; do
  IFS=: read -r kind last generators <<<"$entry"
  for face in top x0; do
    for lang in en:Step:omitted de:Schritt:entfällt; do
      IFS=: read -r language word omitted <<<"$lang"
      name="$kind-$face-$language"
      "$exporter" --format trace --construction "$face" --solid "$kind" --language "$language" \
        --step "1..$last" -o "$tmp/$name-line-%d.trace"
      for k in $(seq 1 "$last"); do
        title=$(sed -n "s/^group step-$k //p" "$tmp/$name-line-$k.trace")
        # Step 8, the circles of curvature, falls away under a solid.
        line="$word $k: $title"
        [ "$k" -ne 8 ] || line="$line ($omitted)"
        grep -qxF "text 10 27 $line" "$tmp/$name-line-$k.trace" ||
          fail "$name step $k: no step line '$line'"
      done
    done
  done
  for v in "--azimuth 60 --elevation 20:view 60 20" "--azimuth 133 --elevation 8:view 133 8" \
    "--axes 210:0.5,0:1,90:1:view axes 210:0.5,0:1,90:1" \
    "--projection cabinet:view axes 225:0.5,0:1,90:1"; do
    view=${v%%:view*}
    line="view${v#*:view}"
    for face in top y100; do
      # shellcheck disable=SC2086
      "$exporter" --format trace --construction "$face" --solid "$kind" $view -o "$tmp/view.trace"
      [ "$(grep -c '^view ' "$tmp/view.trace")" -eq 1 ] &&
        grep -qxF "$line solid $kind $face" "$tmp/view.trace" ||
        fail "$kind $face $view: view line '$(grep '^view ' "$tmp/view.trace")', not '$line solid $kind $face'"
    done
  done
  rm -rf "$tmp/series" && mkdir "$tmp/series"
  "$exporter" --format svg --construction y0 --solid "$kind" --azimuth 10..11 --step "7..$last" \
    -o "$tmp/series/"
  for az in 10 11; do
    for k in $(seq 7 "$last"); do
      ls "$tmp/series/" | grep -q "^view-[0-9]*-az$az-el20-y0-$kind-step$k\.svg\$" ||
        fail "$kind series: no file for azimuth $az, step $k in: $(ls "$tmp/series" | tr '\n' ' ')"
    done
  done
done

# A cone on a flat base: the affinity carries S to S̄ far off the picture.
# Fitted, the figure reaches beyond the picture as far as for the centres
# of curvature (240 pixels) and no farther, Thales' circle over MS̄ drawn in
# its arcs there; S̄ farther off is named in the note, fitted or not.
for v in "60 3" "60 5" "60 10" "30 15" "200 6"; do
  read -r az el <<<"$v"
  "$exporter" --format png --construction top --solid cone --azimuth "$az" --elevation "$el" --fit \
    -o "$tmp/far.png"
  size=$(/usr/bin/python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$tmp/far.png")
  read -r w h <<<"$size"
  { [ "$w" -le 1200 ] && [ "$h" -le 1100 ]; } ||
    fail "cone at $az/$el fitted: $w x $h pixels"
  for fit in --fit ""; do
    # shellcheck disable=SC2086
    "$exporter" --format trace --construction top --solid cone --azimuth "$az" --elevation "$el" \
      $fit -o "$tmp/far.trace"
    # S̄ drawn (a dot where its label stands), or named off the picture.
    grep -q "^text [0-9-]* [0-9-]* Off the picture: .*S̄" "$tmp/far.trace" ||
      grep -Eqx "text [0-9-]+ [0-9-]+ S̄( = )?" "$tmp/far.trace" ||
      fail "cone at $az/$el $fit: S̄ neither drawn nor named off the picture"
  done
done

# The task: the base's M, P, Q with their parallelogram (step 1's) and the
# axis with its far end (S, M₂) in one group "task" and nothing of the
# construction; the answer left out of the picture: the base's ellipse and
# the cylinder's other base, which the face's task (one face circle left
# out) keeps; the task's sentence naming the solid, in both forms of
# address. With --step K the steps up to K over the task.
ellipses() { # the picture's traced ellipses before the construction
  awk '/^group /{exit} /^moveto/{if (n >= 30) e++; n = 0; next} /^lineto/{n++} END{if (n >= 30) e++; print e + 0}' "$1"
}
for entry in cylinder:M₂:1:visible cone:S:0:visible; do
  IFS=: read -r kind far fewer word <<<"$entry"
  for v in "--azimuth 60 --elevation 20" "--azimuth 120 --elevation 35" "--projection cabinet" \
    "--axes 210:0.5,0:1,90:1"; do
    for face in top y0 y100; do
      where="$kind $face $v"
      # shellcheck disable=SC2086
      "$exporter" --format trace --construction "$face" --solid "$kind" $v --exercise \
        -o "$tmp/task.trace" || { fail "$where: --exercise refused"; continue; }
      # shellcheck disable=SC2086
      "$exporter" --format trace --construction "$face" $v --exercise -o "$tmp/face-task.trace"
      [ "$(grep -c '^group ' "$tmp/task.trace")" -eq 1 ] && grep -q '^group task ' "$tmp/task.trace" ||
        fail "$where: not one group 'task': $(grep '^group ' "$tmp/task.trace" | tr '\n' ' ')"
      names=$(awk '/^group task/{t=1} t && /^text [0-9-]+ [0-9-]+ [^ ]+$/{print $4}' "$tmp/task.trace" |
        sort | tr '\n' ' ')
      [ "$names" = "$(printf '%s\n' M P Q "$far" | sort | tr '\n' ' ')" ] ||
        fail "$where: the task names '$names', not M, P, Q and $far"
      [ "$(awk '/^group task/{t=1} t && /^dot /' "$tmp/task.trace" | wc -l)" -eq 4 ] ||
        fail "$where: not four points given"
      awk '/^group task/{t=1} t' "$tmp/task.trace" | grep -q '^style dashdot' ||
        fail "$where: no axis drawn"
      grep -q "^text [0-9-]* [0-9-]* Task: construct the $kind's outline, $word and hidden\$" \
        "$tmp/task.trace" || fail "$where: no task sentence for the $kind"
      a=$(ellipses "$tmp/task.trace")
      b=$(ellipses "$tmp/face-task.trace")
      [ "$a" -eq $((b - fewer)) ] || fail "$where: $a ellipses in the picture, the face's task $b"
    done
  done
  for address in du Sie; do
    "$exporter" --format trace --construction top --solid "$kind" --exercise --language de \
      --address "$address" -o "$tmp/task-de.trace"
    case $kind:$address in
    cylinder:du) want="Aufgabe: Konstruiere den Umriss des Zylinders, sichtbar und verdeckt" ;;
    cylinder:Sie) want="Aufgabe: Konstruieren Sie den Umriss des Zylinders, sichtbar und verdeckt" ;;
    cone:du) want="Aufgabe: Konstruiere den Umriss des Kegels, sichtbar und verdeckt" ;;
    cone:Sie) want="Aufgabe: Konstruieren Sie den Umriss des Kegels, sichtbar und verdeckt" ;;
    esac
    grep -qx "text 10 [0-9]* $want" "$tmp/task-de.trace" ||
      fail "$kind --address $address: not '$want' at the left"
    # Fitted, on the caption's line above the drawing.
    "$exporter" --format trace --construction top --solid "$kind" --exercise --language de \
      --address "$address" --fit -o "$tmp/task-de-fit.trace"
    grep -qx "text [0-9]* [0-9]* $want" "$tmp/task-de-fit.trace" ||
      fail "$kind --address $address --fit: not '$want'"
  done
  "$exporter" --format trace --construction top --solid "$kind" --exercise --step 10 \
    -o "$tmp/task-steps.trace"
  [ "$(grep -c '^group step-' "$tmp/task-steps.trace")" -eq 10 ] ||
    fail "$kind --exercise --step 10: not steps 1 to 10 over the task"
done

# The solid's own figure, as a teacher goes on from the ellipse (step 7):
# the heading names the solid, in the figure's language, unfitted and
# fitted; step 8 draws nothing (no circles of curvature, no K, no note of
# the K off the picture); the names are subscripted as the base's (M₂, T₁,
# T₁′, T̄₁), never plain digits or an ASCII apostrophe; the cylinder's step 9
# names the second base whatever the face; a fitted series keeps near the
# cube (step 10's lines stay within the face's parallelogram, S̄ in the
# minor-axis circle where the major one would carry it far off); the cone
# in the cabinet view marks S̄, from which its tangents start.
# kind, last step, language, heading
for entry in cylinder:12:en:Cylinder cylinder:12:de:Drehzylinder cone:14:en:Cone \
  cone:14:de:Drehkegel; do
  IFS=: read -r kind last language heading <<<"$entry"
  for v in "--azimuth 30 --elevation 30" "--azimuth 120 --elevation 35" "--projection cabinet"; do
    for face in top y100 x0; do
      where="$kind $face $v --language $language"
      # shellcheck disable=SC2086
      args=(--construction "$face" --solid "$kind" $v --language "$language")
      "$exporter" --format trace "${args[@]}" --step "8..$last" -o "$tmp/own-%d.trace"
      "$exporter" --format trace "${args[@]}" --step "8..$last" --fit -o "$tmp/own-fit-%d.trace"
      for k in $(seq 8 "$last"); do
        for t in "$tmp/own-$k.trace" "$tmp/own-fit-$k.trace"; do
          grep -qx "text [0-9]* [0-9]* $heading" "$t" || fail "$where step $k: no heading '$heading'"
          ! grep -Eq "Rytzsche Achsen|Rytz's construction" "$t" || fail "$where step $k: headed as Rytz's construction"
          awk '/^group step-8 /{s=1; next} /^(group|endgroup)/{s=0} s && /^(moveto|lineto|dot|text) /' \
            "$t" | grep -q . && fail "$where step $k: step 8 draws something"
          grep -Eq "^text [0-9-]+ [0-9-]+ (K|.* K)[₁₂₃₄]" "$t" && fail "$where step $k: a centre of curvature"
          grep -Eq "^text [0-9-]+ [0-9-]+ ([MPQT]2|T̄?[12]|.*[0-9]')( = )?$" "$t" &&
            fail "$where step $k: a name with a plain digit: $(grep -E "^text [0-9-]+ [0-9-]+ ([MPQT]2|T̄?[12]|.*[0-9]')( = )?$" "$t" | head -1)"
        done
      done
      # The names as the base's: subscripts and the prime.
      if [ "$kind" = cylinder ]; then want="M₂ P₂ Q₂"; else want="S"; fi
      case "$face $v" in
      "x0 --projection cabinet") ;; # the base edge-on: no construction of the points of contact
      *) if [ "$kind" = cylinder ]; then want="$want T₁ T₂ T₁′ T₂′"; else want="$want S̄ T₁ T₂ T̄₁ T̄₂"; fi ;;
      esac
      for name in $want; do
        grep -Eq "^text [0-9-]+ [0-9-]+ $name( = )?\$" "$tmp/own-fit-$last.trace" ||
          fail "$where: no name $name"
      done
      if [ "$kind" = cylinder ]; then
        title=$(awk '/^group step-9 /{sub(/^group step-9 /, ""); print; exit}' "$tmp/own-9.trace")
        case $language in
        en) [ "$title" = "Axis and second base ellipse by translation" ] || fail "$where: step 9 '$title'" ;;
        de) [ "$title" = "Achse und zweite Basisellipse durch Parallelverschiebung" ] ||
          fail "$where: step 9 '$title'" ;;
        esac
      fi
    done
  done
  # Fitted, the series' frame keeps near the cube.
  for v in "--azimuth 30 --elevation 30" "--azimuth 120 --elevation 35" "--projection cabinet"; do
    # shellcheck disable=SC2086
    "$exporter" --construction top --solid "$kind" $v --language "$language" --step "9..$last" \
      --fit -o "$tmp/own-%d.png"
    size=$(/usr/bin/python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$tmp/own-$last.png")
    read -r w h <<<"$size"
    { [ "$w" -le 560 ] && [ "$h" -le 560 ]; } || fail "$kind top $v fitted: $w x $h pixels"
  done
done
# A solid's sheet of steps is headed by the solid too.
for entry in cylinder:de:Drehzylinder cone:en:Cone; do
  IFS=: read -r kind language heading <<<"$entry"
  "$exporter" --language "$language" --sheet --solid "$kind" --construction top --step 9..12 \
    -o "$tmp/sheet.pdf"
  [ "$(pdftotext "$tmp/sheet.pdf" - | head -1)" = "$heading" ] ||
    fail "$kind sheet: headed '$(pdftotext "$tmp/sheet.pdf" - | head -1)', not $heading"
done
# Its sheet's caption names the circle the figure uses.
"$exporter" --sheet --solid cone --construction top --projection cabinet --step 10 \
  -o "$tmp/cabinet-sheet.pdf"
pdftotext "$tmp/cabinet-sheet.pdf" - | tr '\n' ' ' | grep -q "minor-axis circle" ||
  fail "cabinet cone sheet: the caption does not name the minor-axis circle"
# The cone in the cabinet view: S̄ marked and named, where its tangents start.
for fit in --fit ""; do
  # shellcheck disable=SC2086
  "$exporter" --format trace --construction top --solid cone --projection cabinet --step 11 $fit \
    -o "$tmp/cabinet.trace"
  grep -Eqx "text [0-9-]+ [0-9-]+ S̄( = )?" "$tmp/cabinet.trace" || fail "cabinet cone $fit: S̄ not named"
  ! grep -q "Off the picture" "$tmp/cabinet.trace" || fail "cabinet cone $fit: a point off the picture"
  grep -qx "group step-10 The apex in the minor-axis circle" "$tmp/cabinet.trace" ||
    fail "cabinet cone $fit: step 10 not in the minor-axis circle"
done

# Refusals: one line on standard error naming the option, exit status 2,
# nothing written.
refuse() { # expected words, then the arguments
  local words=$1
  shift
  local rc=0
  "$exporter" --format trace "$@" -o "$tmp/refused.trace" 2>"$tmp/err" || rc=$?
  [ "$rc" -eq 2 ] || fail "$*: exit $rc, not 2"
  [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "$*: not one line: $(cat "$tmp/err")"
  grep -qF -- "$words" "$tmp/err" || fail "$*: '$words' not in: $(cat "$tmp/err")"
  [ ! -e "$tmp/refused.trace" ] || fail "$*: wrote a file"
}
refuse "--solid: unknown solid 'sphere'" --construction top --solid sphere
refuse "--solid 'cone' needs --construction FACE" --solid cone
refuse "leave out --conjugate" --conjugate 80,10:-20,50 --solid cylinder
refuse "--exercise: the face top is seen edge-on here" --construction top --solid cone --exercise \
  --view front
refuse "--step: '13' is not a step (1 to 12)" --construction top --solid cylinder --step 13
refuse "--step: '15' is not a step (1 to 14)" --construction x0 --solid cone --step 15
refuse "--step: '9' is not a step (1 to 8)" --construction top --step 9
exit $status
