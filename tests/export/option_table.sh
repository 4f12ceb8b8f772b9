#!/usr/bin/env bash
# Every figure option with every front end: a single figure, a series, a
# sheet, an exercise set and the node entry (when its build is given). With
# the option the output differs from the output without it, as it does for
# the single figure, or the combination is refused in one line naming the
# option, with status 2 and nothing written. Never silently equal.
# Usage: option_table.sh EXPORTER [NODE_TRACE]
set -euo pipefail
exporter=$1
node_trace=${2:-}
# The texts' language by the option alone, not by the machine's locale.
export LC_ALL=C
unset LANGUAGE LC_MESSAGES LANG
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
checked=0

# option | the option's arguments | what both runs need beside it
# ("construction": --construction top, left out for an exercise set, which
# picks its faces; "fit": --fit, left out for sheets and exercise sets,
# which fit themselves).
rows='view|--view isometric|
azimuth|--azimuth 30|
elevation|--elevation 45|
projection|--projection cabinet|
axes|--axes 210:0.5,0:1,90:1|
hidden|--hidden omitted|
construction|--construction x100|
step|--step 5|construction
turn|--turn TURN|construction
exercise|--exercise|construction
language|--language de|construction
fit|--fit|
margin|--margin 40|fit
scale|--scale 0.3|
caption|--caption Hallo|
smooth|--smooth|
antialias|--antialias|
conjugate|--conjugate 80,10:-20,50|
conjugate|--conjugate random|'

# The turn that is not the one the figure takes by itself at the start-up
# view: the other one draws another figure.
turn=left
"$exporter" --construction top --format trace >"$tmp/larger"
"$exporter" --construction top --turn left --format trace >"$tmp/left"
if cmp -s "$tmp/larger" "$tmp/left"; then turn=right; fi

# Runs a front end with extra arguments into $tmp/$2; prints the status.
# The output is the file or files written, PDF dates left out.
run() { # front_end name args...
  local front=$1 name=$2
  shift 2
  local out=$tmp/$name
  rm -rf "$out" "$out.err"
  mkdir "$out"
  local status=0
  case $front in
  single) "$exporter" --format svg -o "$out/f.svg" "$@" 2>"$out.err" || status=$? ;;
  series) "$exporter" --construction top --step 6..7 --format svg -o "$out/s-%d.svg" "$@" \
            2>"$out.err" || status=$? ;;
  sheet) "$exporter" --sheet -o "$out/sheet.pdf" "$@" 2>"$out.err" || status=$? ;;
  exercises) "$exporter" --exercises 2 --seed 1 -o "$out/tasks.pdf" "$@" 2>"$out.err" ||
               status=$? ;;
  node) "$node_trace" -o "$out/f.trace" "$@" 2>"$out.err" || status=$? ;;
  esac
  echo "$status"
}
# The bytes of what a run wrote, without the PDF's dates.
written() {
  local f
  for f in $(ls "$1" | sort); do
    sed -e 's/(D:[0-9+'"'"'Z-]*)/()/g' "$1/$f"
  done
}

fronts="single series sheet exercises"
[ -n "$node_trace" ] && fronts="$fronts node"
while IFS='|' read -r option args needs; do
  args=${args/TURN/$turn}
  read -ra with <<<"$args"
  for front in $fronts; do
    base=()
    case $needs in
    construction) [ "$front" != exercises ] && base=(--construction top) ;;
    fit) [ "$front" != sheet ] && [ "$front" != exercises ] && base=(--fit) ;;
    esac
    s0=$(run "$front" without "${base[@]}")
    if [ "$s0" -ne 0 ]; then
      echo "FAIL: $front without --$option: status $s0: $(cat "$tmp/without.err")" >&2
      fail=1
      continue
    fi
    s1=$(run "$front" with "${base[@]}" "${with[@]}")
    checked=$((checked + 1))
    if [ "$s1" -eq 0 ]; then
      if [ "$(written "$tmp/without" | md5sum)" = "$(written "$tmp/with" | md5sum)" ]; then
        echo "FAIL: $front: $args changes nothing" >&2
        fail=1
      fi
    elif [ "$s1" -eq 2 ]; then
      lines=$(wc -l <"$tmp/with.err")
      if [ "$lines" -ne 1 ] || ! grep -q -- "--$option" "$tmp/with.err" ||
         [ -n "$(ls "$tmp/with")" ]; then
        echo "FAIL: $front: $args refused badly ($lines lines, files: $(ls "$tmp/with")):" \
             "$(cat "$tmp/with.err")" >&2
        fail=1
      fi
      # A refusal names what the option cannot go with, where that is an
      # option of the front end.
      case $front in
      sheet | exercises)
        grep -q -- "--$front" "$tmp/with.err" ||
          { echo "FAIL: $front: $args refused without naming --$front: $(cat "$tmp/with.err")" >&2
            fail=1; } ;;
      esac
    else
      echo "FAIL: $front: $args: status $s1: $(cat "$tmp/with.err")" >&2
      fail=1
    fi
  done
done <<<"$rows"
echo "option table: $checked combinations checked"
exit "$fail"
