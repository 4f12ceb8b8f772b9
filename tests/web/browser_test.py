#!/usr/bin/python3
"""The web edition's page in Debian's headless Chromium (chromium-driver and
python3-selenium), opened from its folder as file://: the picture's calls
against the desktop exporter's trace after slider keys, a drag, the
construction's steps and the address; the language switch; no console error
and no request to any other host.

The page on a phone, a projector and paper: the laid-out page measured
under Chromium's device metrics, touch on the picture, and a print to PDF
measured in the bitmap poppler-utils' pdftoppm makes of it.

Usage: browser_test.py BUILD_WEB EXPORTER POINTER_POSITIONS
"""
import base64
import contextlib
import functools
import http.server
import json
import os
import math
import pathlib
import subprocess
import sys
import shutil
import tempfile
import threading
import time
import urllib.parse
import unittest
import xml.etree.ElementTree as ET
from re import compile as re_compile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

BUILD_WEB = pathlib.Path(sys.argv[1]).resolve()
EXPORTER = sys.argv[2]
POINTER_POSITIONS = sys.argv[3]
PAGE = (BUILD_WEB / "index.html").as_uri()
DOWNLOADS = tempfile.mkdtemp(prefix="pp-web-downloads-")
# The longest any wait for the page may take, however loaded the machine.
PATIENCE = 60


def wait_until(driver, condition, what):
    """Polls condition(driver) until it is true; a failure naming what if it never is."""
    return WebDriverWait(driver, PATIENCE, poll_frequency=0.05).until(
        condition, f"{what} within {PATIENCE} s")


def downloaded(*paths):
    """Whether Chromium has finished writing these downloads: each is there
    with its bytes, and no partial download is left in the folder."""
    return all(p.exists() and p.stat().st_size > 0 for p in paths) and not any(
        name.endswith(".crdownload") for name in os.listdir(DOWNLOADS))


def wait_ready(driver):
    """Waits until the page has drawn its first picture."""
    wait_until(driver, lambda d: d.execute_script("return window.ppReady === true"),
               "the page drew its first picture")

KINDS = ["moveto", "lineto", "pen", "fill", "text", "style", "width", "textcolor", "textsize",
         "group", "endgroup", "ellipse", "dot"]
STYLES = ["solid", "dash", "dot", "dashdot"]
DEFAULT_STATE = {"azimuth": 60, "elevation": 20, "face": -1, "step": 7, "hidden": 0, "turn": 0,
                 "exercise": False, "projection": "orthogonal", "cross": None, "solid": -1}
TS_FILE = pathlib.Path(__file__).resolve().parents[2] / "translations" / "parallelprojektion_de.ts"


def trace_lines(calls):
    """The page's calls as the exporter's trace lines (without the view line)."""
    lines = []
    for c in calls:
        kind = KINDS[c["kind"]]
        if kind in ("moveto", "lineto"):
            lines.append(f"{kind} {c['x']} {c['y']}")
        elif kind == "fill":
            lines.append(f"fill {c['x']} {c['y']} {c['x2']} {c['y2']}")
        elif kind == "text":
            lines.append(f"text {c['x']} {c['y']} {c['text']}")
        elif kind in ("pen", "textcolor"):
            lines.append(f"{kind} #{c['color']:06X}")
        elif kind == "style":
            lines.append(f"style {STYLES[c['x']]}")
        elif kind in ("width", "textsize"):
            lines.append(f"{kind} {c['x']}")
        elif kind == "group":
            lines.append(f"group {c['text']} {c['title']}")
        elif kind == "dot":
            lines.append(f"dot {c['x']} {c['y']} {c['x2']}")
        elif kind == "ellipse":
            continue  # a hint for exact curves; the trace has its points
        else:
            lines.append("endgroup")
    return lines


def desktop_trace(azimuth, elevation, *options):
    out = subprocess.run([EXPORTER, "--format", "trace", "--azimuth", str(azimuth),
                          "--elevation", str(elevation), *options],
                         check=True, capture_output=True, text=True).stdout
    lines = out.splitlines()
    assert lines[0] == f"view {azimuth} {elevation}", lines[0]
    return lines[1:]


@functools.lru_cache(maxsize=None)
def pointer_positions():
    """The window's slider position for (extent, span, pointer)."""
    table = subprocess.run([POINTER_POSITIONS], check=True, capture_output=True,
                           text=True).stdout.split("\n")
    return {tuple(map(int, line.split()[:3])): int(line.split()[3]) for line in table if line}


def exporter_trace(*words):
    """The desktop exporter's trace for these argument words: its view line
    and its calls."""
    out = subprocess.run([EXPORTER, "--format", "trace", *words], check=True,
                         capture_output=True, text=True).stdout.splitlines()
    return out[0], out[1:]


SHAPE_KEYS = {"rect": ("x", "y", "width", "height", "fill"),
              "text": ("x", "y", "font-size", "fill"),
              "line": ("x1", "y1", "x2", "y2", "stroke", "stroke-dasharray"),
              "polyline": ("points", "stroke", "stroke-dasharray")}


# Where a group moves the text it holds: "translate(x y)".
TRANSLATE = re_compile(r"translate\((\S+) (\S+)\)")


def svg_shapes(elements):
    """(tag, attributes that place and colour it, text) of each shape."""
    shapes = []
    for tag, attributes, text in elements:
        if tag in SHAPE_KEYS:
            shapes.append((tag, tuple(attributes.get(k) for k in SHAPE_KEYS[tag]),
                           text if tag == "text" else None))
    return shapes


def exporter_shapes(*options):
    svg = subprocess.run([EXPORTER, "--format", "svg", *options], check=True,
                         capture_output=True).stdout
    return svg_shapes((e.tag.split("}")[1], dict(e.attrib), e.text)
                      for e in ET.fromstring(svg).iter())


