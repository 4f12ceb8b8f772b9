#!/usr/bin/env bash
# The folders are layers: a file includes files of its own folder or of the
# layers below it, never of a later one (the window, the exporter and the
# web edition are side by side: none includes another), and no two source modules
# (Name.h with Name.cpp) include each other, directly or round a cycle.
# Usage: layers_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
layers=(geometry scene writers platform viewer exporter web)
rank() {
    case $1 in
    geometry) echo 0 ;; scene) echo 1 ;; writers) echo 2 ;; platform) echo 3 ;;
    viewer | exporter | web) echo 4 ;;
    esac
}

declare -A folder_of
for layer in "${layers[@]}"; do
    for file in "$layer"/*.h; do
        folder_of[$(basename "$file")]=$layer
    done
done

status=0
declare -A uses
for layer in "${layers[@]}"; do
    for file in "$layer"/*.h "$layer"/*.cpp; do
        module=$layer/$(basename "${file%.*}")
        while read -r header; do
            target=${folder_of[$header]:-}
            [ -n "$target" ] || continue
            if [ "$(rank "$target")" -gt "$(rank "$layer")" ] ||
                { [ "$target" != "$layer" ] && [ "$(rank "$target")" -eq "$(rank "$layer")" ]; }; then
                echo "$file includes $target/$header, a later layer" >&2
                status=1
            fi
            other=$target/${header%.h}
            [ "$other" != "$module" ] && uses[$module>$other]=1
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    done
done
# A cycle of includes, of any length, is a loop for tsort.
loops=$(for edge in "${!uses[@]}"; do echo "${edge%%>*} ${edge#*>}"; done | tsort 2>&1 >/dev/null || true)
if [ -n "$loops" ]; then
    echo "$loops" | sed -e 's/^tsort: -: input contains a loop:/modules that include each other round a cycle:/' -e 's/^tsort: /  /' >&2
    status=1
fi
exit $status
