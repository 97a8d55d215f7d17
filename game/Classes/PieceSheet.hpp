#pragma once
// Piece-sheet descriptors: for one piece count, where each numbered piece lies in a level
// picture (the bounding rectangle of its shape, in pixels of the 768x512 picture).
//
// The descriptor of n pieces is the data file "Resource/Images/Pieces/<n>/<n>_sheet.json" of
// the resources (the module `<n>_sheet`). Its frame list is not always in piece order: piece i
// is found through getFrameIndex with the decimal text of i, never by position.
//
// A descriptor is read the first time it is asked for and kept for the rest of the run. A file
// that is missing or malformed (frames without whole-pixel rectangles, a frame index that does
// not name every piece exactly once) gives no descriptor, so the board can refuse the piece
// count instead of building a broken puzzle.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One frame record; all values are whole pixels.
struct SheetFrame {
    int x = 0;  // place in the packed picture (not read by the game)
    int y = 0;
    int width = 0;  // the piece's bounding rectangle
    int height = 0;
    int sourceX = 0;  // its top-left corner in the level picture
    int sourceY = 0;
    int sourceWidth = 768;  // the whole picture
    int sourceHeight = 512;
};

struct Sheet {
    std::vector<SheetFrame> frames;  // one per piece
    int sheetContentWidth = 0;       // size of the packed picture (not read by the game)
    int sheetContentHeight = 0;
};

class SheetInfo {
public:
    // A descriptor from its decoded file; nullopt when it does not have the form above.
    static std::optional<SheetInfo> fromJson(const nlohmann::json& document);

    const Sheet& getSheet() const { return m_sheet; }
    // The 1-based position in getSheet().frames of the piece named `name` ("1" to "<n>");
    // nullopt for a name that is no piece of this descriptor.
    std::optional<int> getFrameIndex(const std::string& name) const;
    // Piece `number`'s frame (counted from 1), through the frame index; null when out of range.
    const SheetFrame* pieceFrame(int number) const;

private:
    Sheet m_sheet;
    std::vector<int> m_positionOfPiece;  // index = piece number - 1
};

namespace PieceSheet {

// The descriptor of `pieceCount` pieces from the run's resources, loaded once; null when the
// file is missing or malformed (logged as an error once).
const SheetInfo* load(int pieceCount);

}  // namespace PieceSheet
