#!/usr/bin/env python3
"""Makes the pack catalogue of the pack grid and its menu icons:

    make_catalogue.py --out RESOURCES --stage STAGE_DIR --packs PACKS_DIR [--settings FILE]

- Dynamic_Content/Resource/Config/content.json: {"apps": [{"package", "source"}, ...]} in grid
  order: every pack of packs.json ("bundled" for the one inside the application, "remote" for
  those to download) with the promotion slot ("advertisement") at PROMOTION_SLOT;
- Dynamic_Content/Resource/Icons_Menu/<package>.jpg: each pack's menu icon, cut from its first
  picture (the packs must have been staged in STAGE_DIR first, make_pack.py), and
  defaulticon.jpg, shown for a pack without its own icon.

A pack that left packs.json, or changed its id, leaves files of its old form behind in an
earlier build: its folder under Resource/, its menu icon and its archive in PACKS_DIR. They are
removed here, so the application carries only what the catalogue lists.
"""

import argparse
import json
import os
import shutil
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


def remove_stale(packs, out, archives):
    """Removes pack folders, menu icons and archives of packs that packs.json no longer has."""
    bundled = {p.id for p in packs if p.bundled}
    remote = {p.id + ".zip" for p in packs if not p.bundled}
    icons = {name for p in packs for name in (p.id + ".jpg", p.id + "@2x.jpg")}
    icons |= {"defaulticon.jpg", "defaulticon@2x.jpg"}
    # Pack folders are the only ones under Resource/ whose names are dotted package ids.
    resource = os.path.join(out, "Resource")
    for name in sorted(os.listdir(resource)) if os.path.isdir(resource) else []:
        if "." in name and name not in bundled and os.path.isdir(os.path.join(resource, name)):
            shutil.rmtree(os.path.join(resource, name))
    for folder, keep in ((os.path.join(out, ICONS), icons), (archives, remote)):
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if name not in keep:
                os.remove(os.path.join(folder, name))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="resource directory")
    parser.add_argument("--stage", required=True, help="where make_pack.py staged the packs")
    parser.add_argument("--packs", required=True, help="directory of the downloadable archives")
    parser.add_argument("--settings", default="", help="build settings file (default: settings/build.json)")
    args = parser.parse_args()
    try:
        packs = content_data.load_packs(content_data.load_settings(args.settings))
    except content_data.ContentError as error:
        parser.error(str(error))
    remove_stale(packs, args.out, args.packs)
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
