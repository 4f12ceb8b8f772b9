#!/usr/bin/env python3
"""The digests of several thousand exporter and node-entry command lines.

Every option and front end, drawn from a fixed random sequence: single
figures in every format, series, sheets, exercise sets, free pairs and the
refusals. Each line's exit status, standard output, standard error and the
files it writes are hashed (a PDF's creation date set aside). Written to
FILE, or compared with it:

    scripts/output-digests.py record build/bin/parallelprojektion-export build-web refs.txt
    scripts/output-digests.py compare build/bin/parallelprojektion-export build-web refs.txt

A restructuring that keeps every figure keeps every line; compare lists the
lines that differ and exits 1 if any does.
"""

import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

FACES = ["top", "bottom", "x0", "x100", "y0", "y100"]
VIEWS = ["isometric", "dimetric", "front", "side", "top"]
PROJECTIONS = ["orthogonal", "cavalier", "cabinet", "military"]
FORMATS = ["trace", "svg", "pdf", "png"]


def angle(rng, hi):
    r = rng.random()
    if r < 0.5:
        return str(rng.randint(0, hi))
    if r < 0.8:
        return "%.1f" % rng.uniform(0, hi)
    return rng.choice(["0", str(hi), "45", "90", "%.3f" % rng.uniform(0, hi)])


def pair(rng):
    def c():
        return rng.choice([str(rng.randint(-120, 120)), "%.1f" % rng.uniform(-100, 100)])
    return "%s,%s:%s,%s" % (c(), c(), c(), c())


def cross(rng):
    return "%d:%s,%d:%s,%d:%s" % (rng.randint(0, 359), rng.choice(["0.5", "1", "0.7", "2"]),
                                  rng.randint(0, 359), rng.choice(["1", "0.8"]),
                                  rng.randint(60, 120), rng.choice(["1", "0.9"]))


def view_args(rng):
    r = rng.random()
    if r < 0.55:
        return ["--azimuth", angle(rng, 360), "--elevation", angle(rng, 90)]
    if r < 0.7:
        return ["--view", rng.choice(VIEWS)]
    if r < 0.85:
        return ["--projection", rng.choice(PROJECTIONS)]
    return ["--axes", cross(rng)]


def print_args(rng, fmt):
    a = []
    if rng.random() < 0.4:
        a.append("--fit")
        if rng.random() < 0.3:
            a += ["--margin", rng.choice(["0", "8", "40", "5mm", "12.5mm"])]
    if fmt in ("svg", "pdf") and rng.random() < 0.3:
        a += ["--scale", rng.choice(["0.3", "0.5", "1", "1.2", "0.05"])]
    if fmt in ("svg", "pdf") and rng.random() < 0.2:
        a.append("--smooth")
    if fmt == "pdf" and rng.random() < 0.3:
        a += ["--page", rng.choice(["a4", "a5"])]
    if fmt == "png" and rng.random() < 0.2:
        a.append("--antialias")
    if fmt == "png" and rng.random() < 0.15:
        a += ["--pixels-per-unit", rng.choice(["1", "3", "4.5"])]
    if rng.random() < 0.15:
        a += ["--caption", rng.choice(["none", "Hallo Welt", "Aufgabe 3 <&>"])]
    return a


def construction_args(rng):
    a = ["--construction", rng.choice(FACES)]
    if rng.random() < 0.2:
        a.append("--exercise")
        if rng.random() < 0.3:
            a += ["--address", "Sie"]
    elif rng.random() < 0.85:
        a += ["--step", str(rng.randint(1, 8))]
    if rng.random() < 0.3:
        a += ["--turn", rng.choice(["larger", "left", "right"])]
    return a


def language(rng):
    return ["--language", rng.choice(["en", "de"])]


def single(rng):
    fmt = rng.choice(FORMATS)
    a = view_args(rng)
    if rng.random() < 0.3:
        a += ["--hidden", rng.choice(["shown", "dashed", "omitted"])]
    if rng.random() < 0.75:
        a += construction_args(rng)
    a += print_args(rng, fmt) + language(rng) + ["--format", fmt]
    return a


