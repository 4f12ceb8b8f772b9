#!/usr/bin/python3
"""The web edition in headless Chromium: time from the start of loading to
the first picture, the redraw time of one slider step (95th percentile over
a full turn and the elevation range, the core's calls, the SVG elements and
the browser's layout of them), the same per move of a drag on the picture
and of two drags of the free pair's point P, the first after loading and
the next (with the core's share of the next: its request and draw of the
same figures), and the page's total size gzipped.

Usage: web_bench.py [BUILD_WEB]   (scripts/bench-web.sh builds it first)
"""
import gzip
import pathlib
import statistics
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web").resolve()
files = ["index.html", "app.js", "style.css", "strings.js", "icon.svg", "parallelprojektion.js"]
raw = sum((build / f).stat().st_size for f in files)
packed = sum(len(gzip.compress((build / f).read_bytes(), 9)) for f in files)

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


ticks_before = cpu_ticks()
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
# A loaded machine may take its time over a few hundred redraws.
driver.set_script_timeout(600)
try:
    loads = []
    for _ in range(7):
        driver.get((build / "index.html").as_uri() + "?azimuth=60&elevation=20")
        for _ in range(400):
            first = driver.execute_script("return window.ppFirstPicture")
            if first is not None:
                break
            time.sleep(0.01)
        loads.append(first)
    # Each step as the keyboard makes it: a key on the slider, the redraw, and
    # a layout of the new picture.
    steps = driver.execute_script("""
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
        return times;""")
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

steps.sort()
p95 = steps[int(0.95 * (len(steps) - 1))]
print(f"load to first picture: median {statistics.median(loads):.0f} ms "
      f"(min {min(loads):.0f}, max {max(loads):.0f}, {len(loads)} loads)")
print(f"redraw per slider step: median {statistics.median(steps):.2f} ms, "
      f"p95 {p95:.2f} ms ({len(steps)} steps)")
core.sort()
print(f"  of which the core's calls: median {statistics.median(core):.2f} ms, "
      f"p95 {core[int(0.95 * (len(core) - 1))]:.2f} ms")
drag.sort()
print(f"redraw per drag move (cube): median {statistics.median(drag):.2f} ms, "
      f"p95 {drag[int(0.95 * (len(drag) - 1))]:.2f} ms ({len(drag)} moves)")
handle_first.sort()
print(f"redraw per drag move (free pair, P at step 8), first drag after loading: "
      f"median {statistics.median(handle_first):.2f} ms, "
      f"p95 {handle_first[int(0.95 * (len(handle_first) - 1))]:.2f} ms ({len(handle_first)} moves)")
handle.sort()
print(f"redraw per drag move (free pair, P at step 8), the next drag: "
      f"median {statistics.median(handle):.2f} ms, "
      f"p95 {handle[int(0.95 * (len(handle) - 1))]:.2f} ms ({len(handle)} moves)")
handle_core.sort()
print(f"  of which the core's request and draw: median {statistics.median(handle_core):.2f} ms, "
      f"p95 {handle_core[int(0.95 * (len(handle_core) - 1))]:.2f} ms")
ticks_after = cpu_ticks()
if ticks_before and ticks_after and ticks_after[0] > ticks_before[0]:
    stolen = (ticks_after[1] - ticks_before[1]) / (ticks_after[0] - ticks_before[0])
    print(f"host's steal meanwhile: {100 * stolen:.1f} % of the processors' time "
          f"(an idle host: about 0)")
print(f"transfer size: {raw / 1024:.0f} KB, gzipped {packed / 1024:.0f} KB ({', '.join(files)})")
