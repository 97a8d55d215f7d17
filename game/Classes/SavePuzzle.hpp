#pragma once
// The saved puzzle: one JSON file per level in the documents directory with every piece's
// position, scale, visibility, state and snap group, plus the piece count, edges-only mode and
// difficulty, so an unfinished puzzle survives leaving the play screen and quitting the game.
//
// File "puzzle_data_<levelId>.json" for the game's own pictures and
// "puzzle_data_<appId>_<levelId>.json" for a pack:
//   {"pieceTable": [entry, ...], "gameMode": n, "edgesHidden": bool, "difficulty": 1|2|3}
//   entry: {"myCol", "myRow", "x", "y", "xScale", "yScale", "alpha", "isDropped", "isTouched",
//           "rightPlace": {"x", "y", "width", "height", "state"},
//           "snapPieces": [{"myCol", "myRow"}, ...]}
// Older files carry the target under "writePlace"; it is read the same way.
//
// The in-memory copy is what was loaded with the puzzle (or empty after a clear); writing the
// file does not change it. Reading is forgiving and never lets a damaged file break the board:
//   - a missing file, one that does not decode, or one that is not a JSON object counts as no
//     save (an empty object or array is the cleared form);
//   - restoring skips every entry that does not fit the puzzle on the board: wrong-typed or
//     missing fields, a column or row that no piece has, a target that is not this piece's
//     target in the current cut (another piece count, another board), non-finite numbers; the
//     log says why, and the board lets the pieces it could not restore fall into their trays;
//   - what is restored is made consistent: a placed piece lies on its target and is
//     immovable, every other piece is movable and kept at most half off the screen, a joined
//     group as one rigid unit (its members realigned to one another if the file tore it); scales
//     other than the tray or board scale are replaced by the one the state calls for; only an
//     inner piece that edges-only mode may switch stays hidden; snap partners that do not
//     exist, lie in the tray or differ in placement are dropped, and the groups are closed so
//     every member holds every other.
// A file that cannot be written is skipped (an ERROR in the log); the previous file stays. A
// file that exists but cannot be read (no read permission) counts as no save and is never
// written over while its puzzle is on the board: it may hold progress that becomes readable
// again.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/BoardModel.hpp"

class PuzzlePiece;
struct PuzzleState;

class SavePuzzle {
public:
    // "puzzle_data_<levelId>.json" or "puzzle_data_<appId>_<levelId>.json". When the second
    // would pass the file system's 255 bytes, the id is cut and followed by "~" and 16 hex
    // digits of a digest of the whole id: "puzzle_data_<start of appId>~<digest>_<levelId>.json".
    static std::string fileName(int levelId, const std::optional<std::string>& appId);

    // Writes the level's file from the board model (in its tray order) and the given values;
    // the piece count written is the global gameMode. The write is queued (see
    // engine::storage::writeFileQueued): it lands shortly after, and every storage read of the
    // file waits for it.
    void saveState(const Board::Model& model, bool edgesHidden, int difficulty, int levelId,
                   const std::optional<std::string>& appId) const;
    // Reads the level's file into the in-memory copy (empty when there is no usable save).
    void loadSavedData(int levelId, const std::optional<std::string>& appId);
    // A top-level value of the in-memory copy; null when absent. It lives until the copy
    // changes (the next load, clear or forget): a piece table is read in place, not copied.
    const nlohmann::json* getValue(const std::string& key) const;
    // Applies the in-memory pieceTable to the pieces of `board`, which lie in a W x H content
    // area, and shows the result on them (movable pieces above placed ones). Returns
    // the pieces that no usable entry restores (none without a pieceTable); each skipped
    // entry and the count of such pieces are logged as warnings (tag "Game") with the reason.
    std::vector<PuzzlePiece*> restorePieces(PuzzleState& board, float contentWidth, float contentHeight) const;
    // The column and row of every entry of the in-memory pieceTable, in file order (the tray
    // order when it was saved); empty without one.
    std::vector<std::pair<int, int>> savedOrder() const;
    // Empties the in-memory copy and rewrites the level's file as an empty record.
    void clearSaveData(int levelId, const std::optional<std::string>& appId);
    // Forgets the in-memory copy, leaving the file alone (a save the board cannot use).
    void forget() { m_saveData = nlohmann::json::object(); }

    const nlohmann::json& saveData() const { return m_saveData; }

    // One piece as the file and the driver's `dump pieces` show it.
    static nlohmann::json pieceEntry(const PuzzlePiece& piece);
    // The whole file's content.
    static nlohmann::json document(const Board::Model& model, bool edgesHidden, int difficulty);

private:
    // Whether the level's file is the unreadable one the last load found.
    bool isKept(int levelId, const std::optional<std::string>& appId) const;

    nlohmann::json m_saveData = nlohmann::json::object();
    std::optional<std::filesystem::path> m_keptFile;
};
