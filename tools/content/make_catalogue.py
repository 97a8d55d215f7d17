#!/usr/bin/env python3
"""Makes the pack catalogue of the pack grid and its menu icons:

    make_catalogue.py --out RESOURCES --stage STAGE_DIR [--settings FILE]

- Dynamic_Content/Resource/Config/content.json: {"apps": [{"package", "source"}, ...]} in grid
  order: every pack of packs.json ("bundled" for the one inside the application, "remote" for
  those to download) with the promotion slot ("advertisement") at PROMOTION_SLOT;
- Dynamic_Content/Resource/Icons_Menu/<package>.jpg: each pack's menu icon, cut from its first
  picture (the packs must have been staged in STAGE_DIR first, make_pack.py), and
  defaulticon.jpg, shown for a pack without its own icon.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import appart  # noqa: E402
import content_data  # noqa: E402
import draw  # noqa: E402
from themes import theme  # noqa: E402

CATALOGUE = "Dynamic_Content/Resource/Config/content.json"
ICONS = "Dynamic_Content/Resource/Icons_Menu/"
# Position (from 0) of the promotion slot in the grid: the first row's last tile on a wide screen.
PROMOTION_SLOT = 3
# The package of the promotion slot is not read; it names what the slot is for.
PROMOTION_PACKAGE = "promotion"


def catalogue(packs):
    entries = [{"package": p.id, "source": "bundled" if p.bundled else "remote"} for p in packs]
    entries.insert(min(PROMOTION_SLOT, len(entries)), {"package": PROMOTION_PACKAGE, "source": "advertisement"})
    return {"apps": entries}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="resource directory")
    parser.add_argument("--stage", required=True, help="where make_pack.py staged the packs")
    parser.add_argument("--settings", default="", help="build settings file (optional)")
    args = parser.parse_args()
    try:
        settings = content_data.load_settings(args.settings)
        packs = content_data.load_packs(licensor_id=settings["licensorPackID"])
    except content_data.ContentError as error:
        parser.error(str(error))
    icons = os.path.join(args.out, ICONS)
    for pack in packs:
        picture = os.path.join(args.stage, pack.id, "Levels", "1.jpg")
        draw.write(os.path.join(icons, pack.id + ".jpg"), appart.menu_icon(picture, theme(pack.theme).flags[0]),
                   *appart.MENU_SIZE)
    draw.write(os.path.join(icons, "defaulticon.jpg"), appart.menu_placeholder(), *appart.MENU_SIZE)
    target = os.path.join(args.out, CATALOGUE)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(catalogue(packs), indent=2) + "\n")


if __name__ == "__main__":
    main()
