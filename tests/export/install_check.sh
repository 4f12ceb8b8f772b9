#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop needs:
# both programs, the menu entry, the icon, and metainfo that validates.
# Usage: install_check.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
id=io.github.parallelprojektion.Parallelprojektion
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for f in bin/parallelprojektion bin/parallelprojektion-export; do
  [ -x "$prefix/$f" ] || { echo "not installed as a program: $f" >&2; exit 1; }
done
desktop=$prefix/share/applications/$id.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for f in "$desktop" "$icon" "$metainfo"; do
  [ -f "$f" ] || { echo "not installed: ${f#"$prefix"/}" >&2; exit 1; }
done

# The menu entry starts the window and shows the installed icon.
grep -qx "Exec=parallelprojektion" "$desktop" || { echo "$desktop: Exec is not the viewer" >&2; exit 1; }
grep -qx "Icon=$id" "$desktop" || { echo "$desktop: Icon is not $id" >&2; exit 1; }

appstreamcli validate --no-net "$metainfo"
desktop-file-validate "$desktop"

# The installed exporter runs from its prefix, without a display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$prefix/bin/parallelprojektion-export" --format trace | head -1 | grep -qx "view 60 20"
echo "install into a fresh prefix: ok"
