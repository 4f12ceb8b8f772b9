#!/usr/bin/env bash
# The folders are layers: a file includes files of its own folder or of the
# layers below it, never of a later one (the window and the exporter are
# side by side: neither includes the other), and no two source modules
# (Name.h with Name.cpp) include each other, directly or round a cycle.
# Usage: layers_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
layers=(geometry scene writers platform viewer exporter)
rank() {
    case $1 in
    geometry) echo 0 ;; scene) echo 1 ;; writers) echo 2 ;; platform) echo 3 ;;
    viewer | exporter) echo 4 ;;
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
# Modules that include nothing left are peeled off, layer by layer; what
# remains lies on a cycle.
declare -A left
for edge in "${!uses[@]}"; do
    left[${edge%%>*}]=1
    left[${edge#*>}]=1
done
while :; do
    peeled=0
    for module in "${!left[@]}"; do
        needs=0
        for edge in "${!uses[@]}"; do
            if [ "${edge%%>*}" = "$module" ] && [ -n "${left[${edge#*>}]:-}" ]; then
                needs=1
                break
            fi
        done
        if [ $needs = 0 ]; then
            unset "left[$module]"
            peeled=1
        fi
    done
    [ $peeled = 1 ] || break
done
if [ ${#left[@]} -gt 0 ]; then
    echo "these modules include each other in a cycle: $(echo "${!left[@]}" | tr ' ' '\n' | sort | tr '\n' ' ')" >&2
    status=1
fi
exit $status
