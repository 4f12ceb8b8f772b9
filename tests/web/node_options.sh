#!/usr/bin/env bash
# The node entry's command line: the exporter's trace options, one-line
# errors naming the bad argument with status 2, and a file written whole or
# not at all.
# Usage: node_options.sh EXPORTER NODE_TRACE
set -euo pipefail
exporter=$1
node_trace=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

# Bad arguments: status 2, one line on standard error that names them.
while IFS='|' read -r args expected; do
  read -ra argv <<<"$args"
  set +e
  "$node_trace" "${argv[@]}" >"$tmp/out" 2>"$tmp/err"
  status=$?
  set -e
  lines=$(wc -l <"$tmp/err")
  if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$expected" "$tmp/err" ||
     [ -s "$tmp/out" ]; then
    echo "FAIL: $args: status $status, $lines lines: $(cat "$tmp/err")" >&2
    fail=1
  fi
done <<'TABLE'
--azimuth 400|--azimuth: '400' is out of range (0 to 360)
--elevation abc|--elevation: 'abc' is not a number of degrees
--elevation 10..5|--elevation: range '10..5' is reversed
--azimuth inf|--azimuth: 'inf' is not a finite number
--view oblique|--view: unknown view 'oblique'
--view top --azimuth 3|--view 'top' sets both angles
--hidden half|--hidden: unknown mode 'half'
--construction z5|--construction: unknown face 'z5'
--step 3|--step '3' needs --construction FACE
--construction top --step 9|--step: '9' is not a step (1 to 8)
--format png|--format: 'png'
--azimuth|--azimuth needs a value
--bogus|unknown option '--bogus'
stray|unexpected argument 'stray'
-o /nonexistent-folder/x.trace|--output: cannot write '/nonexistent-folder/x.trace'
--projection oblique|--projection: unknown projection 'oblique'
--axes 225:0,0:1,90:1|--axes: the ratio of the x axis, 0, is not positive
--projection cabinet --view top|--view are for the orthogonal projection
--construction top --turn sideways|--turn: unknown turn 'sideways'
--exercise|--exercise needs --construction FACE
--scale 0.5|--scale is for --format pdf or svg only
--smooth|--smooth is for --format pdf or svg only
--margin 5|--margin '5' needs --fit
--conjugate 0,0:10,10|--conjugate: MP is shorter than 0.5 units
--conjugate 10,0:nan,1|--conjugate: Q: 'nan' is not a finite number
--conjugate 10,0:0,1e9|--conjugate: Q: '1e9' is not a decimal number
--conjugate 10,0:0,1001|--conjugate: Q: '1001' is out of range
--conjugate 10,0:0,10 --centre 0,-1500|--centre: '-1500' is out of range
--conjugate 10,0:0,10 --construction top|--conjugate draws a free pair without the cube: leave out --construction
--conjugate 10,0:0,10 --axes 225:1,0:1,90:1|leave out --axes
--conjugate 60,0:-30,0 --exercise|--exercise: M, P and Q lie on one line
--conjugate random|--conjugate random needs --exercises N
--centre 3,4|--centre '3,4' needs --conjugate
--language de|--language 'de': this program writes the English texts only
--fit=yes|--fit takes no value
TABLE
if [ -e /nonexistent-folder ]; then echo "FAIL: a folder was made" >&2; fail=1; fi

# The same views as the exporter, also with --view, --opt=value and a file.
"$exporter" --format trace --view isometric --hidden omitted >"$tmp/desktop"
"$node_trace" --view=isometric --hidden=omitted -o "$tmp/web.trace"
cmp "$tmp/desktop" "$tmp/web.trace" || { echo "FAIL: --view isometric differs" >&2; fail=1; }
if ls "$tmp" | grep -q partial; then echo "FAIL: a partial file is left" >&2; fail=1; fi
"$exporter" --format trace --azimuth 22.5..24 --elevation 0.25 >"$tmp/desktop"
"$node_trace" --azimuth 22.5..24 --elevation 0.25 --format trace -o - >"$tmp/web"
cmp "$tmp/desktop" "$tmp/web" || { echo "FAIL: fractional angles differ" >&2; fail=1; }
# The options of the exporter's figure beyond the window's picture: the
# projections, the quarter turn, the exercise (and the steps over it) and
# the fitted frame.
while IFS= read -r args; do
  read -ra argv <<<"$args"
  "$exporter" --format trace "${argv[@]}" >"$tmp/desktop"
  "$node_trace" "${argv[@]}" >"$tmp/web"
  cmp -s "$tmp/desktop" "$tmp/web" || { echo "FAIL: $args differs" >&2; fail=1; }
done <<'VIEWS'
--projection cabinet --construction top --step 1..8 --turn left
--axes 200..203:0.5,0:1,90:1 --construction y100 --exercise
--construction x100 --exercise --step 1..8
--view dimetric --construction x0 --turn right --hidden dashed
--azimuth 0..3 --elevation 30 --construction top --fit --margin 30 --caption Hallo
--projection military --fit --caption none
VIEWS
# A folder as the output is refused before anything is written.
set +e
"$node_trace" -o "$tmp" 2>"$tmp/err"
status=$?
set -e
[ "$status" -eq 2 ] && grep -q "is a folder" "$tmp/err" || { echo "FAIL: folder output" >&2; fail=1; }
"$node_trace" --help | grep -q "^Usage: " || { echo "FAIL: --help" >&2; fail=1; }
exit "$fail"
