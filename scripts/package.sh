#!/usr/bin/env bash
# Builds the Debian package from build/ (as scripts/setup.sh configured it)
# and checks it with lintian: no errors allowed. With --install it is then
# installed into this machine with apt-get (as root: the test command runs
# on a throw-away machine), the installed exporter is run, and the package
# is removed again. Without root, --install unpacks it into a throw-away
# folder instead and runs the exporter from there.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --build build -j"$(nproc)" >/dev/null
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/parallelprojektion_*.deb)
echo "package: $deb"
lintian --fail-on error "$deb"

[ "${1:-}" = "--install" ] || exit 0

work=$(mktemp -d)
installed=
cleanup() {
    if [ -n "$installed" ]; then
        apt-get remove -y -q -o DPkg::Lock::Timeout=300 parallelprojektion >/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=300 "./$deb" >/dev/null
    installed=1
    prefix=/usr
else
    dpkg -x "$deb" "$work/root"
    prefix=$work/root/usr
fi

env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/parallelprojektion-export" --version
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/parallelprojektion-export" -o "$work/view.png"
[ "$(head -c 4 "$work/view.png" | tail -c 3)" = PNG ] || { echo "package: the installed exporter made no PNG" >&2; exit 1; }
for page in parallelprojektion parallelprojektion-export; do
    [ -s "$prefix/share/man/man1/$page.1.gz" ] || { echo "package: no manual page for $page" >&2; exit 1; }
done
echo "package: installed and ran the exporter from $prefix"
