#!/usr/bin/env bash
# The Qt-free core (geometry, scene and the writers that need no toolkit)
# configures and builds on a machine without Qt, GoogleTest or Google
# Benchmark: the configure below may not even look for them (a disabled
# find_package of a required package fails it), and no file of the core
# names a Qt header.
# Usage: core_without_qt.sh SOURCE_DIR BUILD_DIR CMAKE
set -euo pipefail
source_dir=$1
build_dir=$2
cmake=$3

status=0
# The core's files: its two folders and the writers' Qt-free target.
core_files=$(ls "$source_dir"/geometry/*.{h,cpp} "$source_dir"/scene/*.{h,cpp} \
    "$source_dir"/writers/{Formats,TraceWriter,SvgWriter,OutputFile}.{h,cpp} \
    "$source_dir"/writers/{TextAppend,QuotedValue,OutputSystem}.h)
if grep -nE '^\s*#\s*include\s*[<"](Q[A-Za-z]*|qt[a-z]*/.*)[>"]' $core_files; then
    echo "core_without_qt: the lines above include Qt in the core" >&2
    status=1
fi

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
rm -rf "$build_dir"
"$cmake" -S "$source_dir" -B "$build_dir" -DWITH_QT=OFF -DBUILD_TESTING=OFF \
    -DWARNINGS_AS_ERRORS=ON "${launcher[@]}" \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON >"$build_dir.log" 2>&1 || {
    cat "$build_dir.log" >&2
    echo "core_without_qt: the configure without Qt failed" >&2
    exit 1
}
if grep -E '^(Qt6|GTest|benchmark|GIF)_DIR|^GIF_LIBRARY' "$build_dir/CMakeCache.txt"; then
    echo "core_without_qt: the configure looked for the packages above" >&2
    status=1
fi
"$cmake" --build "$build_dir" -j2 || {
    echo "core_without_qt: the core does not build without Qt" >&2
    exit 1
}
for library in geometry scene writers output_file; do
    if ! find "$build_dir" -name "lib$library.a" | grep -q .; then
        echo "core_without_qt: lib$library.a was not built" >&2
        status=1
    fi
done
exit $status
