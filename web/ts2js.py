#!/usr/bin/env python3
"""Writes the page's texts from the translation file as a script for the page:
PP_TEXTS.de[context][English] = German.

The page names each of its texts by context and English text: tr("Context",
"English") in its scripts (web/page/*.js), data-text="Context|English" in
index.html. Every such
text must be in the translation file with a finished German translation, and
every tr() call must name its text literally, so that nothing the page shows
escapes the catalogue; otherwise the build fails and names the text. The
construction's texts (context Construction), which the core draws, go along
whole.

Usage: ts2js.py TS_FILE INDEX_HTML OUT_JS SCRIPT...
"""
import html
import json
import re
import sys
import xml.etree.ElementTree as ET

# tr("Context", "English"), the text a JavaScript string literal.
TR_CALL = re.compile(r'\btr\(\s*"(\w+)"\s*,\s*("(?:[^"\\\n]|\\.)*")\s*\)')
# tr( as the page's own definition and forwarder write it, and as comments name it.
TR_PLUMBING = ("tr(context, english)", "tr()")
DATA_TEXT = re.compile(r'data-text="([^"|]+)\|([^"]*)"')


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


def main(ts_path, index_html, out_path, *scripts):
    texts = catalogue(ts_path)
    used, errors = used_texts(scripts, index_html)
    page = {}
    for context, english in used:
        german = texts.get(context, {}).get(english)
        if german is None:
            errors.append(f"{ts_path}: no German for {context}|{english!r}")
            continue
        page.setdefault(context, {})[english] = german
    if "Construction" not in texts:
        errors.append(f"{ts_path}: no context Construction")
    if errors:
        sys.exit("ts2js: " + "\nts2js: ".join(errors))
    page["Construction"] = texts["Construction"]
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("// Generated from translations/parallelprojektion_de.ts by web/ts2js.py.\n")
        out.write("window.PP_TEXTS = ")
        json.dump({"de": page}, out, ensure_ascii=False, indent=1, sort_keys=True)
        out.write(";\n")


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
