#!/usr/bin/python3
"""Where the page's bytes go: each file of the page as it is and gzipped
(gzip -9, as a school server sends it), the module's script beside its
WebAssembly, the WebAssembly's sections, its code by source file or library
and by function, and the texts in its data.

Usage: web_size.py [BUILD_WEB] [--functions N] [--strings N]

BUILD_WEB is the page's folder (build-web); its cmake/ folder holds the
module as linked (parallelprojektion.wasm) with its map of function names
(parallelprojektion.js.symbols) and the object files, which tell each
function's source file. Without them only the files are counted.
"""
import argparse
import base64
import collections
import gzip
import json
import pathlib
import re
import subprocess
import sys
import zlib

# The page's files in the order a load asks for them.
PAGE_FILES = ["index.html", "style.css", "strings.js", "parallelprojektion.js", "app.js",
              "icon.svg"]
# Loaded only when its language is chosen.
LANGUAGE_FILE = re.compile(r"strings-\w+\.js$")
SYSROOT_LIBS = pathlib.Path("/usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten")
# The system libraries the page's module links, in the order a name is
# looked for.
SYSTEM_ARCHIVES = ["libc.a", "libcompiler_rt.a", "libemmalloc.a", "libdlmalloc.a",
                   "libc++-noexcept.a", "libc++abi-noexcept.a", "libstubs.a", "libnoexit.a"]


def gzipped(data):
    """Its size as gzip -9 sends it."""
    return len(gzip.compress(data, 9, mtime=0))


def page_files(build):
    """The page's files there are: those of every load, then the texts of
    each language."""
    build = pathlib.Path(build)
    files = [f for f in PAGE_FILES if (build / f).exists()]
    files += sorted(p.name for p in build.iterdir() if LANGUAGE_FILE.match(p.name))
    return files


def page_sizes(build):
    """[(file, bytes, gzipped)] of the page's files."""
    build = pathlib.Path(build)
    return [(f, (build / f).stat().st_size, gzipped((build / f).read_bytes()))
            for f in page_files(build)]


def size_lines(build):
    """The table of the page's files, with the total of all of them."""
    rows = page_sizes(build)
    width = max(len(f) for f, _, _ in rows)
    lines = [f"  {'file':<{width}}  {'bytes':>9}  {'gzip -9':>9}"]
    lines += [f"  {f:<{width}}  {raw:>9,}  {packed:>9,}" for f, raw, packed in rows]
    raw = sum(r for _, r, _ in rows)
    packed = sum(p for _, _, p in rows)
    lines.append(f"  {'total':<{width}}  {raw:>9,}  {packed:>9,}  "
                 f"({packed / 1024:.1f} KB gzipped)")
    return lines


def leb(data, i):
    value = shift = 0
    while True:
        byte = data[i]
        i += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, i


SECTION_NAMES = {0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory",
                 6: "global", 7: "export", 8: "start", 9: "element", 10: "code", 11: "data",
                 12: "data count"}


class Wasm:
    """A module's sections, the sizes of its function bodies (by index,
    imports first) and its data."""

    def __init__(self, data):
        if data[:4] != b"\0asm":
            raise ValueError("not WebAssembly")
        self.sections, self.bodies, self.data = [], [], b""
        self.imported = 0
        i = 8
        while i < len(data):
            kind = data[i]
            size, i = leb(data, i + 1)
            self.sections.append((kind, size))
            if kind == 2:
                self.imported = self._imported_functions(data, i)
            elif kind == 10:
                count, j = leb(data, i)
                for _ in range(count):
                    length, j = leb(data, j)
                    self.bodies.append(length)
                    j += length
            elif kind == 11:
                self.data = data[i:i + size]
            i += size

    @staticmethod
    def _imported_functions(data, i):
        count, i = leb(data, i)
        functions = 0
        for _ in range(count):
            for _ in range(2):  # module and field names
                length, i = leb(data, i)
                i += length
            kind = data[i]
            i += 1
            if kind == 0:  # function: its type
                _, i = leb(data, i)
                functions += 1
            elif kind in (1, 2):  # table (its element type first) or memory: limits
                i += kind == 1
                flags, i = leb(data, i)
                _, i = leb(data, i)
                if flags & 1:
                    _, i = leb(data, i)
            elif kind == 3:  # global: type and mutability
                i += 2
        return functions


def read_symbols(path):
    """{function index: name} from emscripten's --emit-symbol-map, its
    escapes (\\28 for '(') undone."""
    names = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        index, _, name = line.partition(":")
        if index.isdigit():
            names[int(index)] = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)),
                                       name)
    return names


def defined_symbols(paths):
    """[(file, name)] of the functions each object or archive defines
    (llvm-nm, names demangled)."""
    out = subprocess.run(["llvm-nm", "-C", "-A", "--defined-only", *map(str, paths)],
                         capture_output=True, text=True, check=False).stdout
    found = []
    for line in out.splitlines():
        # "file.o: 00000001 T name" or "lib.a:member.o: 00000001 T name"; a
        # bitcode object shows "---------" for the address.
        m = re.match(r"(.*?):\s+(?:[0-9a-f]+|-+)\s+([TtWw])\s+(.*)$", line)
        if m:
            found.append((m.group(1), m.group(3)))
    return found


