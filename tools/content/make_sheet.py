#!/usr/bin/env python3
"""Draws the content's contact sheet, content.png, from the finished files:

    make_sheet.py --out RESOURCES --stage STAGE_DIR --sheets SHEETS_DIR [--settings FILE]

Rows: the app icons of the promotion document (its @2x files, labelled with id and name) and the
placeholder; the wide promotion pictures and their placeholder; the pack menu icons in grid
order (labelled "bundled", "licensor" or "download") and the default one; the More-games
background and group header bar; then, per pack, its
three backgrounds with the overlay laid over the level-grid background, as the level grid
shows them. Every image sits on a checkerboard so transparency shows.
"""

import argparse
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import content_data  # noqa: E402

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
GAP, LABEL = 10, 30
BACKGROUND = (58, 58, 66)


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def checker(size, step=8):
    board = Image.new("RGB", size, (200, 200, 200))
    draw = ImageDraw.Draw(board)
    for y in range(0, size[1], step):
        for x in range(0, size[0], step):
            if (x // step + y // step) % 2:
                draw.rectangle((x, y, x + step - 1, y + step - 1), fill=(235, 235, 235))
    return board


def framed(path, size):
    """The image at path scaled to fit size, on a checkerboard."""
    image = Image.open(path).convert("RGBA")
    image.thumbnail(size, Image.LANCZOS)
    cell = checker(image.size)
    cell.paste(image, (0, 0), image)
    return cell


def with_overlay(background, overlay, size):
    base = Image.open(background).convert("RGBA").resize(size, Image.LANCZOS)
    top = Image.open(overlay).convert("RGBA").resize(size, Image.LANCZOS)
    return Image.alpha_composite(base, top).convert("RGB")


class Sheet:
    """Rows of labelled cells, laid out top to bottom."""

    def __init__(self):
        self.rows = []

    def row(self, title, cells):
        self.rows.append((title, cells))

    def render(self):
        width = max(GAP + sum(img.width + GAP for img, _ in cells) for _, cells in self.rows)
        height = sum(LABEL + max(img.height for img, _ in cells) + LABEL + GAP for _, cells in self.rows) + GAP
        sheet = Image.new("RGB", (width, height), BACKGROUND)
        draw = ImageDraw.Draw(sheet)
        y = GAP
        for title, cells in self.rows:
            draw.text((GAP, y), title, fill=(255, 235, 160), font=font(18))
            y += LABEL
            x = GAP
            for image, label in cells:
                sheet.paste(image, (x, y))
                draw.text((x, y + image.height + 4), label, fill=(240, 240, 240), font=font(12))
                x += image.width + GAP
            y += max(img.height for img, _ in cells) + LABEL + GAP
        return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="resource directory")
    parser.add_argument("--stage", required=True, help="where make_pack.py staged the packs")
    parser.add_argument("--sheets", required=True, help="contact-sheet directory")
    parser.add_argument("--settings", default="", help="build settings file (default: settings/build.json)")
    args = parser.parse_args()
    images = os.path.join(args.out, "Promo/Bundle/Images")
    with open(os.path.join(args.out, "Promo/Bundle/promoConfig.json"), encoding="utf-8") as f:
        promo = json.load(f)
    with open(os.path.join(args.out, "Dynamic_Content/Resource/Config/content.json"), encoding="utf-8") as f:
        entries = json.load(f)["apps"]
    packs = {p.id: p for p in content_data.load_packs(content_data.load_settings(args.settings))}

    sheet = Sheet()
    icons = []
    for app in promo["apps"]:
        icons.append((framed(os.path.join(images, app["icon"].replace(".png", "@2x.png")), (128, 128)),
                      "%d %s" % (app["id"], app["name"][:18])))
        if "experiment" in app:
            icons.append((framed(os.path.join(images, app["experiment"]["icon1"].replace(".png", "@2x.png")),
                                 (128, 128)), "%d variant" % app["id"]))
    icons.append((framed(os.path.join(images, "defaulticon@2x.png"), (128, 128)), "placeholder"))
    sheet.row("App icons (Promo/Bundle/Images, @2x)", icons)
    wide = [(framed(os.path.join(images, app["promoicon"].replace(".jpg", "@2x.jpg")), (240, 180)),
             "%d %s" % (app["id"], app["name"][:26])) for app in promo["apps"] if app["promoicon"]]
    wide.append((framed(os.path.join(images, "defaultpromoicon@2x.jpg"), (240, 180)), "placeholder"))
    sheet.row("Wide promotion pictures (@2x)", wide[:8])
    sheet.row("Wide promotion pictures, continued", wide[8:])
    sheet.row("More-games screen: background and group header bar (Promo/Images/header.png)", [
        (framed(os.path.join(images, promo["moregames"]["background"].replace(".jpg", "@2x.jpg")), (570, 320)),
         promo["moregames"]["background"]),
        (framed(os.path.join(args.out, "Promo/Images/header.png"), (1200, 90)), "header.png, 1200 x 90"),
    ])
    menu_dir = os.path.join(args.out, "Dynamic_Content/Resource/Icons_Menu")
    menu = []
    for entry in entries:
        if entry["source"] == "advertisement":
            menu.append((checker((168, 112)), "promotion slot"))
            continue
        pack = packs[entry["package"]]
        kind = "bundled" if pack.bundled else "licensor" if pack.licensor else "download"
        menu.append((framed(os.path.join(menu_dir, pack.id + "@2x.jpg"), (168, 112)),
                     "%s (%s, %d)" % (pack.theme, kind, pack.pictures)))
    menu.append((framed(os.path.join(menu_dir, "defaulticon@2x.jpg"), (168, 112)), "default"))
    sheet.row("Pack menu icons in grid order (Dynamic_Content/Resource/Icons_Menu)", menu)
    for pack in packs.values():
        folder = os.path.join(args.stage, pack.id, "Backgrounds")
        sheet.row("Pack %s (%s): floor, level grid with overlay, overlay" % (pack.id, pack.theme), [
            (framed(os.path.join(folder, "floor.jpg"), (285, 180)), "floor.jpg"),
            (with_overlay(os.path.join(folder, "floor_levelscene.jpg"), os.path.join(folder, "overlay.png"),
                          (285, 160)), "floor_levelscene.jpg + overlay.png"),
            (framed(os.path.join(folder, "overlay.png"), (285, 160)), "overlay.png"),
            (framed(os.path.join(args.stage, pack.id, "Levels", "1.png"), (162, 108)), "Levels/1.png"),
        ])
    os.makedirs(args.sheets, exist_ok=True)
    sheet.render().save(os.path.join(args.sheets, "content.png"))


if __name__ == "__main__":
    main()
