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
whose titles must exist. Pack titles are keyed as packs.json names the packs, "$packageName"
and "$licensorPackID" included; both are resolved against the build settings, as the content
generators resolve them, so every title lands under the id the game looks up. The file is the
same byte for byte on every run.

Usage: make_texts.py --out <resource dir> [--packs <packs.json>] [--settings <build.json>]
                     [--sheets <dir>, not used]
"""

import argparse
import json
import os
import sys

import strings

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(1, os.path.join(HERE, "..", "content"))

import content_data  # noqa: E402

DEFAULT_PACKS = content_data.PACKS_FILE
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


def pack_titles(settings):
    """The pack titles under their resolved ids; a failure when two land on the same id."""
    titles = {}
    for key, texts in strings.PACK_TITLES.items():
        package = content_data.resolve(key, settings)
        if package in titles:
            raise content_data.ContentError("two pack titles for %s" % package)
        titles[package] = texts
    return titles


def untitled_packs(packs, titles):
    """Packs of the shared pack list that have no title here (they would show "???")."""
    return [p.id for p in packs if p.id not in titles]


def document(titles):
    categories = dict(strings.CATEGORIES, packs=titles)
    return {
        "supportedLocales": list(strings.LOCALES),
        "categories": categories,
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
    parser.add_argument("--settings", default="", help="build settings file (default: settings/build.json)")
    parser.add_argument("--sheets", help="contact-sheet directory (the sheet is drawn by render_sheet)")
    args = parser.parse_args()

    faults = table_faults()
    if faults:
        sys.exit("Translation table faults:\n  " + "\n  ".join(faults))
    try:
        settings = content_data.load_settings(args.settings)
        titles = pack_titles(settings)
        untitled = untitled_packs(content_data.load_packs(settings, args.packs), titles)
    except content_data.ContentError as error:
        sys.exit("make_texts.py: %s" % error)
    if untitled:
        sys.exit("make_texts.py: no title in tools/texts/strings.py for the packs %s" % ", ".join(untitled))

    text = json.dumps(document(titles), ensure_ascii=False, indent=1) + "\n"
    write_atomically(os.path.join(args.out, "Configs", "TranslationConfig.json"), text)


if __name__ == "__main__":
    main()