def source_of_object(cmake, obj):
    """scene/Construction.cpp for core/scene/CMakeFiles/scene.dir/Construction.cpp.o (and
    writers/OptionTable.cpp for the page's own copy,
    CMakeFiles/option_table_page.dir/__/writers/OptionTable.cpp.o)."""
    rel = pathlib.Path(obj).relative_to(cmake)
    parts = list(rel.parts)
    while parts and parts[0] == "core":
        parts = parts[1:]
    dirs = [p for p in parts[:-1] if p not in ("CMakeFiles", "__") and not p.endswith(".dir")]
    source = parts[-1][:-2] if parts[-1].endswith(".o") else parts[-1]
    return "/".join(dirs + [source]) if dirs else "web/" + source


def library_of(member):
    """The system library an archive's member comes from, as a name."""
    archive = pathlib.Path(member.split(":")[0]).name
    for prefix, name in (("libc++abi", "libc++abi"), ("libc++", "libc++"),
                         ("libcompiler_rt", "compiler-rt (the 128-bit long double)"),
                         ("libdlmalloc", "dlmalloc"), ("libemmalloc", "emmalloc"),
                         ("libc", "libc (musl)")):
        if archive.startswith(prefix):
            return name
    return archive


def attribution(cmake):
    """{function name: source file or library}: a name that several of the
    core's files define (an inline function, a template) is counted as
    'inline, in several files'."""
    objects = sorted(pathlib.Path(cmake).rglob("*.o"))
    owners = collections.defaultdict(set)
    for obj, name in defined_symbols(objects):
        owners[name].add(source_of_object(cmake, obj))
    where = {}
    for name, files in owners.items():
        where[name] = files.pop() if len(files) == 1 else "inline, in several files"
    libraries = [SYSROOT_LIBS / a for a in SYSTEM_ARCHIVES if (SYSROOT_LIBS / a).exists()]
    for member, name in defined_symbols(libraries):
        where.setdefault(name, library_of(member))
    return where


def printable_runs(data, shortest=4):
    return [m.group().decode("latin-1") for m in re.finditer(rb"[\x20-\x7e\n]{%d,}" % shortest,
                                                             data)]


def inline_module(script):
    """The WebAssembly inside the page's module script, and the script
    without it: base64, raw or as a deflate stream."""
    m = re.search(r'"(?:data:application/octet-stream;base64,)?([A-Za-z0-9+/]{1000,}={0,2})"',
                  script)
    if not m:
        return None, script
    data = base64.b64decode(m.group(1))
    if data[:4] != b"\0asm":
        for wbits in (-15, 15, 31):
            try:
                data = zlib.decompress(data, wbits)
                break
            except zlib.error:
                continue
    return data, script[:m.start()] + script[m.end():]


def module_lines(build, functions, strings):
    build = pathlib.Path(build)
    cmake = build / "cmake"
    lines = []
    script = (build / "parallelprojektion.js").read_text(encoding="utf-8")
    wasm, glue = inline_module(script)
    linked = cmake / "parallelprojektion.wasm"
    if linked.exists():
        wasm = linked.read_bytes()
    if wasm is None:
        return ["  (no WebAssembly found in parallelprojektion.js)"]
    glue_bytes = glue.encode("utf-8")
    lines.append(f"  parallelprojektion.js without its WebAssembly (emscripten's script): "
                 f"{len(glue_bytes):,} bytes, gzipped {gzipped(glue_bytes):,}")
    lines.append(f"  the WebAssembly: {len(wasm):,} bytes, gzipped {gzipped(wasm):,}, "
                 f"as base64 gzipped {gzipped(base64.b64encode(wasm)):,}")
    module = Wasm(wasm)
    lines.append("  its sections: " + ", ".join(
        f"{SECTION_NAMES.get(k, k)} {n:,}" for k, n in module.sections))
    # The texts in its data: the construction's sentences, the options'
    # help and errors, formats.
    runs = printable_runs(module.data)
    lines.append(f"  its data: {len(module.data):,} bytes, of which {sum(map(len, runs)):,} "
                 f"in {len(runs)} texts of 4 characters or more")
    for text in sorted(runs, key=len, reverse=True)[:strings]:
        lines.append(f"    {len(text):>5}  {json.dumps(text[:90])}")
    symbols = cmake / "parallelprojektion.js.symbols"
    if not symbols.exists():
        lines.append("  (no map of function names: the code is not split by function)")
        return lines
    names = read_symbols(symbols)
    where = attribution(cmake)
    by_file = collections.Counter()
    rows = []
    for k, size in enumerate(module.bodies):
        name = names.get(module.imported + k, f"function {module.imported + k}")
        by_file[where.get(name, "emscripten's own (unattributed)")] += size
        rows.append((size, name))
    total = sum(module.bodies)
    lines.append(f"  its code: {total:,} bytes in {len(module.bodies)} functions; by source "
                 f"file or library (a function inlined counts where it is inlined):")
    for source, size in by_file.most_common():
        lines.append(f"    {size:>8,}  {100 * size / total:5.1f} %  {source}")
    lines.append(f"  the {functions} largest functions:")
    for size, name in sorted(rows, reverse=True)[:functions]:
        source = where.get(name, "?")
        lines.append(f"    {size:>8,}  {name[:110]}  [{source}]")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default="build-web")
    parser.add_argument("--functions", type=int, default=40)
    parser.add_argument("--strings", type=int, default=15)
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    if not (build / "index.html").exists():
        sys.exit(f"web_size: no page in {build} (bash scripts/web.sh builds it)")
    print("The page's files:")
    print("\n".join(size_lines(build)))
    print("The module:")
    print("\n".join(module_lines(build, args.functions, args.strings)))
    print("The scripts:")
    for name in page_files(build):
        if name.endswith(".js") and name != "parallelprojektion.js":
            data = (build / name).read_bytes()
            print(f"  {name}: {len(data):,} bytes, gzipped {gzipped(data):,}")


if __name__ == "__main__":
    main()
