#!/usr/bin/env bash
# Installs the Debian packages the project needs (as root, only those that are
# missing), then configures and builds everything into build/ (programs in
# build/bin/).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  qt6-base-dev fonts-dejavu-core         # the window and the exporter
  libgif-dev poppler-utils bsdutils      # the exporter's GIF; PDF and terminal checks in its tests
  libxcb1-dev qt6-wayland                # the window: X check, native Wayland
  libfontconfig-dev                      # the window sets fontconfig up on a second thread
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n  # German texts: lrelease, Qt's own translations
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
  libxcb-damage0-dev                     # the start-up benchmark sees the first frame
  xvfb xauth xdotool x11-apps imagemagick xclip # the real-window tests
  appstream desktop-file-utils           # checks the installed metainfo and menu entry
  clang libclang-rt-14-dev               # the libFuzzer targets (scripts/fuzz.sh)
  help2man dpkg-dev lintian              # the Debian package: manual page, shlibdeps, checks
  emscripten nodejs esbuild zopfli       # the web edition (scripts/web.sh), its node entry, its page's script and module
  chromium chromium-driver python3-selenium  # the web edition's tests in headless Chromium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing Debian packages: ${missing[*]}; run this as root or install them" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON
cmake --build build -j"$(nproc)"
