#!/usr/bin/env python3
"""Writes the page's texts from the translation files as a script for the page:
PP_TEXTS[language][context][English] = translation, one language for each
translations/parallelprojektion_LANG.ts given (a further language is one more
file).

The page names each of its texts by context and English text: tr("Context",
"English") in its scripts (web/page/*.js), data-text="Context|English" in
index.html. Every such text must be in each translation file with a finished
translation, and every tr() call must name its text literally, so that
nothing the page shows escapes the catalogue; otherwise the build fails and
names the text. The core's texts (context Construction: the figure's, the
steps' sentences, the sheets') and its notation (context Notation), which the page loads into the core's
catalogue, go along whole.

Usage: ts2js.py INDEX_HTML OUT_JS --ts TS_FILE... --scripts SCRIPT...
"""
import argparse
import html
import json
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

# tr("Context", "English"), the text a JavaScript string literal.
TR_CALL = re.compile(r'\btr\(\s*"(\w+)"\s*,\s*("(?:[^"\\\n]|\\.)*")\s*\)')
# tr( as the page's own definition and forwarder write it, and as comments name it.
TR_PLUMBING = ("tr(context, english)", "tr()")
DATA_TEXT = re.compile(r'data-text="([^"|]+)\|([^"]*)"')
# The core's own context, loaded whole, and its notation (the points'
# names), which a language may leave English.
CORE_CONTEXT = "Construction"
NOTATION_CONTEXT = "Notation"


def language_of(ts_path):
    """The language of parallelprojektion_LANG.ts: LANG."""
    stem = pathlib.Path(ts_path).stem
    if "_" not in stem:
        sys.exit(f"ts2js: {ts_path}: no language in the name (NAME_LANG.ts)")
    return stem.rsplit("_", 1)[1]


def catalogue(ts_path):
    texts = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        table = texts.setdefault(context.findtext("name"), {})
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            if source is None or translation is None or not translation.text:
                continue
            if translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            table[source] = translation.text
    return texts


def used_texts(scripts, index_html):
    """The (context, English) pairs the page shows; errors for tr() calls
    that do not name their text literally."""
    used, errors = [], []
    for path in scripts:
        with open(path, encoding="utf-8") as f:
            script = f.read()
        for match in re.finditer(r"\btr\(", script):
            call = TR_CALL.match(script, match.start())
            if call:
                used.append((call.group(1), json.loads(call.group(2))))
            elif not script.startswith(TR_PLUMBING, match.start()):
                line = script.count("\n", 0, match.start()) + 1
                errors.append(f"{path}:{line}: tr() without a literal context and text")
    with open(index_html, encoding="utf-8") as f:
        for context, english in DATA_TEXT.findall(f.read()):
            used.append((context, html.unescape(english)))
    return used, errors


def page_texts(ts_path, used, errors):
    """The language's texts the page needs, and the core's whole."""
    texts = catalogue(ts_path)
    page = {}
    for context, english in used:
        translated = texts.get(context, {}).get(english)
        if translated is None:
            errors.append(f"{ts_path}: no translation for {context}|{english!r}")
            continue
        page.setdefault(context, {})[english] = translated
    if CORE_CONTEXT not in texts:
        errors.append(f"{ts_path}: no context {CORE_CONTEXT}")
    else:
        page[CORE_CONTEXT] = texts[CORE_CONTEXT]
    if NOTATION_CONTEXT in texts:
        page[NOTATION_CONTEXT] = texts[NOTATION_CONTEXT]
    return page


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("index_html")
    parser.add_argument("out_js")
    parser.add_argument("--ts", nargs="+", required=True)
    parser.add_argument("--scripts", nargs="+", required=True)
    args = parser.parse_args()
    used, errors = used_texts(args.scripts, args.index_html)
    languages = {}
    for ts_path in args.ts:
        languages[language_of(ts_path)] = page_texts(ts_path, used, errors)
    if errors:
        sys.exit("ts2js: " + "\nts2js: ".join(errors))
    names = ", ".join("translations/" + pathlib.Path(p).name for p in sorted(args.ts))
    with open(args.out_js, "w", encoding="utf-8") as out:
        out.write(f"// Generated from {names} by web/ts2js.py.\n")
        out.write("window.PP_TEXTS = ")
        json.dump(languages, out, ensure_ascii=False, separators=(",", ":"), sort_keys=True)
        out.write(";\n")


if __name__ == "__main__":
    main()
