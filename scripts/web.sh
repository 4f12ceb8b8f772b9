#!/usr/bin/env bash
# Builds the web edition into build-web/: index.html with its script, style
# and texts, the core as WebAssembly inside parallelprojektion.js, and the
# node entry parallelprojektion-trace.mjs. Installs Debian's emscripten (and
# node) first if missing. The folder works as it is from a USB stick
# (file://) or any plain web server.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten nodejs esbuild zopfli cmake make python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "web: missing Debian packages: ${missing[*]}; run this as root or install them" >&2
    exit 1
  fi
  echo "web: installing ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

# Debian's emscripten runs offline from its prebuilt system libraries; its
# tools find their node modules through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
export EM_FROZEN_CACHE=1
# Not emcmake: it would set a test emulator with a flag that node 20 refuses.
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cmake -S web -B build-web/cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DWEB_OUTPUT_DIR="$PWD/build-web" -DPython3_EXECUTABLE=/usr/bin/python3
cmake --build build-web/cmake -j"$(nproc)"
echo "web: open build-web/index.html"
