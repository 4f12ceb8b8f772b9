#!/usr/bin/python3
"""Takes the README's pictures of the page in Debian's headless Chromium: the
free conjugate diameters, the page on a phone (390 x 844) and on a projector
(1920 x 1080, saved at half size).

Usage: web-screenshots.py [BUILD_WEB [DOCS]]   (after bash scripts/web.sh)
"""
import base64
import pathlib
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web").resolve()
docs = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "docs")
page = (build / "index.html").as_uri()

options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1300,1000",
            "--hide-scrollbars"):
    options.add_argument(arg)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def shot(name, width, height, query, scale=1, mobile=False):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
    driver.get(page + query)
    WebDriverWait(driver, 60).until(lambda d: d.execute_script("return window.ppReady === true"))
    # Once the address has followed: the page at rest.
    WebDriverWait(driver, 60).until(
        lambda d: d.execute_script("return window.ppAddressPending === false"))
    png = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": 0, "y": 0, "width": width, "height": height,
                                  "scale": scale}})["data"]
    (docs / name).write_bytes(base64.b64decode(png))


try:
    shot("web-free.png", 1300, 760, "?mode=free&p=80,10&q=25,55&step=8&lang=en")
    shot("web-phone.png", 390, 844,
         "?azimuth=30&elevation=45&construction=top&step=8&lang=de", mobile=True)
    shot("web-projector.png", 1920, 1080, "?azimuth=30&elevation=45&construction=x100&step=6&lang=de",
         scale=0.5)
finally:
    driver.quit()