def free(rng):
    fmt = rng.choice(FORMATS)
    a = ["--conjugate", pair(rng)]
    if rng.random() < 0.3:
        a += ["--centre", "%d,%d" % (rng.randint(-50, 50), rng.randint(-50, 50))]
    if rng.random() < 0.2:
        a.append("--exercise")
    elif rng.random() < 0.85:
        a += ["--step", str(rng.randint(1, 8))]
    if rng.random() < 0.3:
        a += ["--turn", rng.choice(["larger", "left", "right"])]
    a += print_args(rng, fmt) + language(rng) + ["--format", fmt]
    return a


def series(rng):
    fmt = rng.choice(["trace", "svg", "png", "pdf", "gif"])
    a0 = rng.randint(0, 355)
    a = ["--azimuth", "%d..%d" % (a0, a0 + rng.randint(0, 3)), "--elevation",
         rng.choice([str(rng.randint(0, 90)), "10..12"])]
    if rng.random() < 0.5:
        a += ["--construction", rng.choice(FACES), "--step", rng.choice(["1..8", "3..5", "7"])]
    if rng.random() < 0.2:
        a = ["--axes", "%d..%d:0.5,0:1,90:1" % (a0, a0 + 2)]
    if rng.random() < 0.15:
        a = ["--conjugate", pair(rng), "--step", "1..8"]
    a += print_args(rng, fmt if fmt != "gif" else "png") + language(rng) + ["--format", fmt]
    if fmt in ("svg", "png"):
        a += ["-o", "out-%d." + fmt]
    return a


def sheet(rng):
    r = rng.random()
    if r < 0.5:
        a = ["--sheet"] + rng.choice([["--azimuth", "0..90", "--elevation", "20"],
                                      ["--view", rng.choice(VIEWS)],
                                      ["--projection", rng.choice(PROJECTIONS)]])
        if rng.random() < 0.6:
            a += ["--construction", rng.choice(FACES), "--step", rng.choice(["1..8", "6", "2..4"])]
            if rng.random() < 0.3:
                a.append("--exercise")
        if rng.random() < 0.2:
            a = ["--sheet", "--conjugate", pair(rng), "--step", "1..8"]
    else:
        a = ["--exercises", str(rng.randint(1, 8)), "--seed", str(rng.randint(1, 50))]
        if rng.random() < 0.3:
            a += ["--projection", rng.choice(["cavalier", "cabinet", "military"])]
        elif rng.random() < 0.2:
            a += ["--conjugate", "random"]
        if rng.random() < 0.3:
            a.append("--vertex-circles")
        if rng.random() < 0.3:
            a += ["--address", "Sie"]
    if rng.random() < 0.4:
        a += ["--per-page", rng.choice(["2", "4", "6"])]
    if rng.random() < 0.3:
        a += ["--page", "a5"]
    if rng.random() < 0.2:
        a += ["--scale", rng.choice(["0.3", "0.5"])]
    return a + language(rng) + ["--format", "pdf"]


def faulty(rng):
    return rng.choice([
        ["--azimuth", "nan"], ["--azimuth", "400"], ["--elevation", "-1"], ["--step", "9"],
        ["--construction", "left"], ["--turn", "up"], ["--scale", "1", "--format", "png"],
        ["--antialias", "--format", "svg"], ["--conjugate", "1,1:1,1"], ["--margin", "x"],
        ["--caption", ""], ["--exercise"], ["--view", "iso"], ["--axes", "1:0,2:0,3:0"],
        ["--conjugate", "80,10:-20,50", "--azimuth", "3"], ["--exercises", "0"],
        ["--sheet", "--format", "svg"], ["--fit", "--margin", "-3"], ["--pixels-per-unit", "17"],
        ["--dpi", "300"], ["--language", "fr"], ["--address", "ihr", "--exercise"],
        ["--construction", "top", "--view", "top", "--exercise"], ["--step", "0..3"],
        ["--projection", "cabinet", "--azimuth", "3"], ["--centre", "1,1"], ["--jobs", "x"],
    ]) + rng.choice([[], ["--format", "trace"], ["--format", "pdf"]])