def start_browser(language="en-US"):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1300,1000",
                "--no-first-run", "--disable-background-networking", f"--lang={language}"):
        options.add_argument(arg)
    options.add_experimental_option("prefs", {
        "intl.accept_languages": language,
        "download.default_directory": DOWNLOADS,
        "download.prompt_for_download": False,
    })
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": DOWNLOADS})
    return driver


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def open(self, query=""):
        self.driver.get(PAGE + query)
        try:
            wait_ready(self.driver)
        except Exception:
            self.fail("the page did not draw its first picture: " +
                      self.driver.find_element(By.ID, "message").text)
        self.driver.get_log("performance")  # the load's requests are checked elsewhere

    def state(self):
        return self.driver.execute_script("return Object.assign({}, window.ppState)")

    def picture(self):
        return trace_lines(self.driver.execute_script("return window.ppLastCalls"))

    def shown_shapes(self):
        """The shapes of the picture as the page shows it (its SVG elements),
        a path's subpaths each as the line or polyline it stands for, a text
        where the group that holds it moves it."""
        elements = []
        for tag, attributes, text, place in self.driver.execute_script("""
                return Array.from(document.getElementById('figure').querySelectorAll('*'), e =>
                  [e.tagName, Object.fromEntries(Array.from(e.attributes, a => [a.name, a.value])),
                   e.textContent, e.parentElement.getAttribute('transform')]);"""):
            if tag == "text":
                x, y = TRANSLATE.fullmatch(place).groups()
                elements.append((tag, dict(attributes, x=x, y=y), text))
                continue
            if tag != "path":
                elements.append((tag, attributes, text))
                continue
            self.assertTrue(attributes["d"].startswith("M"), attributes["d"])
            for subpath in attributes["d"][1:].split("M"):
                pen = {k: v for k, v in attributes.items() if k != "d"}
                numbers = subpath.split(" ")
                ends = list(zip(numbers[0::2], numbers[1::2]))
                self.assertEqual(2 * len(ends), len(numbers), subpath)
                if len(ends) == 2:
                    (x1, y1), (x2, y2) = ends
                    elements.append(("line", dict(pen, x1=x1, y1=y1, x2=x2, y2=y2), text))
                else:
                    points = " ".join(f"{x},{y}" for x, y in ends)
                    elements.append(("polyline", dict(pen, points=points), text))
        return svg_shapes(elements)

    def assertConsoleClean(self):
        errors = [e for e in self.driver.get_log("browser") if e["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(errors, [])

    def count_requests(self):
        """From now on counts the figures the page hands the core as words
        (window.ppRequests); a drag hands it numbers instead."""
        self.driver.execute_script("""
            const core = window.ppCore(), request = core._pp_request;
            window.ppRequests = 0;
            core._pp_request = (words) => { ++window.ppRequests; return request(words); };""")

    def requests(self):
        return self.driver.execute_script("return window.ppRequests")

    def wait_for_address(self):
        """Waits until the address has followed the last change."""
        wait_until(self.driver,
                   lambda d: d.execute_script("return window.ppAddressPending === false"),
                   "the address followed the last change")

    def query(self):
        """The address's parameters, once it has followed the last change."""
        self.wait_for_address()
        return dict(p.split("=", 1) for p in
                    self.driver.execute_script("return location.search").lstrip("?").split("&")
                    if p)

    # --- Loading -----------------------------------------------------------
    def test_loads_from_file_without_errors_or_other_hosts(self):
        self.driver.get_log("performance")
        self.driver.get_log("browser")
        self.open()
        self.assertConsoleClean()
        self.driver.get(PAGE)  # once more with the request log kept
        wait_ready(self.driver)
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        self.assertTrue(any(u.endswith("/index.html") for u in urls), urls)
        others = [u for u in urls if not u.startswith(("file://", "data:", "blob:"))]
        self.assertEqual(others, [])
        self.assertConsoleClean()
        # The window's first picture, call for call.
        self.assertEqual(self.picture(), desktop_trace(60, 20))
        self.assertEqual(self.driver.execute_script(
            "return document.getElementById('picture').getAttribute('viewBox')"), "0 0 673 561")

    def test_works_from_a_plain_web_server(self):
        class QuietHandler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        handler = functools.partial(QuietHandler, directory=str(BUILD_WEB))
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        origin = f"http://127.0.0.1:{server.server_address[1]}"
        try:
            self.driver.get_log("browser")
            self.driver.get_log("performance")
            self.driver.get(origin + "/index.html?azimuth=135&elevation=90&lang=de")
            wait_ready(self.driver)
            self.assertEqual(self.picture(), desktop_trace(135, 90))
            urls = [json.loads(e["message"])["message"]["params"]["request"]["url"]
                    for e in self.driver.get_log("performance")
                    if json.loads(e["message"])["message"]["method"] == "Network.requestWillBeSent"]
            self.assertEqual([u for u in urls if not u.startswith((origin + "/", "data:", "blob:"))],
                             [])
            self.assertConsoleClean()
        finally:
            server.shutdown()
            server.server_close()

    # --- Sliders ------------------------------------------------------------
    def test_slider_keys_step_like_the_window(self):
        self.open("?azimuth=60&elevation=20")
        azimuth = self.driver.find_element(By.ID, "azimuth")
        elevation = self.driver.find_element(By.ID, "elevation")
        # Real range inputs with names and spoken values.
        for slider, name in ((azimuth, "Azimuth"), (elevation, "Elevation")):
            self.assertEqual(slider.get_attribute("type"), "range")
            label = self.driver.find_element(By.CSS_SELECTOR, f"label[for={slider.get_attribute('id')}]")
            self.assertEqual(label.get_attribute("textContent"), name)
        self.assertEqual(azimuth.get_attribute("aria-valuetext"), "Azimuth: 60°")
        self.assertEqual(elevation.get_attribute("aria-valuetext"), "Elevation: 20°")
        self.assertEqual((elevation.get_attribute("min"), elevation.get_attribute("max"),
                          elevation.get_attribute("value")), ("0", "90", "70"))
        # Tab goes from the azimuth slider to the elevation slider, as in the window.
        self.driver.execute_script("arguments[0].focus()", azimuth)
        azimuth.send_keys(Keys.TAB)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "elevation")

        cases = [  # slider, key, azimuth, elevation afterwards
            (azimuth, Keys.ARROW_RIGHT, 61, 20), (azimuth, Keys.ARROW_UP, 60, 20),
            (azimuth, Keys.PAGE_DOWN, 62, 20), (azimuth, Keys.PAGE_UP, 60, 20),
            (elevation, Keys.ARROW_DOWN, 60, 19), (elevation, Keys.ARROW_LEFT, 60, 20),
            (elevation, Keys.PAGE_UP, 60, 22), (elevation, Keys.HOME, 60, 90),
            (elevation, Keys.END, 60, 0), (azimuth, Keys.END, 360, 0),
            (azimuth, Keys.ARROW_RIGHT, 360, 0), (azimuth, Keys.HOME, 0, 0),
        ]
        for slider, key, a, e in cases:
            self.driver.execute_script("arguments[0].focus()", slider)
            slider.send_keys(key)
            self.assertEqual((self.state()["azimuth"], self.state()["elevation"]), (a, e), key)
        self.assertEqual(azimuth.get_attribute("aria-valuetext"), "Azimuth: 0°")
        self.assertEqual(elevation.get_attribute("aria-valuetext"), "Elevation: 0°")
        self.assertEqual(self.picture(), desktop_trace(0, 0))
        self.assertEqual(self.shown_shapes(),
                         exporter_shapes("--azimuth", "0", "--elevation", "0"))
        # One step from the start, picture against the desktop's.
        self.open("?azimuth=60&elevation=20")
        azimuth = self.driver.find_element(By.ID, "azimuth")
        self.driver.execute_script("arguments[0].focus()", azimuth)
        azimuth.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.picture(), desktop_trace(61, 20))
        self.assertConsoleClean()

    # --- The pointer --------------------------------------------------------
    def mouse(self, kind, x, y, buttons=1):
        """A mouse event at pixel (x, y) of the picture (its centre)."""
        r = self.driver.execute_script(
            "const r = document.getElementById('picture').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height]")
        self.assertEqual(r[2:], [673, 561])
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": r[0] + x + 0.5, "y": r[1] + y + 0.5,
            "button": "left" if buttons or kind == "mouseReleased" else "none",
            "buttons": buttons, "clickCount": 1 if kind != "mouseMoved" else 0})

    def test_press_and_drag_set_the_windows_angles(self):
        table = subprocess.run([POINTER_POSITIONS], check=True, capture_output=True,
                               text=True).stdout.split("\n")
        position = {}
        for line in table:
            if line:
                extent, span, pointer, value = map(int, line.split())
                position[(extent, span, pointer)] = value
        self.open()
        # The page's mapping for every column and row (and beyond, and the
        # exact halves of other sizes) equals the window's.
        rows = [[e, s, p] for (e, s, p) in position]
        page = self.driver.execute_script(
            "const core = window.ppCore();"
            "return arguments[0].map(([e, s, p]) => core._pp_slider_from_pointer(p, e, s));", rows)
        mismatches = [(tuple(r), v) for r, v in zip(rows, page) if position[tuple(r)] != v]
        self.assertEqual(mismatches, [])
        self.assertEqual(position[(144, 360, 19)], 47)

        def expected(x, y):
            clamp = lambda v, hi: min(hi, max(0, v))
            return (clamp(position[(673, 360, x)], 360), 90 - clamp(position[(561, 90, y)], 90))

        self.count_requests()
        self.mouse("mousePressed", 336, 280)
        self.assertEqual((self.state()["azimuth"], self.state()["elevation"]), expected(336, 280))
        for x, y in ((337, 281), (500, 40), (20, 555), (672, 0)):
            self.mouse("mouseMoved", x, y)
            self.assertEqual((self.state()["azimuth"], self.state()["elevation"]), expected(x, y))
        a, e = expected(672, 0)
        self.assertEqual(self.picture(), desktop_trace(a, e))
        # The drag handed the core the angles, no words: its figure is the
        # same.
        self.assertEqual(self.requests(), 0)
        # A long drag: every move redraws, and the browser has nothing to
        # complain about (no throttled address changes).
        for i in range(200):
            self.mouse("mouseMoved", (7 * i) % 673, (5 * i) % 561)
        self.assertEqual((self.state()["azimuth"], self.state()["elevation"]),
                         expected((7 * 199) % 673, (5 * 199) % 561))
        self.assertConsoleClean()
        # Beyond the picture the drag goes on, clamped to the ends.
        self.mouse("mouseMoved", -5, 600)
        self.assertEqual((self.state()["azimuth"], self.state()["elevation"]), (0, 0))
        self.mouse("mouseReleased", -5, 600, buttons=0)
        # A move without a button steers nothing.
        self.mouse("mouseMoved", 300, 300, buttons=0)
        self.assertEqual((self.state()["azimuth"], self.state()["elevation"]), (0, 0))
        self.assertEqual(self.picture(), desktop_trace(0, 0))
        self.assertConsoleClean()

    # --- The construction ---------------------------------------------------
    def test_construction_steps(self):
        self.open("?azimuth=30&elevation=45&lang=en")
        Select(self.driver.find_element(By.ID, "face")).select_by_value("1")  # x100
        self.assertEqual(self.picture(), desktop_trace(30, 45, "--construction", "x100"))
        steps = self.driver.find_elements(By.CSS_SELECTOR, "#steps button")
        self.assertEqual(len(steps), 8)
        self.assertIn("Turn through 90°: MP is turned", steps[1].text)
        self.assertIn("runs through the four vertices", steps[6].text)
        self.assertTrue(steps[7].text.startswith("8. The circles of curvature at the vertices\n"
                                                 "Circles of curvature: the perpendicular"),
                        steps[7].text)
        steps[2].click()
        self.assertEqual(self.picture(),
                         desktop_trace(30, 45, "--construction", "x100", "--step", "3"))
        self.assertEqual(steps[2].get_attribute("aria-current"), "step")
        self.driver.find_element(By.ID, "next").click()
        self.assertEqual(self.state()["step"], 4)
        self.assertEqual(self.picture(),
                         desktop_trace(30, 45, "--construction", "x100", "--step", "4"))
        self.driver.find_element(By.ID, "first").click()
        self.assertTrue(self.driver.find_element(By.ID, "previous").get_property("disabled"))
        # The window's keys: +, -, C for the next face, H for dashed hidden lines.
        body = self.driver.find_element(By.TAG_NAME, "body")
        body.send_keys("+")
        body.send_keys("+")
        body.send_keys("-")
        body.send_keys("c")
        body.send_keys("h")
        self.assertEqual((self.state()["face"], self.state()["step"], self.state()["hidden"]),
                         (2, 2, 1))
        self.assertEqual(self.picture(), desktop_trace(30, 45, "--construction", "y100",
                                                       "--step", "2", "--hidden", "dashed"))
        # The SVG elements shown are the exporter's SVG shapes (its visible
        # lines are 2 pixels wide where hidden ones are dashed; the page's 1).
        self.assertEqual(self.shown_shapes(), exporter_shapes(
            "--azimuth", "30", "--elevation", "45", "--construction", "y100", "--step", "2",
            "--hidden", "dashed"))
        body.send_keys(Keys.ESCAPE)
        self.assertEqual(self.state()["face"], -1)
        self.assertEqual(self.shown_shapes(),
                         exporter_shapes("--azimuth", "30", "--elevation", "45", "--hidden",
                                         "dashed"))
        # Standard views: the sliders take the nearest whole degrees.
        self.driver.find_element(By.CSS_SELECTOR, "#views button[data-view=isometric]").click()
        self.assertEqual((self.state()["azimuth"], self.state()["elevation"]), (45, 35))
        self.assertTrue(self.driver.find_element(By.ID, "view-name").text.startswith("≈ isometric"))
        self.driver.find_element(By.CSS_SELECTOR, "#views button[data-view=top]").click()
        self.assertEqual((self.state()["azimuth"], self.state()["elevation"]), (0, 90))
        self.assertTrue(self.driver.find_element(By.ID, "view-name").text.startswith("top view"))
        self.assertConsoleClean()

    # --- Language -----------------------------------------------------------
    def test_core_step_table_in_the_figures_language(self):
        # A core of its own, loaded with every language's texts as the page
        # loads them: its step table follows the language of the figure
        # asked for, a free pair's with its own sentences.
        self.open("?lang=en")
        tables = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            createParallelprojektion().then((core) => {
              const call = (f, ...texts) => {
                const pointers = texts.map((t) => core.allocateUTF8(t));
                const result = f(...pointers);
                pointers.forEach((p) => core._free(p));
                return result;
              };
              for (const [language, contexts] of Object.entries(window.PP_TEXTS))
                for (const [context, table] of Object.entries(contexts))
                  for (const [english, translated] of Object.entries(table))
                    call(core._pp_add_text, language, context, english, translated);
              const tables = [];
              for (const words of ["--language\\nen", "--language\\nde",
                                   "--conjugate\\n80,10:-20,50\\n--language\\nde"])
                tables.push([core.UTF8ToString(call(core._pp_request, words)),
                             JSON.parse(core.UTF8ToString(core._pp_step_table()))]);
              done(tables);
            });""")
        german = {m.findtext("source"): m.findtext("translation")
                  for c in ET.parse(TS_FILE).getroot().iter("context")
                  if c.findtext("name") == "Construction" for m in c.iter("message")}
        (error_en, english), (error_de, deutsch), (error_free, free) = tables
        self.assertEqual((error_en, error_de, error_free), ("", "", ""))
        self.assertEqual([s["id"] for s in english], list(range(1, 9)))
        self.assertEqual(english[6]["title"], "The ellipse")
        self.assertTrue(english[1]["sentence"].startswith("Turn through 90°: MP is turned"))
        for e, d, f in zip(english, deutsch, free):
            self.assertEqual(d["title"], german[e["title"]])
            self.assertEqual(d["sentence"], german[e["sentence"]])
            self.assertEqual(f["title"], d["title"])
        self.assertEqual(free[0]["sentence"], german[
            "Conjugate semi-diameters: MP and MQ are given; the tangent at the end of each is "
            "parallel to the other."])
        self.assertEqual(free[1]["sentence"], deutsch[1]["sentence"])
        self.assertConsoleClean()

    def test_language_switch(self):
        self.open("?construction=top&step=2")
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "en")
        Select(self.driver.find_element(By.ID, "language")).select_by_value("de")
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "de")
        self.assertEqual(self.query()["lang"], "de")
        steps = self.driver.find_elements(By.CSS_SELECTOR, "#steps button")
        self.assertTrue(steps[0].text.startswith("1. Konjugierte Halbmesser MP und MQ"), steps[0].text)
        self.assertIn("Drehung um 90°: MP um M um 90° in die Lage MP* drehen", steps[1].text)
        self.assertEqual(self.driver.find_element(By.ID, "protocol-title").text,
                         "Konstruktionsprotokoll")
        self.assertEqual(self.driver.find_element(By.ID, "azimuth").get_attribute("aria-valuetext"),
                         "Azimut: 60°")
        # The construction's own texts and names come from the core in
        # German, as the desktop exporter writes them.
        groups = [l for l in self.picture() if l.startswith("group ")]
        self.assertEqual(groups, ["group step-1 Konjugierte Halbmesser MP und MQ",
                                  "group step-2 MP um M um 90° in die Lage MP* drehen"])
        self.assertEqual(self.picture(), desktop_trace(60, 20, "--construction", "top", "--step",
                                                       "2", "--language", "de"))
        Select(self.driver.find_element(By.ID, "language")).select_by_value("en")
        self.assertEqual(self.picture(),
                         desktop_trace(60, 20, "--construction", "top", "--step", "2"))
        self.assertConsoleClean()

    def test_browser_language_chooses_german(self):
        driver = start_browser("de-DE")
        try:
            driver.get(PAGE)
            wait_ready(driver)
            self.assertEqual(driver.execute_script("return document.documentElement.lang"), "de")
            self.assertEqual(driver.find_element(By.ID, "protocol-title").text,
                             "Konstruktionsprotokoll")
        finally:
            driver.quit()

    # --- The address --------------------------------------------------------
    def test_address_round_trip(self):
        query = "?azimuth=30&elevation=45&construction=top&step=5&hidden=dashed&lang=en"
        self.open(query)
        self.assertEqual(self.state(), dict(DEFAULT_STATE, azimuth=30, elevation=45, face=0, step=5,
                                            hidden=1))
        self.assertEqual(self.picture(), desktop_trace(30, 45, "--construction", "top",
                                                       "--step", "5", "--hidden", "dashed"))
        self.assertFalse(self.driver.find_element(By.ID, "message").is_displayed())
        self.wait_for_address()
        self.assertEqual(self.driver.execute_script("return location.search"), query)
        # A change goes into the address, and the address brings it back.
        slider = self.driver.find_element(By.ID, "elevation")
        self.driver.execute_script("arguments[0].focus()", slider)
        slider.send_keys(Keys.ARROW_UP)
        self.assertEqual(self.query()["elevation"], "46")
        self.open("?" + "&".join(f"{k}={v}" for k, v in self.query().items()))
        self.assertEqual(self.state(), dict(DEFAULT_STATE, azimuth=30, elevation=46, face=0, step=5,
                                            hidden=1))
        self.assertConsoleClean()

    def test_bad_address_parameters_are_named(self):
        self.open("?azimuth=abc&elevation=91&construction=side&step=0&hidden=x&zoom=2&lang=en")
        message = self.driver.find_element(By.ID, "message")
        self.assertTrue(message.is_displayed())
        text = message.text
        self.assertNotIn("\n", text)
        for name in ("azimuth", "elevation", "construction", "step", "hidden", "zoom"):
            self.assertIn(f"Address parameter '{name}': ", text)
        self.assertIn("'abc' is not a number from 0 to 360 (using 60)", text)
        self.assertIn("'0' is not a step from 1 to 8 (using 7)", text)
        # The page works on with the defaults.
        self.assertEqual(self.state(), DEFAULT_STATE)
        self.assertEqual(self.picture(), desktop_trace(60, 20))
        self.assertConsoleClean()

    # --- Everything the protocol window offers, against the desktop ----------
    # The address, the argument words the page hands its core (the
    # exporter's own), and an option that changes the figure from the one
    # without it.
    OPTIONS = [
        ("azimuth=30.5&elevation=20.25&construction=top&step=8&lang=en",
         ["--azimuth", "30.5", "--elevation", "20.25", "--construction", "top", "--step", "8"],
         ("--step", "8")),
        ("azimuth=30&elevation=45&construction=x100&step=7&turn=left&lang=en",
         ["--azimuth", "30", "--elevation", "45", "--construction", "x100", "--step", "7",
          "--turn", "left"], ("--turn", "left")),
        ("azimuth=120&elevation=35&construction=y0&step=7&turn=right&exercise=1&lang=en",
         ["--azimuth", "120", "--elevation", "35", "--construction", "y0", "--exercise",
          "--turn", "right"], ("--exercise",)),
        ("azimuth=60&elevation=20&projection=cabinet&construction=top&step=8&lang=en",
         ["--projection", "cabinet", "--construction", "top", "--step", "8"],
         ("--projection", "cabinet")),
        ("azimuth=60&elevation=20&projection=military&hidden=dashed&lang=en",
         ["--projection", "military", "--hidden", "dashed"], ("--projection", "military")),
        ("azimuth=60&elevation=20&projection=cavalier&construction=top&step=7&exercise=1&lang=de",
         ["--projection", "cavalier", "--construction", "top", "--exercise"],
         ("--projection", "cavalier")),
        ("azimuth=60&elevation=20&axes=210:0.7,0:1,90:1.2&construction=x100&step=5&lang=de",
         ["--axes", "210:0.7,0:1,90:1.2", "--construction", "x100", "--step", "5"],
         ("--axes", "210:0.7,0:1,90:1.2")),
        ("azimuth=120&elevation=35&construction=x100&solid=cone&step=11&lang=de",
         ["--azimuth", "120", "--elevation", "35", "--construction", "x100", "--solid", "cone",
          "--step", "11"], ("--solid", "cone", "--step", "11")),
        ("azimuth=10&elevation=10&projection=cabinet&construction=y0&solid=cylinder&step=12"
         "&hidden=dashed&lang=en",
         ["--projection", "cabinet", "--hidden", "dashed", "--construction", "y0", "--solid",
          "cylinder", "--step", "12"], ("--solid", "cylinder", "--step", "12")),
    ]

    def test_every_option_draws_the_desktops_calls_and_round_trips(self):
        for query, words, option in self.OPTIONS:
            with self.subTest(query=query):
                lang = dict(p.split("=") for p in query.split("&"))["lang"]
                words = words + ["--language", lang]
                self.open("?" + query)
                self.assertFalse(self.driver.find_element(By.ID, "message").is_displayed())
                self.assertEqual(self.driver.execute_script("return window.ppWords()"), words)
                view, calls = exporter_trace(*words)
                self.assertEqual(self.picture(), calls)
                self.assertEqual(self.shown_shapes(), exporter_shapes(*words))
                # The option shows: without it the desktop draws otherwise.
                without = [w for w in words if w not in option]
                if option[0] in ("--projection", "--axes"):
                    without = ["--azimuth", "60", "--elevation", "20"] + without
                self.assertNotEqual(exporter_trace(*without)[1], calls)
                # The address stays as given, and brings the same page back.
                state = self.state()
                time.sleep(0.4)
                self.assertEqual(self.driver.execute_script("return location.search"),
                                 "?" + query)
                self.open(self.driver.execute_script("return location.search"))
                self.assertEqual(self.state(), state)
                self.assertConsoleClean()

    def test_solid_choice_and_its_steps(self):
        self.open("?azimuth=120&elevation=35&lang=de")
        solid = Select(self.driver.find_element(By.ID, "solid"))
        self.assertEqual([o.text for o in solid.options], ["keiner", "Zylinder", "Kegel"])
        words = lambda *more: ["--azimuth", "120", "--elevation", "35", *more, "--language", "de"]

        def shows(*more):
            """The page draws the exporter's calls and SVG shapes for these words."""
            self.assertEqual(self.driver.execute_script("return window.ppWords()"), words(*more))
            self.assertEqual(self.picture(), exporter_trace(*words(*more))[1])
            self.assertEqual(self.shown_shapes(), exporter_shapes(*words(*more)))

        def steps():
            return self.driver.find_elements(By.CSS_SELECTOR, "#steps button")

        # The cone, on the face chosen last (top at first): finished, its
        # steps after the base's with their German titles.
        solid.select_by_value("1")
        self.assertEqual((self.state()["face"], self.state()["solid"], self.state()["step"]),
                         (0, 1, 14))
        shows("--construction", "top", "--solid", "cone", "--step", "14")
        self.assertEqual(self.picture(), exporter_trace(*words("--construction", "top", "--solid",
                                                                "cone"))[1])
        self.assertEqual(len(steps()), 14)
        self.assertTrue(steps()[8].text.startswith("9. Achse und Spitze\n"
                                                   "Zeichne die Achse MS bis zur Spitze S."),
                        steps()[8].text)
        self.assertFalse(self.driver.find_element(By.ID, "exercise").get_property("disabled"))
        self.assertTrue(self.driver.find_element(By.ID, "next").get_property("disabled"))
        self.assertEqual((self.query()["solid"], self.query()["step"]), ("cone", "14"))
        # Its steps from the list, the buttons and the keys.
        Select(self.driver.find_element(By.ID, "face")).select_by_value("1")  # x100
        steps()[9].click()
        shows("--construction", "x100", "--solid", "cone", "--step", "10")
        self.assertEqual(steps()[9].get_attribute("aria-current"), "step")
        self.driver.find_element(By.ID, "next").click()
        body = self.driver.find_element(By.TAG_NAME, "body")
        body.send_keys("+")
        shows("--construction", "x100", "--solid", "cone", "--step", "12")
        self.driver.find_element(By.ID, "last").click()
        body.send_keys("+")
        self.assertEqual(self.state()["step"], 14)
        # The cylinder: finished at step 12; none: the base's eight steps.
        solid.select_by_value("0")
        shows("--construction", "x100", "--solid", "cylinder", "--step", "12")
        self.assertEqual(len(steps()), 12)
        self.driver.find_element(By.ID, "previous").click()
        shows("--construction", "x100", "--solid", "cylinder", "--step", "11")
        solid.select_by_value("-1")
        shows("--construction", "x100", "--step", "8")
        self.assertEqual(len(steps()), 8)
        self.assertFalse(self.driver.find_element(By.ID, "exercise").get_property("disabled"))
        self.assertNotIn("solid", self.query())
        # The cone's task, the exporter's exercise of the same solid; a solid
        # chosen under a task keeps it.
        solid.select_by_value("1")
        self.driver.find_element(By.ID, "exercise").click()
        shows("--construction", "x100", "--solid", "cone", "--exercise")
        self.assertEqual(self.query()["exercise"], "1")
        solid.select_by_value("0")
        shows("--construction", "x100", "--solid", "cylinder", "--exercise")
        self.driver.find_element(By.ID, "exercise").click()
        solid.select_by_value("1")
        self.assertEqual((self.state()["exercise"], self.state()["step"]), (False, 14))
        # The free pair has no solid and the base's steps; back on the cube
        # the solid is there again.
        self.driver.find_element(By.ID, "mode-free").click()
        self.assertEqual(len(steps()), 8)
        self.assertEqual(self.state()["step"], 8)
        self.assertNotIn("--solid", self.driver.execute_script("return window.ppWords()"))
        self.assertFalse(self.driver.find_element(By.ID, "solid").is_displayed())
        self.driver.find_element(By.ID, "mode-cube").click()
        self.assertEqual(len(steps()), 14)
        shows("--construction", "x100", "--solid", "cone", "--step", "8")
        # The English page names the solids in English.
        Select(self.driver.find_element(By.ID, "language")).select_by_value("en")
        self.assertEqual([o.text for o in solid.options], ["none", "cylinder", "cone"])
        self.assertTrue(steps()[10].text.startswith("11. Tangents from S̄ to the circle\n"),
                        steps()[10].text)
        self.assertConsoleClean()

    def test_solid_address_refused_in_one_line(self):
        cases = [
            ("solid=pyramid&construction=top", "'pyramid' is not one of none, cylinder, cone "
             "(using none)", {"face": 0}),
            ("mode=free&solid=cone", "not with 'mode=free', ignored", {}),
            ("construction=top&solid=cone&exercise=1", None,
             {"face": 0, "solid": 1, "exercise": True}),
            ("solid=cylinder&step=14", "'14' is not a step from 1 to 12 (using 12)",
             {"face": 0, "solid": 0, "step": 12}),
            ("solid=cone", None, {"face": 0, "solid": 1, "step": 14}),
            ("construction=bottom&solid=none&step=3", None, {"face": 3, "step": 3}),
        ]
        for query, text, state in cases:
            with self.subTest(query=query):
                self.open(f"?{query}&lang=en")
                message = self.driver.find_element(By.ID, "message")
                if text is None:
                    self.assertFalse(message.is_displayed(), message.text)
                else:
                    self.assertEqual(message.text, f"Address parameter 'solid': {text}"
                                     if "step" not in text else
                                     f"Address parameter 'step': {text}")
                got = self.state()
                for key, value in state.items():
                    self.assertEqual(got[key], value, key)
                if "mode=free" in query:
                    self.assertTrue(self.driver.execute_script("return window.ppFree.on"))
                    self.assertEqual(got["solid"], -1)
        self.assertConsoleClean()

    def test_projection_box_and_the_sliders_on_a_cross(self):
        self.open("?lang=en")
        projection = Select(self.driver.find_element(By.ID, "projection"))
        self.assertEqual([o.text for o in projection.options],
                         ["orthogonal (azimuth and elevation)", "cavalier (x 225°, 1)",
                          "cabinet (x 225°, ½)", "military (x 225°, y 315°)", "free axis cross"])
        field = lambda name: self.driver.find_element(By.ID, name)
        # The fields show the orthogonal view's axis images, closed.
        self.assertTrue(field("angle-x").get_property("disabled"))
        projection.select_by_value("cabinet")
        self.assertEqual(self.picture(), exporter_trace("--projection", "cabinet",
                                                        "--language", "en")[1])
        self.assertEqual((field("angle-x").get_property("value"),
                          field("ratio-x").get_property("value")), ("225", "0.5"))
        self.assertEqual(self.query()["projection"], "cabinet")
        # The sliders steer the receding x axis: its angle, its ratio.
        azimuth = field("azimuth")
        elevation = field("elevation")
        self.assertEqual(azimuth.get_attribute("aria-valuetext"), "x axis: 225°")
        self.assertEqual(elevation.get_attribute("aria-valuetext"), "Ratio: 0.5")
        language = Select(field("language"))
        language.select_by_value("de")
        self.assertEqual(elevation.get_attribute("aria-valuetext"), "Verkürzung: 0,5")
        language.select_by_value("en")
        self.driver.execute_script("arguments[0].focus()", azimuth)
        azimuth.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.state()["projection"], "free")
        self.assertEqual(self.state()["cross"], [226, 0.5, 0, 1, 90, 1])
        self.assertEqual(self.picture(), exporter_trace("--axes", "226:0.5,0:1,90:1",
                                                        "--language", "en")[1])
        self.assertEqual(self.query()["axes"], "226:0.5,0:1,90:1")
        self.driver.execute_script("arguments[0].focus()", elevation)
        elevation.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(self.state()["cross"][:2], [226, 44 / 90])
        # Its lowest position keeps the ratio above 0, as the window's does:
        # half a step.
        elevation.send_keys(Keys.END)
        elevation.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(self.state()["cross"][:2], [226, 0.005])
        self.assertEqual(elevation.get_attribute("value"), "90")
        elevation.send_keys(Keys.ARROW_UP)
        self.assertEqual(self.state()["cross"][:2], [226, 1 / 90])
        self.assertEqual(self.picture(), exporter_trace(
            "--axes", self.query()["axes"], "--language", "en")[1])
        # A free cross from the fields; one that is no view is refused.
        ratio_y = field("ratio-y")
        ratio_y.clear()
        ratio_y.send_keys("0")
        before = self.picture()
        field("apply-cross").click()
        self.assertEqual(field("cross-message").text,
                         "Refused: the ratio of the y axis must be above 0.")
        self.assertEqual(self.picture(), before)
        ratio_y.clear()
        ratio_y.send_keys("0.75")
        field("apply-cross").click()
        self.assertEqual(field("cross-message").text, "")
        # The x axis as its field holds it, in thousandths, as the window's.
        self.assertEqual(self.state()["cross"], [226, 0.011, 0, 0.75, 90, 1])
        # The fields hold what the window's hold: -360 to 360 in hundredths.
        angle_z = field("angle-z")
        angle_z.clear()
        angle_z.send_keys("1000.456")
        field("apply-cross").click()
        self.assertEqual(self.state()["cross"], [226, 0.011, 0, 0.75, 360, 1])
        self.assertEqual(self.picture(), exporter_trace(
            "--axes", self.query()["axes"], "--language", "en")[1])
        # The pointer steers the same: a press at the bottom gives the
        # lowest ratio, above 0.
        position = pointer_positions()
        self.mouse("mousePressed", 100, 560)
        self.mouse("mouseReleased", 100, 560, buttons=0)
        self.assertEqual(position[(561, 90, 560)], 90)
        self.assertEqual(self.state()["cross"][:2], [position[(673, 360, 100)], 0.005])
        self.assertEqual(self.picture(), exporter_trace(
            "--axes", self.query()["axes"], "--language", "en")[1])
        # Back to orthogonal: the angles as they were.
        projection.select_by_value("orthogonal")
        self.assertEqual(self.state(), DEFAULT_STATE)
        self.assertEqual(self.picture(), desktop_trace(60, 20))
        self.assertEqual((azimuth.get_attribute("value"), elevation.get_attribute("value")),
                         ("60", "70"))
        # Free from an orthogonal view starts from its own axis images.
        projection.select_by_value("free")
        cross = self.state()["cross"]
        self.assertEqual(self.picture(), exporter_trace(
            "--axes", self.query()["axes"], "--language", "en")[1])
        self.assertEqual(self.query()["axes"], ",".join(
            f"{cross[i]:g}:{cross[i + 1]:g}" for i in (0, 2, 4)))
        # A standard view is orthogonal.
        self.driver.find_element(By.CSS_SELECTOR, "#views button[data-view=front]").click()
        self.assertEqual((self.state()["projection"], self.state()["cross"]), ("orthogonal", None))
        self.assertConsoleClean()

    def test_quarter_turn_and_exercise_controls(self):
        self.open("?azimuth=30&elevation=45&lang=en")
        Select(self.driver.find_element(By.ID, "turn")).select_by_value("1")
        self.assertEqual(self.state()["face"], -1)
        exercise = self.driver.find_element(By.ID, "exercise")
        exercise.click()
        # The exercise shows the task of the face chosen last (top at first);
        # it has no steps.
        self.assertEqual((self.state()["face"], self.state()["exercise"]), (0, True))
        self.assertEqual(self.picture(), exporter_trace(
            "--azimuth", "30", "--elevation", "45", "--construction", "top", "--exercise",
            "--turn", "left", "--language", "en")[1])
        self.assertTrue(all(b.get_property("disabled") for b in
                            self.driver.find_elements(By.CSS_SELECTOR, "#steps button")))
        self.assertTrue(self.driver.find_element(By.ID, "next").get_property("disabled"))
        self.assertEqual(self.query()["exercise"], "1")
        exercise.click()
        self.driver.find_element(By.ID, "last").click()
        self.assertEqual(self.state()["step"], 8)
        self.assertEqual(self.picture(), exporter_trace(
            "--azimuth", "30", "--elevation", "45", "--construction", "top", "--step", "8",
            "--turn", "left", "--language", "en")[1])
        self.assertConsoleClean()

    def test_repeated_unknown_and_control_characters_in_the_address(self):
        # A repeated parameter: the last value counts, and the page says so.
        self.open("?azimuth=1e400&azimuth=30&lang=de&lang=en")
        self.assertEqual((self.state()["azimuth"], self.driver.execute_script(
            "return document.documentElement.lang")), (30, "en"))
        text = self.driver.find_element(By.ID, "message").text
        self.assertIn("Address parameter 'azimuth': given 2 times; the last value counts: '30'",
                      text)
        self.assertIn("Address parameter 'lang': given 2 times; the last value counts: 'en'", text)
        self.assertEqual(self.picture(), desktop_trace(30, 20))
        # A repeated bad value is named after the notice; the default stands.
        self.open("?elevation=30&elevation=x&lang=en")
        text = self.driver.find_element(By.ID, "message").text
        self.assertIn("'x' is not a number from 0 to 90 (using 20)", text)
        self.assertEqual(self.state()["elevation"], 20)
        # Thousands of unknown parameters: three named, the rest counted.
        self.open("?" + "&".join(f"p{i}=v" for i in range(3000)) + "&lang=en")
        text = self.driver.find_element(By.ID, "message").text
        self.assertLess(len(text), 400, text)
        self.assertIn("'p0': unknown parameter, ignored", text)
        self.assertIn("and 2997 more unknown parameters, ignored", text)
        # Control characters (CSI U+009B, ESC, a line feed) and a very long
        # value come quoted as the exporter quotes them: escaped, cut.
        self.open("?zoom%C2%9B=%1B%5B1m&construction=a%0Ab&step=" + "9" * 5000 + "&lang=en")
        text = self.driver.execute_script("return document.getElementById('message').textContent")
        self.assertNotRegex(text, "[\\x00-\\x1f\\x7f-\\x9f]")
        self.assertIn("Address parameter 'zoom\\xc2\\x9b': unknown parameter, ignored", text)
        self.assertIn("Address parameter 'construction': 'a\\nb' is not one of", text)
        self.assertIn("'" + "9" * 200 + "…' is not a step from 1 to 8 (using 7)", text)
        self.assertLess(len(text), 1000)
        # A standard view at its exact angles, as the exporter's --view; it
        # counts over the angles, and says so.
        self.open("?view=isometric&azimuth=10&construction=top&step=3&lang=en")
        self.assertEqual(self.driver.find_element(By.ID, "message").text,
                         "Address parameter 'azimuth': 'view' and 'azimuth' both set the "
                         "angles; 'view' counts")
        self.assertEqual(self.picture(), exporter_trace(
            "--view", "isometric", "--construction", "top", "--step", "3", "--language", "en")[1])
        self.assertTrue(self.driver.find_element(By.ID, "view-name").text.startswith(
            "isometric (45.0000°, 35.2644°)"))
        self.open("?view=oblique&azimuth=10&lang=en")
        self.assertIn("Address parameter 'view': 'oblique' is not one of isometric,",
                      self.driver.find_element(By.ID, "message").text)
        self.assertEqual(self.state()["azimuth"], 10)
        # In German, the same in German.
        self.open("?azimuth=1&azimuth=2&zoom=1&lang=de")
        self.assertEqual(self.driver.find_element(By.ID, "message").text,
                         "Adressparameter 'azimuth': 2-mal angegeben; es gilt der letzte Wert: "
                         "'2'; Adressparameter 'zoom': unbekannter Parameter, nicht beachtet")
        self.assertConsoleClean()

    def test_address_values_follow_the_exporters_rules(self):
        # The page takes a value exactly where the exporter takes it for
        # one figure (a range, which makes a series, is no view of a page).
        cases = [("azimuth", v, ()) for v in
                 ("30", "30.5", "060", "360", "0.000001", "360.0000001", "1e2", "-0", "+5",
                  " 30", "inf", "0x10", "361", "", "30.", ".5", "30..40", "\uff13\uff10")]
        cases += [("elevation", v, ()) for v in ("90", "90.5", "45.25", "-1")]
        cases += [("step", v, ("--construction", "top")) for v in
                  ("8", "08", "9", "0", "3..5", "1.0", " 1")]
        cases += [("step", v, ("--construction", "top", "--solid", "cylinder")) for v in
                  ("9", "12", "13")]
        cases += [("step", v, ("--construction", "top", "--solid", "cone")) for v in
                  ("14", "15")]
        cases += [("axes", v, ()) for v in
                  ("225:0.5,0:1,90:1", "225:0,0:1,90:1", "0..10:0.5,0:1,90:1", "225:0.5,0:1",
                   "225:.5,0:1,90:1", "400:1,0:1,90:1", "225:10.5,0:1,90:1", "0:1,0:2,0:3")]
        for name, value, context in cases:
            with self.subTest(name=name, value=value):
                exporter = subprocess.run([EXPORTER, "--format", "trace", *context, f"--{name}",
                                           value], capture_output=True)
                takes = exporter.returncode == 0 and ".." not in value
                self.open(f"?{name}={urllib.parse.quote(value)}&lang=en" + "".join(
                    f"&{option[2:]}={given}" for option, given in zip(context[::2], context[1::2])))
                message = self.driver.find_element(By.ID, "message")
                self.assertEqual(not message.is_displayed(), takes, message.text)
                if takes and name in ("azimuth", "elevation"):
                    self.assertEqual(self.state()[name], float(value))

    # --- One catalogue: no English on the German page ----------------------
    def page_texts(self):
        """Every text the page shows or speaks: text nodes (the picture's
        too), titles, labels, spoken values, options."""
        return self.driver.execute_script("""
            const texts = [];
            const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
            for (let n = walker.nextNode(); n; n = walker.nextNode())
              if (n.textContent.trim()) texts.push(n.textContent.trim());
            for (const e of document.querySelectorAll('*'))
              for (const a of ['title', 'aria-label', 'aria-valuetext', 'placeholder'])
                if (e.getAttribute(a)) texts.push(e.getAttribute(a));
            return texts;""")

    def english_texts(self, texts):
        """The texts that are English: a text of the translation file whose
        German differs, or a sentence with English words."""
        tree = ET.parse(TS_FILE)
        sources = {m.findtext("source").replace("&", ""): m.findtext("translation")
                   for m in tree.getroot().iter("message")}
        # A German text is not English, though it is an English source too
        # (the notation's D names the midpoint in English, a vertex in German).
        german = {t.replace("&", "") for t in sources.values() if t}
        english = {s for s, t in sources.items() if t and t.replace("&", "") != s} - german
        words = re_compile(r"\b(the|of|and|is|are|not|with|from|to|by|step|axis|axes|"
                           r"view|picture|circle|ignored|unknown|given|using)\b", flags=2)
        return [t for t in texts if t in english or words.search(t)]

    def test_german_page_has_no_english(self):
        # Everything shown at once: a construction at step 8 with a free
        # cross refused in the fields, every kind of message.
        query = ("?axes=210:0.7,0:1,90:1&construction=top&step=8&hidden=dashed"
                 "&azimuth=1&azimuth=2&elevation=x&zoom=1&" +
                 "&".join(f"u{i}=1" for i in range(5)))
        self.open(query + "&lang=en")
        self.driver.find_element(By.ID, "ratio-x").clear()
        self.driver.find_element(By.ID, "ratio-x").send_keys("0")
        self.driver.find_element(By.ID, "apply-cross").click()
        english = self.page_texts()
        # The check finds English where there is English.
        self.assertGreater(len(self.english_texts(english)), 40)
        self.open(query + "&lang=de")
        self.driver.find_element(By.ID, "ratio-x").clear()
        self.driver.find_element(By.ID, "ratio-x").send_keys("0")
        self.driver.find_element(By.ID, "apply-cross").click()
        german = self.page_texts()
        self.assertEqual(len(german), len(english))
        self.maxDiff = None
        self.assertEqual(self.english_texts(german), [])
        # Each step's sentence and title in German; step 7 too.
        steps = self.driver.find_elements(By.CSS_SELECTOR, "#steps button")
        self.assertTrue(steps[6].text.startswith("7. Die Bildellipse\nDie Bildellipse: Das Bild "
                                                 "des Kreises der Fläche geht"), steps[6].text)
        self.assertTrue(steps[7].text.startswith("8. Die Scheitelkrümmungskreise\n"
                                                 "Scheitelkrümmungskreise:"), steps[7].text)
        # The picture's texts are the desktop's German.
        view, calls = exporter_trace("--axes", "210:0.7,0:1,90:1", "--construction", "top",
                                     "--step", "8", "--hidden", "dashed", "--language", "de")
        self.assertEqual(self.picture(), calls)
        self.assertConsoleClean()

    # --- Downloads ----------------------------------------------------------
    # A control character in a value: the address, the note that names it
    # (the value quoted with its escapes, the default standing for it), and
    # the address without it, whose figure the page then draws.
    CONTROL_VALUES = [
        ("azimuth=30%0A&lang=en",
         "Address parameter 'azimuth': '30\\n' is not a number from 0 to 360 (using 60)",
         "lang=en"),
        ("elevation=30%0D&construction=top&lang=en",
         "Address parameter 'elevation': '30\\r' is not a number from 0 to 90 (using 20)",
         "construction=top&lang=en"),
        ("construction=top&step=3%00&lang=en",
         "Address parameter 'step': '3\\x00' is not a step from 1 to 8 (using 7)",
         "construction=top&lang=en"),
        ("axes=210:0.7,0:1,90:1.2%0A&lang=en",
         "Address parameter 'axes': '210:0.7,0:1,90:1.2\\n' is not AX:KX,AY:KY,AZ:KZ "
         "(using the orthogonal projection)", "lang=en"),
        ("mode=free&p=80,10%00x&lang=en",
         "Address parameter 'p': '80,10\\x00x' is not X,Y in model units from -1000 to 1000, "
         "at least half a unit from M (using 80,10)", "mode=free&lang=en"),
        ("mode=free&q=25,55%09&lang=en",
         "Address parameter 'q': '25,55\\t' is not X,Y in model units from -1000 to 1000, "
         "at least half a unit from M (using 25,55)", "mode=free&lang=en"),
        ("lang=de%0A", "Address parameter 'lang': 'de\\n' is not one of de, en (using en)", ""),
    ]

    def test_control_characters_in_values_are_refused_by_name(self):
        message = lambda: self.driver.execute_script(
            "return document.getElementById('message').textContent")
        for query, note, base in self.CONTROL_VALUES:
            with self.subTest(query=query):
                # The figure without the bad value, and after a redraw in German.
                self.open("?" + base)
                expected = (self.state(), self.picture())
                self.open("?" + base + ("&" if base else "") + "lang=de")
                german = self.picture()
                self.open("?" + query)
                self.assertEqual(message(), note)
                self.assertTrue(self.driver.find_element(By.ID, "message").is_displayed())
                self.assertEqual((self.state(), self.picture()), expected)
                self.assertTrue(expected[1])
                # The next redraw draws the figure and leaves no other message.
                redraws = self.driver.execute_script("return window.ppRedraws")
                Select(self.driver.find_element(By.ID, "language")).select_by_value("de")
                wait_until(self.driver, lambda d: d.execute_script(
                    "return window.ppRedraws") > redraws, "the next redraw")
                self.assertEqual(self.picture(), german)
                self.assertEqual(message(), note)
                self.assertNotIn("refused", message())
                self.assertConsoleClean()

    def test_address_notes_in_one_language_and_the_unknowns_counted(self):
        for query, text in (
                ("?a=1&b=1&c=1&d=1&lang=en",
                 "Address parameter 'a': unknown parameter, ignored; Address parameter 'b': "
                 "unknown parameter, ignored; Address parameter 'c': unknown parameter, ignored; "
                 "and 1 more unknown parameter, ignored"),
                ("?a=1&b=1&c=1&d=1&e=1&lang=en",
                 "Address parameter 'a': unknown parameter, ignored; Address parameter 'b': "
                 "unknown parameter, ignored; Address parameter 'c': unknown parameter, ignored; "
                 "and 2 more unknown parameters, ignored"),
                ("?a=1&b=1&c=1&d=1&lang=de",
                 "Adressparameter 'a': unbekannter Parameter, nicht beachtet; Adressparameter "
                 "'b': unbekannter Parameter, nicht beachtet; Adressparameter 'c': unbekannter "
                 "Parameter, nicht beachtet; und 1 weiterer unbekannter Parameter, nicht beachtet"),
                ("?a=1&b=1&c=1&d=1&e=1&lang=de",
                 "Adressparameter 'a': unbekannter Parameter, nicht beachtet; Adressparameter "
                 "'b': unbekannter Parameter, nicht beachtet; Adressparameter 'c': unbekannter "
                 "Parameter, nicht beachtet; und 2 weitere unbekannte Parameter, nicht beachtet"),
                # The address's language for every note, the note on lang too,
                # in a browser of the other language.
                ("?lang=de&lang=de&zoom=1",
                 "Adressparameter 'lang': 2-mal angegeben; es gilt der letzte Wert: 'de'; "
                 "Adressparameter 'zoom': unbekannter Parameter, nicht beachtet")):
            with self.subTest(query=query):
                self.open(query)
                self.assertEqual(self.driver.find_element(By.ID, "message").text, text)
        self.assertConsoleClean()

    def test_downloads(self):
        for f in os.listdir(DOWNLOADS):
            os.remove(os.path.join(DOWNLOADS, f))
        self.open("?azimuth=30&elevation=45&hidden=dashed")
        self.driver.find_element(By.ID, "download-svg").click()
        self.driver.find_element(By.ID, "download-png").click()
        svg = pathlib.Path(DOWNLOADS, "parallelprojektion-az30-el45.svg")
        png = pathlib.Path(DOWNLOADS, "parallelprojektion-az30-el45.png")
        # Chromium writes a download under another name and renames it when
        # complete.
        wait_until(self.driver, lambda _: downloaded(svg, png), "both downloads")
        desktop = subprocess.run([EXPORTER, "--format", "svg", "--azimuth", "30", "--elevation",
                                  "45", "--hidden", "dashed"], check=True,
                                 capture_output=True).stdout
        self.assertEqual(svg.read_bytes(), desktop)
        data = png.read_bytes()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual((int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")),
                         (673, 561))
        self.assertConsoleClean()

    def test_png_download_says_when_the_browser_cannot_make_the_bitmap(self):
        # A bitmap too large for the browser: no context, or no file from it.
        for f in os.listdir(DOWNLOADS):
            os.remove(os.path.join(DOWNLOADS, f))
        for refusal, language, text in (
                ("HTMLCanvasElement.prototype.toBlob = function (done) { done(null); };", "en",
                 "The PNG file cannot be made: a picture of 673 × 561 pixels is larger than "
                 "this browser can draw."),
                ("HTMLCanvasElement.prototype.getContext = () => null;", "de",
                 "Die PNG-Datei lässt sich nicht erstellen: Ein Bild von 673 × 561 Pixeln ist "
                 "größer, als dieser Browser zeichnen kann.")):
            with self.subTest(refusal=refusal):
                self.open("?azimuth=30&elevation=45&lang=" + language)
                message = self.driver.find_element(By.ID, "message")
                self.assertFalse(message.is_displayed())
                self.driver.execute_script(refusal)
                self.driver.find_element(By.ID, "download-png").click()
                wait_until(self.driver, lambda _: message.is_displayed(), "the PNG's message")
                self.assertEqual(message.text, text)
                self.assertEqual(os.listdir(DOWNLOADS), [])
                self.assertConsoleClean()


    # --- Phone, projector, paper --------------------------------------------
    @contextlib.contextmanager
    def screen(self, width, height, mobile):
        """The page laid out on a screen of width x height CSS pixels."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 3 if mobile else 1,
            "mobile": mobile})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": mobile})
        try:
            yield
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def layout(self):
        """The picture's box, its figure's size, the page's scroll width and
        the size at which each label of the figure is drawn (CSS pixels:
        its font size times the scale of its box on the screen)."""
        return self.driver.execute_script("""
            const picture = document.getElementById('picture');
            const r = picture.getBoundingClientRect();
            return {box: [r.left, r.top, r.width, r.height],
              size: picture.getAttribute('viewBox'), innerWidth, innerHeight,
              scrollWidth: document.documentElement.scrollWidth,
              labels: Array.from(document.querySelectorAll('#figure text'), t =>
                [t.textContent, t.getBoundingClientRect().height / t.getBBox().height *
                 parseFloat(t.getAttribute('font-size'))])};""")

    def test_phone_fitted_figure_as_wide_as_the_screen_and_touch(self):
        # A thin ellipse spreads the construction widest: its fitted figure
        # is twice the screen's width.
        cases = ["?construction=x100&step=8&lang=en",
                 "?azimuth=10&elevation=5&construction=y100&step=8&lang=de"]
        with self.screen(390, 844, mobile=True):
            for query in cases:
                with self.subTest(query=query):
                    self.open(query)
                    words = self.driver.execute_script("return window.ppWords()")
                    self.assertIn("--fit", words)
                    self.assertEqual(self.picture(), exporter_trace(*words)[1])
                    svg = ET.fromstring(subprocess.run(
                        [EXPORTER, "--format", "svg", *words], check=True,
                        capture_output=True).stdout)
                    page = self.layout()
                    self.assertEqual(page["size"], svg.get("viewBox"))
                    self.assertEqual((page["innerWidth"], page["scrollWidth"]), (390, 390))
                    self.assertEqual(page["box"][0], 0)
                    self.assertEqual(page["box"][2], 390)
                    self.assertGreater(len(page["labels"]), 10)
                    small = [(t, size) for t, size in page["labels"] if size < 12 - 0.01]
                    self.assertEqual(small, [])
            # A free pair: its frame as it is, the exporter's (no box of the
            # picture's proportions about M, which left 200 pixels blank), and
            # the full-screen switch right under it (no sliders' rows).
            for query in ("?mode=free&p=100,0&q=20,5&step=8&lang=en",
                          "?mode=free&p=80,10&q=25,55&lang=de"):
                with self.subTest(query=query):
                    self.open(query)
                    words = self.driver.execute_script("return window.ppWords()")
                    svg = ET.fromstring(subprocess.run(
                        [EXPORTER, "--format", "svg", *words], check=True,
                        capture_output=True).stdout)
                    page = self.layout()
                    self.assertEqual(page["size"], svg.get("viewBox"))
                    self.assertEqual(page["box"][2], 390)
                    gap = self.driver.execute_script("""
                        return document.getElementById('fullscreen').getBoundingClientRect().top
                          - document.getElementById('picture').getBoundingClientRect().bottom""")
                    self.assertLessEqual(gap, 8)
            # A finger steers as the mouse does: the figure stands for the
            # window's picture, its width for 673 pixels, its height for 561.
            self.open("?lang=en")
            left, top, width, height = self.layout()["box"]
            position = pointer_positions()

            # Touch events reach the page with the next frame: count them.
            self.driver.execute_script("""
                window.touches = 0;
                for (const kind of ['pointerdown', 'pointermove', 'pointerup'])
                  document.getElementById('picture').addEventListener(kind, (e) => {
                    if (e.pointerType === 'touch') ++window.touches;
                  });""")

            def touch(kind, x, y):
                """A finger at (x, y), whole CSS pixels of the screen."""
                points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
                seen = self.driver.execute_script("return window.touches")
                self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                            {"type": kind, "touchPoints": points})
                wait_until(self.driver,
                           lambda d: d.execute_script("return window.touches") > seen,
                           f"the page saw {kind}")

            def expected(x, y):
                clamp = lambda v, hi: min(hi, max(0, v))
                px, py = int((x - left) * 673 // width), int((y - top) * 561 // height)
                return (clamp(position[(673, 360, px)], 360),
                        90 - clamp(position[(561, 90, py)], 90))

            touch("touchStart", 60, 240)
            self.assertEqual((self.state()["azimuth"], self.state()["elevation"]),
                             expected(60, 240))
            for x, y in ((120, 200), (280, 90), (350, 30)):
                touch("touchMove", x, y)
                self.assertEqual((self.state()["azimuth"], self.state()["elevation"]),
                                 expected(x, y))
            touch("touchEnd", 0, 0)
            a, e = expected(350, 30)
            self.assertEqual(self.picture(), exporter_trace(
                "--azimuth", str(a), "--elevation", str(e), "--fit", "--language", "en")[1])
        self.assertConsoleClean()

    def test_projector_picture_fills_the_height_with_a_full_screen_switch(self):
        with self.screen(1920, 1080, mobile=False):
            self.open("?construction=top&step=5&lang=en")
            page = self.layout()
            left, top, width, height = page["box"]
            # The whole picture, drawn as vector shapes, as high as the
            # screen leaves beside the azimuth slider under it.
            self.assertEqual(page["size"], "0 0 673 561")
            self.assertAlmostEqual(width / height, 673 / 561, delta=0.005)
            slider = self.driver.find_element(By.ID, "azimuth").rect
            self.assertGreaterEqual(height, 1080 - 70)
            self.assertLessEqual(slider["y"] + slider["height"], 1080)
            self.assertEqual(self.driver.execute_script(
                "return document.querySelectorAll('#picture image, #picture foreignObject').length"),
                0)
            self.assertEqual(self.picture(), desktop_trace(60, 20, "--construction", "top",
                                                           "--step", "5"))
            # The switch: a button with a name that says what it does.
            switch = self.driver.find_element(By.ID, "fullscreen")
            self.assertTrue(switch.is_displayed())
            self.assertEqual((switch.accessible_name, switch.get_attribute("aria-pressed")),
                             ("Full screen", "false"))
            switch.click()
            wait_until(self.driver, lambda d: d.execute_script(
                "return document.fullscreenElement === document.getElementById('form')"),
                "the picture went full screen")
            # The switch's name follows the browser's fullscreenchange, which
            # comes after the change itself.
            wait_until(self.driver, lambda _: (switch.accessible_name,
                                               switch.get_attribute("aria-pressed")) ==
                       ("Leave full screen", "true"), "the switch named Leave full screen")
            # Alone on the screen, as high as the screen beside its slider.
            wait_until(self.driver, lambda d: d.execute_script("""
                const r = document.getElementById('picture').getBoundingClientRect();
                return r.height >= innerHeight - 70 && r.bottom <= innerHeight;"""),
                "the picture filled the full screen's height")
            switch.click()
            wait_until(self.driver, lambda d: d.execute_script(
                "return document.fullscreenElement === null"), "the picture left full screen")
            wait_until(self.driver, lambda _: switch.accessible_name == "Full screen",
                       "the switch named Full screen again")
        self.assertConsoleClean()

    def test_print_and_svg_at_a_scale(self):
        self.open("?view=front&lang=en")
        scale = self.driver.find_element(By.ID, "scale")
        message = self.driver.find_element(By.ID, "scale-message")
        # Refused scales say why, and leave the figure as wide as the page.
        for value, text in (("0.6", "At 0.6 mm per unit the figure does not fit on A4; the "
                                    "largest scale that fits is 0.53."),
                            ("0.01", "'0.01' is not a scale from 0.05 to 0.53 mm per unit; "
                                     "the figure fills the page's width.")):
            scale.clear()
            scale.send_keys(value)
            self.assertEqual(message.text, text)
        scale.clear()
        scale.send_keys("0.5")
        self.assertEqual(message.text, "A cube edge of 100 units is 50 mm on paper.")
        # German writes its numbers with a decimal comma.
        language = Select(self.driver.find_element(By.ID, "language"))
        language.select_by_value("de")
        for value, text in (("0.6", "Bei 0,6 mm je Einheit passt die Figur nicht auf A4; der "
                                    "größte Maßstab, der passt, ist 0,53."),
                            ("0.455", "Eine Würfelkante von 100 Einheiten ist auf Papier "
                                      "45,5 mm lang.")):
            scale.clear()
            scale.send_keys(value)
            self.assertEqual(message.text, text)
        language.select_by_value("en")
        scale.clear()
        scale.send_keys("0.5")
        # The front view's square face: an edge of 100 units is 50 mm on A4.
        pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {
            "preferCSSPageSize": True, "printBackground": False})["data"])
        with tempfile.TemporaryDirectory(prefix="pp-print-") as folder:
            path = pathlib.Path(folder, "page.pdf")
            path.write_bytes(pdf)
            subprocess.run(["pdftoppm", "-r", "300", "-gray", "-singlefile", str(path),
                            str(path.with_suffix(""))], check=True)
            pgm = path.with_suffix(".pgm").read_bytes()
        header = pgm.split(b"\n", 3)
        columns, rows = map(int, header[1].split())
        pixels = header[3]
        self.assertEqual(header[0], b"P5")
        mm = 25.4 / 300
        # One A4 page (to the dot).
        self.assertEqual(len(pixels), columns * rows)
        self.assertAlmostEqual(columns * mm, 210, delta=2 * mm)
        self.assertAlmostEqual(rows * mm, 297, delta=2 * mm)
        dark = lambda i: pixels[i] < 128

        def edges(count, length, index):
            """Centres (mm) of the runs of lines at least 40 mm long."""
            long = [k for k in range(count)
                    if sum(dark(index(k, j)) for j in range(length)) * mm > 40]
            groups = []
            for k in long:
                if groups and k - groups[-1][-1] <= 1:
                    groups[-1].append(k)
                else:
                    groups.append([k])
            return [(sum(g) / len(g) + 0.5) * mm for g in groups]

        vertical = edges(columns, rows, lambda k, j: j * columns + k)
        horizontal = edges(rows, columns, lambda k, j: k * columns + j)
        self.assertEqual((len(vertical), len(horizontal)), (2, 2), (vertical, horizontal))
        self.assertAlmostEqual(vertical[1] - vertical[0], 50, delta=0.3)
        self.assertAlmostEqual(horizontal[1] - horizontal[0], 50, delta=0.3)
        # The SVG download takes the same scale: the exporter's file.
        svg = pathlib.Path(DOWNLOADS, "parallelprojektion-az0-el0.svg")
        if svg.exists():
            svg.unlink()
        self.driver.find_element(By.ID, "download-svg").click()
        wait_until(self.driver, lambda _: downloaded(svg), "the SVG download")
        self.assertEqual(svg.read_bytes(), subprocess.run(
            [EXPORTER, "--format", "svg", "--view", "front", "--scale", "0.5", "--language", "en"],
            check=True, capture_output=True).stdout)
        self.assertConsoleClean()


    # --- The free pair ------------------------------------------------------
    def free_pair(self):
        return self.driver.execute_script(
            "const f = window.ppFree; return {on: f.on, m: f.m, p: f.p, q: f.q}")

    def assertDrawsTheExportersPair(self):
        """The picture is the exporter's for the page's pair, step, turn."""
        words = self.driver.execute_script("return window.ppWords()")
        pair = self.free_pair()
        text = lambda point: ",".join(f"{v:g}" for v in point)
        self.assertEqual(words[:2], ["--conjugate", f"{text(pair['p'])}:{text(pair['q'])}"])
        if pair["m"] != [0, 0]:
            self.assertEqual(words[2:4], ["--centre", text(pair["m"])])
        self.assertEqual(self.picture(), exporter_trace(*words)[1])

    def handle_centre(self, name):
        return self.driver.execute_script(f"""
            const r = document.getElementById('handle-{name}').getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""")

    def test_free_pair_points_follow_pointer_and_keys(self):
        self.open("?mode=free&p=80,10&q=25,55&step=8&lang=en")
        self.assertFalse(self.driver.find_element(By.ID, "message").is_displayed())
        words = ["--conjugate", "80,10:25,55", "--step", "8", "--language", "en"]
        self.assertEqual(self.driver.execute_script("return window.ppWords()"), words)
        self.assertEqual(self.picture(), exporter_trace(*words)[1])
        self.assertEqual(self.shown_shapes(), exporter_shapes(*words))
        names = {"m": "Centre M", "p": "End P of a semi-diameter",
                 "q": "End Q of the other semi-diameter"}
        for name, kind in (("m", "mouse"), ("p", "mouse"), ("q", "touch")):
            with self.subTest(point=name, pointer=kind):
                handle = self.driver.find_element(By.ID, f"handle-{name}")
                self.assertEqual(handle.accessible_name, names[name])
                before = self.free_pair()
                # Figure pixels per CSS pixel as the drag begins (the box grows
                # with the construction): the point moves half a unit a pixel.
                ratio = self.driver.execute_script("""
                    const p = document.getElementById('picture');
                    return p.viewBox.baseVal.width / p.getBoundingClientRect().width;""")
                x, y = self.handle_centre(name)
                path = [(x, y), (x + 10, y - 5), (x + 30, y - 12), (x + 40, y - 20)]
                self.drag(kind, path)
                after = self.free_pair()
                moved = [after[name][0] - before[name][0], after[name][1] - before[name][1]]
                self.assertAlmostEqual(moved[0], 40 * ratio / 2, delta=0.5)
                self.assertAlmostEqual(moved[1], 20 * ratio / 2, delta=0.5)
                # The others stay where they are relative to M.
                for other in "pq":
                    if other != name:
                        self.assertEqual(after[other], before[other])
                self.assertDrawsTheExportersPair()
                self.assertEqual(handle.get_attribute("aria-valuetext"), self.driver.find_element(
                    By.ID, f"free-{name}").text)
        # The keys: a unit an arrow, ten with Shift; up is up.
        cases = [("p", Keys.ARROW_RIGHT, [1, 0]), ("p", Keys.SHIFT + Keys.ARROW_UP, [0, 10]),
                 ("q", Keys.ARROW_DOWN, [0, -1]), ("m", Keys.SHIFT + Keys.ARROW_LEFT, [-10, 0])]
        for name, key, step in cases:
            with self.subTest(point=name, key=key):
                handle = self.driver.find_element(By.ID, f"handle-{name}")
                before = self.free_pair()[name]
                self.driver.execute_script("arguments[0].focus()", handle)
                handle.send_keys(key)
                self.assertEqual(self.free_pair()[name], [before[0] + step[0],
                                                          before[1] + step[1]])
                self.assertDrawsTheExportersPair()
                place = handle.get_attribute("aria-valuetext")
                self.assertRegex(place, f"^{name.upper()} at x -?[0-9.]+, y -?[0-9.]+")
                self.assertEqual(self.driver.find_element(By.ID, "free-spoken").get_attribute(
                    "textContent"), place)
        # Q cannot come onto M: the move is refused, and the page says why.
        self.open("?mode=free&p=60,0&q=1,0&lang=en")
        handle = self.driver.find_element(By.ID, "handle-q")
        self.driver.execute_script("arguments[0].focus()", handle)
        handle.send_keys(Keys.ARROW_LEFT)
        self.assertEqual(self.free_pair()["q"], [1, 0])
        self.assertEqual(self.driver.find_element(By.ID, "free-message").text,
                         "P and Q stay at least half a unit from M.")
        # A drag of Q onto M (to a pixel beside it, which the core takes)
        # stops a handle's radius short of M, so that M's handle stays free,
        # and the page says why; a point already nearer drags away freely.
        self.open("?mode=free&p=60,0&q=20,40&lang=en")
        m, q = self.handle_centre("m"), self.handle_centre("q")
        end = (m[0] + 2, m[1])
        self.drag("mouse", [q] + [(q[0] + (end[0] - q[0]) * k / 8, q[1] + (end[1] - q[1]) * k / 8)
                                  for k in range(1, 9)])
        radius = float(self.driver.find_element(By.ID, "handle-q").get_attribute("r"))
        self.assertGreaterEqual(2 * math.hypot(*self.free_pair()["q"]), radius)
        self.assertNotEqual(self.free_pair()["q"], [20, 40])
        self.assertEqual(self.driver.find_element(By.ID, "free-message").text,
                         "A dragged point stays clear of the other points' handles; the arrow "
                         "keys take it nearer.")
        self.assertDrawsTheExportersPair()
        self.open("?mode=free&p=60,0&q=1,0&lang=en")
        q = self.handle_centre("q")
        self.drag("mouse", [q, (q[0], q[1] - 10), (q[0], q[1] - 30)])
        self.assertGreater(self.free_pair()["q"][1], 5)
        self.assertEqual(self.driver.find_element(By.ID, "free-message").text, "")
        # The task keeps its pair where the ellipse would become a circle.
        self.open("?mode=free&p=50,0&q=1,50&exercise=1&lang=en")
        handle = self.driver.find_element(By.ID, "handle-q")
        self.driver.execute_script("arguments[0].focus()", handle)
        handle.send_keys(Keys.ARROW_LEFT)
        self.assertEqual(self.free_pair()["q"], [1, 50])
        self.assertEqual(self.driver.find_element(By.ID, "free-message").text,
                         "This pair makes no task: its ellipse would be a circle, or M, P and Q "
                         "on one line.")
        self.assertDrawsTheExportersPair()
        self.assertConsoleClean()

    def drag(self, kind, path):
        """A drag along path (CSS pixels of the page) by the mouse or a finger."""
        self.driver.execute_script("""
            window.pointerEvents = 0;
            document.addEventListener('pointermove', () => ++window.pointerEvents, true);
            document.addEventListener('pointerup', () => ++window.pointerEvents, true);
            document.addEventListener('pointerdown', () => ++window.pointerEvents, true);""")
        count = lambda: self.driver.execute_script("return window.pointerEvents")
        events = [("Pressed", path[0])] + [("Moved", p) for p in path[1:]] + \
            [("Released", path[-1])]
        for action, (x, y) in events:
            seen = count()
            if kind == "mouse":
                self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                    "type": "mouse" + action, "x": x, "y": y, "button": "left",
                    "buttons": 0 if action == "Released" else 1, "clickCount": 1})
            else:
                touch = {"Pressed": "touchStart", "Moved": "touchMove", "Released": "touchEnd"}
                self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                    "type": touch[action],
                    "touchPoints": [] if action == "Released" else [{"x": x, "y": y}]})
            wait_until(self.driver, lambda d: count() > seen, f"the page saw {kind} {action}")

    def test_free_pair_box_holds_while_a_point_is_dragged(self):
        """The box stays as the drag found it, so that the point stays under
        the pointer, while the construction grows beyond it; letting go fits
        the box to the construction again, as a fresh page of the pair has it."""
        self.open("?mode=free&p=80,10&q=25,55&step=8&lang=en")
        box = lambda: self.driver.execute_script(
            "return document.getElementById('picture').getAttribute('viewBox')")
        before = box()
        x, y = self.handle_centre("p")
        mouse = lambda kind, at, buttons: self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": at[0], "y": at[1], "button": "left", "buttons": buttons,
            "clickCount": 1})
        self.count_requests()
        mouse("mousePressed", (x, y), 1)
        for step in range(1, 7):
            at = (x + 25 * step, y + 4 * step)
            mouse("mouseMoved", at, 1)
            with self.subTest(move=step):
                self.assertEqual(box(), before)
                centre = self.handle_centre("p")
                self.assertLessEqual(abs(centre[0] - at[0]), 1.5, (centre, at))
                self.assertLessEqual(abs(centre[1] - at[1]), 1.5, (centre, at))
                self.assertDrawsTheExportersPair()
        # Each move handed the core the point's place, no words.
        self.assertEqual(self.requests(), 0)
        mouse("mouseReleased", at, 0)
        let_go = box()
        # The construction outgrew the box: the drag had something to hold.
        self.assertGreater(float(let_go.split()[2]), float(before.split()[2]))
        self.assertDrawsTheExportersPair()
        self.wait_for_address()
        self.open(self.driver.execute_script("return location.search"))
        self.assertEqual(box(), let_go)
        self.assertConsoleClean()

    def picture_shot(self, path):
        """The picture as the screen shows it, as a PNG file."""
        box = self.driver.execute_script("""
            const r = document.getElementById('picture').getBoundingClientRect();
            return [r.left, r.top, r.width, r.height].map(Math.round);""")
        shot = path.with_suffix(".page.png")
        shot.write_bytes(self.driver.get_screenshot_as_png())
        subprocess.run(["convert", str(shot), "-crop", "{2}x{3}+{0}+{1}".format(*box), "+repage",
                        str(path)], check=True)
        return path

    def test_free_pair_drag_paints_the_figure_as_it_stands(self):
        """While a point is dragged the figure is painted on a canvas under
        the handles; a drag back to where it began shows the picture the
        figure at rest shows, up to the edges of glyphs and lines."""
        self.open("?mode=free&p=80,10&q=25,55&step=8&lang=en")
        folder = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, folder)
        shown = lambda: self.driver.execute_script("""
            return [!document.getElementById('drag-picture').hidden,
                    getComputedStyle(document.getElementById('figure')).visibility];""")
        self.assertEqual(shown(), [False, "visible"])
        # The handles, which a drag marks, are left out of the comparison.
        self.driver.execute_script("document.getElementById('handles').style.opacity = '0'")
        rest = self.picture_shot(folder / "rest.png")
        x, y = self.handle_centre("p")
        mouse = lambda kind, at, buttons: self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": at[0], "y": at[1], "button": "left", "buttons": buttons,
            "clickCount": 1})
        mouse("mousePressed", (x, y), 1)
        mouse("mouseMoved", (x + 30, y + 12), 1)
        self.assertEqual(shown(), [True, "hidden"])
        self.assertDrawsTheExportersPair()
        mouse("mouseMoved", (x, y), 1)
        self.assertEqual(self.free_pair()["p"], [80, 10])
        dragged = self.picture_shot(folder / "dragged.png")
        mouse("mouseReleased", (x, y), 0)
        self.assertEqual(shown(), [False, "visible"])
        self.assertDrawsTheExportersPair()
        # Pixels that differ by more than a fifth: where the two ways of
        # drawing smooth an edge differently, a few hundred of the picture's
        # 377,000; a figure moved or scaled by a pixel differs in thousands.
        compare = subprocess.run(["compare", "-metric", "AE", "-fuzz", "20%", str(rest),
                                  str(dragged), str(folder / "diff.png")],
                                 capture_output=True, text=True)
        self.assertLess(float(compare.stderr.split()[0]), 600, compare.stderr)
        self.assertConsoleClean()

    def test_free_pair_address_round_trips_and_bad_values_are_named(self):
        query = "?mode=free&m=10,-5&p=70.5,10&q=-20,45&exercise=1&turn=left&lang=de"
        self.open(query)
        self.assertFalse(self.driver.find_element(By.ID, "message").is_displayed())
        self.assertEqual(self.free_pair(), {"on": True, "m": [10, -5], "p": [70.5, 10],
                                            "q": [-20, 45]})
        self.assertEqual(self.driver.execute_script("return window.ppWords()"),
                         ["--conjugate", "70.5,10:-20,45", "--centre", "10,-5", "--exercise",
                          "--turn", "left", "--language", "de"])
        self.assertDrawsTheExportersPair()
        self.wait_for_address()
        self.assertEqual(self.driver.execute_script("return location.search"), query)
        # Its texts and the points' names and places in German.
        self.assertEqual(self.english_texts(self.page_texts()), [])
        self.assertEqual(self.driver.find_element(By.ID, "handle-p").get_attribute(
            "aria-valuetext"), "P bei x 70,5; y 10 von M aus")
        # A free pair is given, not the image of a face: steps 1 and 7 say so.
        steps = self.driver.find_elements(By.CSS_SELECTOR, "#steps .sentence")
        self.assertTrue(steps[0].get_attribute("textContent").startswith(
            "Konjugierte Halbmesser: MP und MQ sind gegeben"))
        self.assertTrue(steps[6].get_attribute("textContent").startswith(
            "Die Bildellipse: Sie geht durch die vier Scheitel und durch P und Q"))
        # The cube's controls give way; the mode is chosen.
        self.assertFalse(self.driver.find_element(By.ID, "azimuth").is_displayed())
        self.assertTrue(self.driver.find_element(By.ID, "mode-free").is_selected())
        # A step instead of the task, moved by a key: the address follows and
        # brings it back.
        self.driver.find_element(By.ID, "exercise").click()
        self.driver.find_element(By.ID, "last").click()
        handle = self.driver.find_element(By.ID, "handle-p")
        self.driver.execute_script("arguments[0].focus()", handle)
        handle.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(self.query(), {"mode": "free", "m": "10,-5", "p": "70.5,9", "q": "-20,45",
                                        "step": "8", "turn": "left", "lang": "de"})
        state, pair = self.state(), self.free_pair()
        self.open(self.driver.execute_script("return location.search"))
        self.assertEqual((self.state(), self.free_pair()), (state, pair))
        self.assertDrawsTheExportersPair()
        # Its SVG download is the exporter's file of the pair.
        svg = pathlib.Path(DOWNLOADS, "parallelprojektion-conjugate-70.5,9--20,45-step8-left.svg")
        if svg.exists():
            svg.unlink()
        self.driver.find_element(By.ID, "download-svg").click()
        wait_until(self.driver, lambda _: downloaded(svg), "the SVG download")
        self.assertEqual(svg.read_bytes(), subprocess.run(
            [EXPORTER, "--format", "svg", *self.driver.execute_script("return window.ppWords()")],
            check=True, capture_output=True).stdout)
        # Bad values: each named, the default standing for it.
        self.open("?mode=free&p=0,0&q=abc&m=5000,0&lang=en")
        text = self.driver.find_element(By.ID, "message").text
        for name, value, default in (("p", "0,0", "80,10"), ("q", "abc", "25,55"),
                                     ("m", "5000,0", "0,0")):
            self.assertIn(f"Address parameter '{name}': '{value}' is not X,Y in model units from "
                          f"-1000 to 1000, at least half a unit from M (using {default})", text)
        self.assertDrawsTheExportersPair()
        self.open("?p=1,2&lang=en")
        self.assertEqual(self.driver.find_element(By.ID, "message").text,
                         "Address parameter 'p': only with 'mode=free', ignored")
        self.assertFalse(self.free_pair()["on"])
        # No task where the ellipse is a circle: the solution instead.
        self.open("?mode=free&p=50,0&q=0,50&exercise=1&lang=en")
        self.assertIn("Address parameter 'exercise': this pair makes no task",
                      self.driver.find_element(By.ID, "message").text)
        self.assertFalse(self.state()["exercise"])
        self.assertDrawsTheExportersPair()
        self.assertTrue(any(line.endswith(" MP ⟂ MQ and |MP| = |MQ|: the ellipse is a circle")
                            for line in self.picture()))
        # Back to the cube, the first step speaks of the face's circle again.
        self.driver.find_element(By.ID, "mode-cube").click()
        self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, "#steps .sentence").get_attribute(
            "textContent").startswith("Conjugate semi-diameters: the images MP and MQ"))
        self.assertConsoleClean()

    def test_cube_face_becomes_a_free_pair(self):
        self.open("?azimuth=30&elevation=45&construction=x100&step=1&lang=en")
        self.driver.find_element(By.ID, "face-to-free").click()
        self.assertTrue(self.free_pair()["on"])
        self.assertEqual(self.state()["step"], 1)
        self.assertDrawsTheExportersPair()

        def semi_diameters(lines):
            """MP and MQ in pixels: the dots of step 1, M, P and Q."""
            dots = [tuple(map(int, l.split()[1:3])) for l in lines if l.startswith("dot ")][:3]
            (mx, my), (px, py), (qx, qy) = dots
            return [px - mx, py - my, qx - mx, qy - my]

        face = semi_diameters(desktop_trace(30, 45, "--construction", "x100", "--step", "1"))
        pair = semi_diameters(self.picture())
        self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(face, pair)), (face, pair))
        self.assertConsoleClean()


if __name__ == "__main__":
    try:
        unittest.main(argv=sys.argv[:1], verbosity=2)
    finally:
        shutil.rmtree(DOWNLOADS, ignore_errors=True)
