#!/usr/bin/python3
"""The web edition's page in Debian's headless Chromium (chromium-driver and
python3-selenium), opened from its folder as file://: the picture's calls
against the desktop exporter's trace after slider keys, a drag, the
construction's steps and the address; the language switch; no console error
and no request to any other host.

Usage: browser_test.py BUILD_WEB EXPORTER POINTER_POSITIONS
"""
import functools
import http.server
import json
import os
import pathlib
import subprocess
import sys
import shutil
import tempfile
import threading
import unittest
import xml.etree.ElementTree as ET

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


def wait_ready(driver):
    """Waits until the page has drawn its first picture."""
    wait_until(driver, lambda d: d.execute_script("return window.ppReady === true"),
               "the page drew its first picture")

KINDS = ["moveto", "lineto", "pen", "fill", "text", "style", "width", "textcolor", "textsize",
         "group", "endgroup", "ellipse", "dot"]
STYLES = ["solid", "dash", "dot", "dashdot"]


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


SHAPE_KEYS = {"rect": ("x", "y", "width", "height", "fill"),
              "text": ("x", "y", "font-size", "fill"),
              "line": ("x1", "y1", "x2", "y2", "stroke", "stroke-dasharray"),
              "polyline": ("points", "stroke", "stroke-dasharray")}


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
        """The shapes of the picture as the page shows it (its SVG elements)."""
        return svg_shapes(self.driver.execute_script("""
            return Array.from(document.getElementById('figure').querySelectorAll('*'), e =>
              [e.tagName, Object.fromEntries(Array.from(e.attributes, a => [a.name, a.value])),
               e.textContent]);"""))

    def assertConsoleClean(self):
        errors = [e for e in self.driver.get_log("browser") if e["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(errors, [])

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
        handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=str(BUILD_WEB))
        handler.log_message = lambda *args: None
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

        self.mouse("mousePressed", 336, 280)
        self.assertEqual((self.state()["azimuth"], self.state()["elevation"]), expected(336, 280))
        for x, y in ((337, 281), (500, 40), (20, 555), (672, 0)):
            self.mouse("mouseMoved", x, y)
            self.assertEqual((self.state()["azimuth"], self.state()["elevation"]), expected(x, y))
        a, e = expected(672, 0)
        self.assertEqual(self.picture(), desktop_trace(a, e))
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
        self.assertEqual(len(steps), 7)
        self.assertIn("Turn through 90°: MP is turned", steps[1].text)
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
    def test_language_switch(self):
        self.open("?construction=top&step=2")
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "en")
        Select(self.driver.find_element(By.ID, "language")).select_by_value("de")
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "de")
        self.assertEqual(self.query()["lang"], "de")
        steps = self.driver.find_elements(By.CSS_SELECTOR, "#steps button")
        self.assertTrue(steps[0].text.startswith("1. Konjugierte Halbmesser MP und MQ"), steps[0].text)
        self.assertIn("Drehung um 90°: MP wird um M", steps[1].text)
        self.assertEqual(self.driver.find_element(By.ID, "protocol-title").text,
                         "Konstruktionsprotokoll")
        self.assertEqual(self.driver.find_element(By.ID, "azimuth").get_attribute("aria-valuetext"),
                         "Azimut: 60°")
        # The construction's own texts come from the core in German; the
        # lines stay the desktop's.
        groups = [l for l in self.picture() if l.startswith("group ")]
        self.assertEqual(groups, ["group step-1 Konjugierte Halbmesser MP und MQ",
                                  "group step-2 MP um M um 90° nach MP′ drehen"])
        strip = lambda lines: [l for l in lines if not l.startswith(("group ", "text "))]
        self.assertEqual(strip(self.picture()),
                         strip(desktop_trace(60, 20, "--construction", "top", "--step", "2")))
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
        self.assertEqual(self.state(), {"azimuth": 30, "elevation": 45, "face": 0, "step": 5,
                                        "hidden": 1})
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
        self.assertEqual(self.state(), {"azimuth": 30, "elevation": 46, "face": 0, "step": 5,
                                        "hidden": 1})
        self.assertConsoleClean()

    def test_bad_address_parameters_are_named(self):
        self.open("?azimuth=abc&elevation=91&construction=side&step=0&hidden=x&zoom=2&lang=en")
        message = self.driver.find_element(By.ID, "message")
        self.assertTrue(message.is_displayed())
        text = message.text
        self.assertNotIn("\n", text)
        for name in ("azimuth", "elevation", "construction", "step", "hidden", "zoom"):
            self.assertIn(f"“{name}”", text)
        self.assertIn("“abc” is not a whole number from 0 to 360 (using 60)", text)
        # The page works on with the defaults.
        self.assertEqual(self.state(), {"azimuth": 60, "elevation": 20, "face": -1, "step": 7,
                                        "hidden": 0})
        self.assertEqual(self.picture(), desktop_trace(60, 20))
        self.assertConsoleClean()

    # --- Downloads ----------------------------------------------------------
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
        wait_until(self.driver, lambda _: svg.exists() and png.exists(), "both downloads")
        desktop = subprocess.run([EXPORTER, "--format", "svg", "--azimuth", "30", "--elevation",
                                  "45", "--hidden", "dashed"], check=True,
                                 capture_output=True).stdout
        self.assertEqual(svg.read_bytes(), desktop)
        data = png.read_bytes()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual((int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")),
                         (673, 561))
        self.assertConsoleClean()


if __name__ == "__main__":
    try:
        unittest.main(argv=sys.argv[:1], verbosity=2)
    finally:
        shutil.rmtree(DOWNLOADS, ignore_errors=True)
