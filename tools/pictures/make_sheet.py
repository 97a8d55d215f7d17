#!/usr/bin/env python3
"""Draws the pictures' contact sheet, pictures.png: every game picture, read back from the
finished JPEG files, at half size in a grid of 6 columns with its id, and its @2x tile beside
the first row's ends so the tile's corners and rim can be checked too.
"""

import argparse
import os

from PIL import Image, ImageDraw

COLUMNS = 6
THUMB_W, THUMB_H = 384, 256
GAP, LABEL_H = 8, 22


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="resource directory")
    parser.add_argument("--sheets", required=True, help="contact-sheet directory")
    parser.add_argument("--count", type=int, default=48)
    args = parser.parse_args()
    levels = os.path.join(args.out, "Resource", "Levels")
    rows = (args.count + COLUMNS - 1) // COLUMNS
    cell_w, cell_h = THUMB_W + GAP, THUMB_H + LABEL_H + GAP
    sheet = Image.new("RGB", (COLUMNS * cell_w + GAP + 340, rows * cell_h + GAP), (58, 58, 66))
    draw = ImageDraw.Draw(sheet)
    for index in range(args.count):
        picture_id = index + 1
        x = GAP + (index % COLUMNS) * cell_w
        y = GAP + (index // COLUMNS) * cell_h
        picture = Image.open(os.path.join(levels, "%d.jpg" % picture_id)).convert("RGB")
        sheet.paste(picture.resize((THUMB_W, THUMB_H), Image.LANCZOS), (x, y + LABEL_H))
        draw.text((x + 2, y + 4), "%d  (%dx%d)" % (picture_id, picture.width, picture.height), fill=(240, 240, 240))
        if index % COLUMNS == 0 and index // COLUMNS < rows:
            tile = Image.open(os.path.join(levels, "%d@2x.png" % picture_id)).convert("RGBA")
            sheet.paste(tile, (COLUMNS * cell_w + GAP, y + LABEL_H), tile)
    os.makedirs(args.sheets, exist_ok=True)
    sheet.save(os.path.join(args.sheets, "pictures.png"))


if __name__ == "__main__":
    main()
