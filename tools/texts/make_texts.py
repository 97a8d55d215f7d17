#!/usr/bin/env python3
"""Writes the game's translation texts: <out>/Configs/TranslationConfig.json.

Format (read by the game's Translation module):
  {
    "supportedLocales": ["en", "ja", ...],      language codes in matching order
    "categories": {                              category -> key -> language code -> text
      "rating": {"title": {"en": "Do you like this game?", "ja": "...", ...}, ...},
      ...
      "packs": {"<pack identifier>": {"en": "Farm Friends", ...}, ...}
    },
    "strings": {"1": ["rating", "title"], ..., "100": ["packs"], ...}
  }
"strings" maps a string id (decimal text) to the path of its entry in "categories": a category
and a key, or the category alone for the pack titles (id 100). English is every text's fallback;
pack titles may carry codes that are no supported language (they are never selected).

The texts come from strings.py beside this script; tools/content/packs.json lists the packs
whose titles must exist. The file is the same byte for byte on every run.

Usage: make_texts.py --out <resource dir> [--packs <packs.json>] [--sheets <dir>, not used]
"""

import argparse
import json
import os
import sys

import strings

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PACKS = os.path.join(HERE, "..", "content", "packs.json")
ASCII_BLANKS = " \t\r\n"


def entry_for(path):
    node = strings.CATEGORIES
    for key in path:
        node = node[key]
    return node


def text_faults(where, texts, allowed):
    """What is wrong with one language-to-text map: missing, empty or stray languages."""
    faults = []
    for code in strings.LOCALES:
        text = texts.get(code)
        if not isinstance(text, str) or not text.strip():
            faults.append("%s: no %s text" % (where, code))
        elif text != text.strip(ASCII_BLANKS):
            faults.append("%s: %s text has blanks at an end" % (where, code))
    faults += ["%s: unknown language %r" % (where, code) for code in texts if code not in allowed]
    return faults


def table_faults():
    faults = []
    for string_id, path in sorted(strings.STRING_IDS.items()):
        try:
            entry = entry_for(path)
        except KeyError:
            faults.append("id %d: no entry %s" % (string_id, "/".join(path)))
            continue
        if len(path) == 2:
            faults += text_faults("id %d (%s)" % (string_id, ".".join(path)), entry, strings.LOCALES)
    allowed_for_packs = strings.LOCALES + strings.EXTRA_PACK_LOCALES
    for package, titles in strings.PACK_TITLES.items():
        faults += text_faults("pack %s" % package, titles, allowed_for_packs)
    # The game appends "?" to this text itself.
    for code, text in strings.TOAST["connection"].items():
        if text.rstrip("\u00a0").endswith(("?", "؟", "？")):
            faults.append("toast.connection: %s text ends with a question mark" % code)
    return faults


def untitled_packs(packs_file):
    """Packs of the shared pack list that have no title here (they would show "???")."""
    if not os.path.exists(packs_file):
        return []
    with open(packs_file, encoding="utf-8") as f:
        packs = json.load(f).get("packs", [])
    return [p["id"] for p in packs if p.get("id") not in strings.PACK_TITLES]


def document():
    return {
        "supportedLocales": list(strings.LOCALES),
        "categories": strings.CATEGORIES,
        "strings": {str(i): list(path) for i, path in sorted(strings.STRING_IDS.items())},
    }


def write_atomically(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the resource directory")
    parser.add_argument("--packs", default=DEFAULT_PACKS, help="the shared pack list")
    parser.add_argument("--sheets", help="contact-sheet directory (the sheet is drawn by render_sheet)")
    args = parser.parse_args()

    faults = table_faults()
    if faults:
        sys.exit("Translation table faults:\n  " + "\n  ".join(faults))
    for package in untitled_packs(args.packs):
        print("warning: pack %s has no title in tools/texts/strings.py" % package, file=sys.stderr)

    text = json.dumps(document(), ensure_ascii=False, indent=1) + "\n"
    write_atomically(os.path.join(args.out, "Configs", "TranslationConfig.json"), text)


if __name__ == "__main__":
    main()
