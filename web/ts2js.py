#!/usr/bin/env python3
"""Writes the German texts of the translation file as a script for the page:
PP_TEXTS[context][English] = German, for the contexts the page shows."""
import json
import sys
import xml.etree.ElementTree as ET

CONTEXTS = ("Accessibility", "Construction", "TProtocolWindow")


def main(ts_path, out_path):
    texts = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        if name not in CONTEXTS:
            continue
        table = texts.setdefault(name, {})
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            if source is None or translation is None or not translation.text:
                continue
            if translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            table[source] = translation.text
    missing = [c for c in CONTEXTS if c not in texts]
    if missing:
        sys.exit(f"ts2js: {ts_path}: no context {', '.join(missing)}")
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("// Generated from translations/parallelprojektion_de.ts by web/ts2js.py.\n")
        out.write("window.PP_TEXTS = ")
        json.dump({"de": texts}, out, ensure_ascii=False, indent=1, sort_keys=True)
        out.write(";\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
