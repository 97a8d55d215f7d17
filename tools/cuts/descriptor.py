"""The piece-sheet descriptor of a cut, written as JSON to
Resource/Images/Pieces/<n>/<n>_sheet.json (the descriptor module `<n>_sheet` of that folder):

    {
      "sheet": {
        "frames": [ {"x", "y", "width", "height", "sourceX", "sourceY",
                     "sourceWidth": 768, "sourceHeight": 512}, ... ],   one per piece
        "sheetContentWidth": W, "sheetContentHeight": H
      },
      "frameIndex": {"1": position, ..., "<n>": position}
    }

- `getSheet()` gives "sheet"; `getFrameIndex(name)` gives frameIndex[name], the 1-based position
  of piece `name`'s frame record in "frames" (nothing for a name not in the map).
- width, height, sourceX, sourceY: the piece's rectangle in the 768x512 picture (whole pixels;
  sizes even). sourceWidth, sourceHeight: the picture's size.
- x, y and sheetContentWidth/Height place the piece images side by side, in rows, in a packed
  picture (the game reads none of them; they are kept so the record is complete).
- Frame order: piece order for 6, 9 and 72 pieces; text order of the piece names ("1", "10",
  "11", ..., "2", "20", ...) for 12, 16, 30 and 56 pieces. Readers always go through frameIndex.
"""

import json

import geometry

TEXT_ORDER_COUNTS = (12, 16, 30, 56)
PACK_PADDING = 2
PACK_MAX_WIDTH = 2048


def frame_order(count):
    """Piece numbers in the order of their frame records."""
    pieces = list(range(1, count + 1))
    if count in TEXT_ORDER_COUNTS:
        pieces.sort(key=str)
    return pieces


def _pack(sizes):
    """Shelf packing of (w, h) sizes in the given order: positions and the packed picture size."""
    positions, x, y, row_height, width = [], 0, 0, 0, 0
    for w, h in sizes:
        if x > 0 and x + w > PACK_MAX_WIDTH:
            x, y, row_height = 0, y + row_height + PACK_PADDING, 0
        positions.append((x, y))
        width = max(width, x + w)
        row_height = max(row_height, h)
        x += w + PACK_PADDING
    return positions, (width, y + row_height)


def descriptor(cut):
    """The descriptor as a JSON-ready dict."""
    order = frame_order(cut.count)
    rects = [cut.rects[piece] for piece in order]
    positions, (sheet_w, sheet_h) = _pack([(w, h) for (_, _, w, h) in rects])
    frames = [{'x': px, 'y': py, 'width': w, 'height': h, 'sourceX': sx, 'sourceY': sy,
               'sourceWidth': geometry.PICTURE_WIDTH, 'sourceHeight': geometry.PICTURE_HEIGHT}
              for (px, py), (sx, sy, w, h) in zip(positions, rects)]
    position = {piece: k + 1 for k, piece in enumerate(order)}
    return {
        'sheet': {'frames': frames, 'sheetContentWidth': sheet_w, 'sheetContentHeight': sheet_h},
        'frameIndex': {str(piece): position[piece] for piece in range(1, cut.count + 1)},
    }


def write(cut, path):
    """Writes the descriptor with one frame record a line, so that it reads as a table."""
    d = descriptor(cut)
    sheet = d['sheet']
    frames = ',\n'.join('   ' + json.dumps(f, separators=(', ', ': ')) for f in sheet['frames'])
    text = ('{\n "sheet": {\n  "frames": [\n' + frames + '\n  ],\n'
            f'  "sheetContentWidth": {sheet["sheetContentWidth"]},\n'
            f'  "sheetContentHeight": {sheet["sheetContentHeight"]}\n }},\n'
            ' "frameIndex": ' + json.dumps(d['frameIndex'], separators=(', ', ': ')) + '\n}\n')
    if json.loads(text) != d:
        raise AssertionError('descriptor text does not read back as written')
    with open(path, 'w', encoding='ascii') as out:
        out.write(text)
