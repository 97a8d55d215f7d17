"""Writes the piece-count table of the cuts (geometry.GRIDS) as a C++ header, so the game and
its tests build their boards on the grids these tools cut.

Usage: emit_grids.py OUT.hpp
"""

import os
import sys

from geometry import GRIDS

HEADER = """#pragma once
// Made by tools/cuts/emit_grids.py from the table of the jigsaw cuts (tools/cuts/geometry.py,
// GRIDS); edit the table there.

#include <array>

// One jigsaw cut: the piece count and its grid of columns and rows.
struct PieceGrid {{
    int count;
    int cols;
    int rows;
}};

// Every cut the resources hold, fewest pieces first.
inline constexpr std::array<PieceGrid, {n}> kPieceGrids{{{{
{rows}
}}}};
"""


def main():
    out = sys.argv[1]
    rows = "\n".join(f"    {{{count}, {cols}, {rows}}}," for count, (cols, rows) in sorted(GRIDS.items()))
    text = HEADER.format(n=len(GRIDS), rows=rows)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    # Left alone when unchanged, so what includes it is not rebuilt.
    if os.path.exists(out) and open(out).read() == text:
        return
    with open(out, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
