#!/usr/bin/python3
"""The web edition in headless Chromium: time from the start of loading to
the first picture, the redraw time of one slider step (95th percentile over
a full turn and the elevation range, the core's calls, the SVG elements and
the browser's layout of them), the same with a cone and a cylinder at their
last step (the finished solid over its whole construction), the same per move of a drag on the picture
and of two drags of the free pair's point P, the first after loading and
the next (with the core's share of the next: its request and draw of the
same figures), and the size of each of the page's files, as it is and
gzipped (gzip -9, as a school server sends it).

Given several folders (a page before and after a change), it measures them
in turn, round after round, so that the machine's other work falls on each
alike, and prints each one's figures per round.

Usage: web_bench.py [BUILD_WEB ...] [--rounds N]   (scripts/bench-web.sh builds it first)
"""
import argparse
import pathlib
import statistics
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from web_size import size_lines  # noqa: E402

options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1300,1000"):
    options.add_argument(arg)


def cpu_ticks():
    """The machine's processor time so far (Linux): all of it, and what the
    host of a virtual machine took for others (steal), which no quiet run
    on the guest can tell from its own slowness."""
    try:
        fields = [int(v) for v in pathlib.Path("/proc/stat").read_text().split("\n")[0].split()[1:]]
    except (OSError, ValueError):
        return None
    return sum(fields[:8]), fields[7] if len(fields) > 7 else 0


# Each step as the keyboard makes it: a key on the slider, the redraw, and
# a layout of the new picture; a full turn and the elevation range.
SLIDER_STEPS = """
    const times = [];
    const step = (id, key) => {
      const slider = document.getElementById(id);
      const t0 = performance.now();
      slider.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true}));
      document.getElementById('picture').getBoundingClientRect();
      document.getElementById('figure').getBBox();
      times.push(performance.now() - t0);
    };
    step('azimuth', 'Home');
    for (let i = 0; i < 360; ++i) step('azimuth', 'ArrowRight');
    step('elevation', 'Home');
    for (let i = 0; i < 90; ++i) step('elevation', 'ArrowDown');
    return times;"""


def open_page(driver, build, query):
    driver.get((build / "index.html").as_uri() + query)
    for _ in range(400):
        if driver.execute_script("return window.ppReady === true"):
            return
        time.sleep(0.01)


def slider_steps(driver):
    return driver.execute_script(SLIDER_STEPS)