def node_line(rng):
    a = view_args(rng) if rng.random() < 0.7 else ["--conjugate", pair(rng)]
    if a[0] != "--conjugate" and rng.random() < 0.7:
        a += construction_args(rng)
    elif a[0] == "--conjugate" and rng.random() < 0.6:
        a += ["--step", str(rng.randint(1, 8))]
    if rng.random() < 0.3:
        a += ["--hidden", rng.choice(["dashed", "omitted"])] if a[0] != "--conjugate" else []
    if rng.random() < 0.4:
        a.append("--fit")
    if rng.random() < 0.2:
        a += ["--caption", rng.choice(["none", "Hallo"])]
    if rng.random() < 0.1:
        a += ["--step", "1..8"]
    return a


def command_lines():
    rng = random.Random(20270104)
    lines = []
    for _ in range(1700):
        lines.append(("x", single(rng)))
    for _ in range(700):
        lines.append(("x", free(rng)))
    for _ in range(300):
        lines.append(("x", series(rng)))
    for _ in range(250):
        lines.append(("x", sheet(rng)))
    for _ in range(150):
        lines.append(("x", faulty(rng)))
    for _ in range(700):
        lines.append(("n", node_line(rng) + ["--format", "trace"] * 0))
    return lines


PDF_DATE = re.compile(rb"/CreationDate \(D:[0-9]+Z\)")


def digest(data):
    return hashlib.sha256(PDF_DATE.sub(b"/CreationDate ()", data)).hexdigest()[:20]


def run(exporter, web, kind, args):
    tmp = tempfile.mkdtemp(prefix="digests-")
    try:
        if kind == "n":
            cmd = ["node", "--no-experimental-fetch",
                   os.path.join(web, "parallelprojektion-trace.mjs")] + args
        else:
            cmd = [exporter] + args
            if "-o" not in args and "--format" in args and \
                    args[args.index("--format") + 1] in ("pdf", "png", "gif"):
                cmd += ["-o", "out"]
        env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen", QT_HASH_SEED="0")
        env.pop("LANG", None)
        env.pop("LANGUAGE", None)
        p = subprocess.run(cmd, cwd=tmp, env=env, capture_output=True, timeout=600)
        parts = ["rc=%d" % p.returncode, "out=" + digest(p.stdout), "err=" + digest(p.stderr)]
        for name in sorted(os.listdir(tmp)):
            with open(os.path.join(tmp, name), "rb") as f:
                parts.append("%s=%s" % (name, digest(f.read())))
        return " ".join(parts)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("record", "compare"):
        sys.exit(__doc__)
    mode, exporter, web, path = sys.argv[1], os.path.abspath(sys.argv[2]), \
        os.path.abspath(sys.argv[3]), sys.argv[4]
    lines = command_lines()
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        results = list(pool.map(lambda kl: run(exporter, web, *kl), lines))
    rows = ["%s %s | %s" % (k, " ".join(a), r) for (k, a), r in zip(lines, results)]
    if mode == "record":
        with open(path, "w") as f:
            f.write("\n".join(rows) + "\n")
        print("%d command lines recorded in %s" % (len(rows), path))
        return
    with open(path) as f:
        expected = f.read().splitlines()
    differ = [(e, r) for e, r in zip(expected, rows) if e != r]
    for e, r in differ[:40]:
        print("expected %s\n     got %s" % (e, r))
    print("%d of %d command lines differ" % (len(differ), len(rows)))
    sys.exit(1 if differ or len(expected) != len(rows) else 0)


if __name__ == "__main__":
    main()
