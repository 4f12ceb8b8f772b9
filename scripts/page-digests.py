#!/usr/bin/python3
"""The page's figures for several hundred addresses, in headless Chromium:
for each, the words the page hands the core, the digest of the calls it
draws, the picture's SVG and the message shown. Written to FILE, or
compared with it:

    scripts/page-digests.py record build-web page-refs.txt
    scripts/page-digests.py compare build-web page-refs.txt
"""
import hashlib
import json
import pathlib
import random
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

FACES = ["none", "top", "bottom", "x0", "x100", "y0", "y100"]


def addresses():
    rng = random.Random(20270104)
    out = []
    for _ in range(260):
        q = []
        r = rng.random()
        if r < 0.2:
            q.append(("mode", "free"))
            q.append(("p", "%d,%d" % (rng.randint(-90, 90), rng.randint(-90, 90))))
            q.append(("q", "%d,%d" % (rng.randint(-90, 90), rng.randint(-90, 90))))
            if rng.random() < 0.3:
                q.append(("m", "%d,%d" % (rng.randint(-20, 20), rng.randint(-20, 20))))
        elif r < 0.35:
            q.append(("view", rng.choice(["isometric", "dimetric", "front", "side", "top"])))
        elif r < 0.5:
            q.append(("projection", rng.choice(["cavalier", "cabinet", "military"])))
        elif r < 0.6:
            q.append(("axes", "%d:0.5,0:1,90:1" % rng.randint(0, 359)))
        else:
            q.append(("azimuth", str(rng.choice([rng.randint(0, 360), round(rng.uniform(0, 360), 1)]))))
            q.append(("elevation", str(rng.randint(0, 90))))
        if rng.random() < 0.7:
            q.append(("construction", rng.choice(FACES)))
            q.append(("step", str(rng.randint(1, 8))))
        if rng.random() < 0.2:
            q.append(("exercise", "1"))
        if rng.random() < 0.2:
            q.append(("turn", rng.choice(["larger", "left", "right"])))
        if rng.random() < 0.2:
            q.append(("hidden", rng.choice(["shown", "dashed", "omitted"])))
        q.append(("lang", rng.choice(["en", "de"])))
        if rng.random() < 0.08:
            q.append(rng.choice([("azimuth", "x"), ("step", "12"), ("bogus", "1"), ("turn", "up")]))
        out.append("&".join("%s=%s" % kv for kv in q))
    return out


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("record", "compare"):
        sys.exit(__doc__)
    page = (pathlib.Path(sys.argv[2]).resolve() / "index.html").as_uri()
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1300,1000"):
        options.add_argument(arg)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    rows = []
    try:
        for query in addresses():
            driver.get(page + "?" + query)
            WebDriverWait(driver, 60, 0.02).until(
                lambda d: d.execute_script("return window.ppReady === true"))
            got = driver.execute_script("""
                return [JSON.stringify(window.ppWords()), JSON.stringify(window.ppLastCalls),
                        document.getElementById('figure').innerHTML,
                        document.getElementById('message').textContent]""")
            words, calls, svg, message = got
            rows.append("%s | %s calls=%s svg=%s msg=%s" % (
                query, words, hashlib.sha256(calls.encode()).hexdigest()[:16],
                hashlib.sha256(svg.encode()).hexdigest()[:16],
                hashlib.sha256(message.encode()).hexdigest()[:16]))
    finally:
        driver.quit()
    path = sys.argv[3]
    if sys.argv[1] == "record":
        pathlib.Path(path).write_text("\n".join(rows) + "\n")
        print("%d addresses recorded in %s" % (len(rows), path))
        return
    expected = pathlib.Path(path).read_text().splitlines()
    differ = [(e, r) for e, r in zip(expected, rows) if e != r]
    for e, r in differ[:20]:
        print("expected %s\n     got %s" % (e, r))
    print("%d of %d addresses differ" % (len(differ), len(rows)))
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