def measure(build):
    """One run of every measurement on the page in build: {name: times}."""
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    # A loaded machine may take its time over a few hundred redraws.
    driver.set_script_timeout(600)
    try:
        loads = []
        for _ in range(20):
            driver.get((build / "index.html").as_uri() + "?azimuth=60&elevation=20")
            for _ in range(400):
                first = driver.execute_script("return window.ppFirstPicture")
                if first is not None:
                    break
                time.sleep(0.01)
            loads.append(first)
        steps = slider_steps(driver)
        # A drag on the picture as the pointer makes it: a move with the button
        # held, the redraw, and a layout of the new picture; a path over the
        # whole picture, as a hand turns the cube.
        drag = driver.execute_script("""
            const picture = document.getElementById('picture');
            const r = picture.getBoundingClientRect();
            const at = (kind, x, y, buttons) => picture.dispatchEvent(new PointerEvent(kind, {
              clientX: r.left + x, clientY: r.top + y, button: 0, buttons, pointerId: 1,
              pointerType: 'mouse', isPrimary: true, bubbles: true}));
            const times = [];
            at('pointerdown', 10, 10, 1);
            // A move that redraws nothing would measure nothing.
            const redrawn = window.ppRedraws;
            for (let i = 0; i < 600; ++i) {
              const x = (7 * i) % r.width, y = r.height / 2 + (r.height / 2 - 1) * Math.sin(i / 40);
              const t0 = performance.now();
              at('pointermove', x, y, 1);
              picture.getBoundingClientRect();
              document.getElementById('figure').getBBox();
              times.push(performance.now() - t0);
            }
            at('pointerup', 0, 0, 0);
            const redraws = window.ppRedraws - redrawn;
            if (redraws < 300) throw new Error(`the drag redrew ${redraws} times of 600`);
            return times;""")
        # The same for a point of the free pair: P dragged round M, the whole
        # construction (step 8) redrawn at every move.
        driver.get((build / "index.html").as_uri() + "?mode=free&p=80,10&q=25,55&step=8")
        for _ in range(400):
            if driver.execute_script("return window.ppReady === true"):
                break
            time.sleep(0.01)
        # Two drags: the first after loading, while the browser still compiles
        # the code a move runs, and the next.
        handle = driver.execute_script("""
            const handle = document.getElementById('handle-p');
            const drag = () => {
              const r = handle.getBoundingClientRect();
              const cx = r.left + r.width / 2, cy = r.top + r.height / 2;
              const at = (kind, x, y, buttons) => handle.dispatchEvent(new PointerEvent(kind, {
                clientX: x, clientY: y, button: 0, buttons, pointerId: 1, pointerType: 'mouse',
                isPrimary: true, bubbles: true}));
              const times = [], figures = [];
              at('pointerdown', cx, cy, 1);
              const redrawn = window.ppRedraws;
              for (let i = 1; i <= 300; ++i) {
                // A circle of 40 to 100 pixels about where P began.
                const radius = 70 + 30 * Math.sin(i / 37), angle = i / 25;
                const t0 = performance.now();
                at('pointermove', cx - 60 + radius * Math.cos(angle), cy + radius * Math.sin(angle), 1);
                document.getElementById('picture').getBoundingClientRect();
                document.getElementById('figure').getBBox();
                times.push(performance.now() - t0);
                figures.push(window.ppWords().join('\\n'));
              }
              at('pointerup', cx, cy, 0);
              const redraws = window.ppRedraws - redrawn;
              if (redraws < 150) throw new Error(`the drag redrew ${redraws} times of 300`);
              return [times, figures];
            };
            const [first] = drag();
            const [times, figures] = drag();
            // The core alone on the figures the drag drew: the request (which
            // fits the frame) and the draw.
            const core = window.ppCore(), coreTimes = [];
            for (const figure of figures) {
              const words = core.allocateUTF8(figure);
              const t0 = performance.now();
              core._pp_request(words);
              core._pp_draw(1);
              coreTimes.push(performance.now() - t0);
              core._free(words);
            }
            return [first, times, coreTimes];""")
        handle_first, handle, handle_core = handle
        # A slider step with a solid at its last step: the finished cone and
        # cylinder over the whole of their construction, on the top face.
        solid_steps = {}
        for solid in ("cone", "cylinder"):
            open_page(driver, build, f"?azimuth=60&elevation=20&construction=top&solid={solid}")
            if driver.execute_script("return window.ppWords().join(' ')").find(solid) < 0:
                raise RuntimeError(f"the page shows no {solid}")
            solid_steps[solid] = slider_steps(driver)
        # The core's share alone, the same views: pure computation, so its
        # spread shows how much the machine's other work adds.
        core = driver.execute_script("""
            const core = window.ppCore();
            const times = [];
            for (let a = 0; a <= 360; ++a) {
              const t0 = performance.now();
              // The figure as argument words, then its calls.
              const words = core.allocateUTF8(`--azimuth\n${a}\n--elevation\n20`);
              core._pp_request(words);
              core._free(words);
              core._pp_draw(1);
              times.push(performance.now() - t0);
            }
            return times;""")
    finally:
        driver.quit()
    return {"load": loads, "steps": steps, "core": core, "cone": solid_steps["cone"],
            "cylinder": solid_steps["cylinder"], "drag": drag,
            "first": handle_first, "handle": handle, "handle_core": handle_core}


# What each line reports, from which times, and how many decimals.
REPORT = [
    ("load to first picture", "load", 0),
    ("redraw per slider step", "steps", 2),
    ("  of which the core's calls", "core", 2),
    ("redraw per slider step, the cone at its last step (14)", "cone", 2),
    ("redraw per slider step, the cylinder at its last step (12)", "cylinder", 2),
    ("redraw per drag move (cube)", "drag", 2),
    ("redraw per drag move (free pair, P at step 8), first drag after loading", "first", 2),
    ("redraw per drag move (free pair, P at step 8), the next drag", "handle", 2),
    ("  of which the core's request and draw", "handle_core", 2),
]


def p95(times):
    times = sorted(times)
    return times[int(0.95 * (len(times) - 1))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("builds", nargs="*", default=["build-web"])
    parser.add_argument("--rounds", type=int, default=1, help="runs of each page, in turn")
    args = parser.parse_args()
    builds = [pathlib.Path(b).resolve() for b in args.builds]
    runs = {b: [] for b in builds}
    ticks_before = cpu_ticks()
    for _ in range(args.rounds):
        for build in builds:
            runs[build].append(measure(build))
    ticks_after = cpu_ticks()
    for build in builds:
        if len(builds) > 1:
            print(f"{build}:")
        for label, key, digits in REPORT:
            medians = ", ".join(f"{statistics.median(r[key]):.{digits}f}" for r in runs[build])
            p95s = ", ".join(f"{p95(r[key]):.{digits}f}" for r in runs[build])
            count = len(runs[build][0][key])
            if key == "load":
                print(f"{label}: median {medians} ms (p95 {p95s}; {count} loads a run)")
            else:
                print(f"{label}: median {medians} ms, p95 {p95s} ms ({count} a run)")
        print("size of the page's files:")
        print("\n".join(size_lines(build)))
    if ticks_before and ticks_after and ticks_after[0] > ticks_before[0]:
        stolen = (ticks_after[1] - ticks_before[1]) / (ticks_after[0] - ticks_before[0])
        print(f"host's steal meanwhile: {100 * stolen:.1f} % of the processors' time "
              f"(an idle host: about 0)")


if __name__ == "__main__":
    main()
