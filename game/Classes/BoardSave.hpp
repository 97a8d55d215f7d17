#pragma once
// The saved puzzle's content over the board model: writing a piece's entry and the whole
// document, and reading a saved piece table back into a model. SavePuzzle (SavePuzzle.hpp,
// which documents the format and the reading rules) owns the file; these functions are its
// format, with no file and no engine service, so tables of documents can test them directly.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/BoardModel.hpp"

namespace Board {

// Piece i as the file and the driver's `dump pieces` show it.
nlohmann::json pieceEntry(const Model& model, int i);
// The whole file's content: the pieces in model order, the piece count, edges-only mode and
// difficulty.
nlohmann::json document(const Model& model, int gameMode, bool edgesHidden, int difficulty);

struct Restored {
    std::vector<int> missing;           // the pieces no usable entry restores
    std::vector<std::string> warnings;  // why entries were skipped, then the count of missing pieces
};
// Applies a saved pieceTable (a JSON array) to the model of the board on the screen, which
// lies in a W x H content area; `edgesHidden` is the saved edges-only mode. Entries that do
// not fit are skipped; what is restored is made consistent (see SavePuzzle.hpp).
Restored restore(Model& model, const nlohmann::json& table, bool edgesHidden, float contentWidth, float contentHeight);
// The column and row of every readable entry of a pieceTable, in file order.
std::vector<std::pair<int, int>> savedOrder(const nlohmann::json& table);

}  // namespace Board
