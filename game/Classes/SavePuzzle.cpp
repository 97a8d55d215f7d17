#include "Classes/SavePuzzle.hpp"

// Sections: file names and writing; loading; restoring. The format itself (entries, the
// document, reading a piece table back) is Board's, in BoardSave.cpp.

#include <cstdint>
#include <cstdio>

#include "Classes/BoardSave.hpp"
#include "Classes/PuzzlePiece.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"

namespace {

std::filesystem::path filePath(int levelId, const std::optional<std::string>& appId) {
    return engine::directories().resolve(SavePuzzle::fileName(levelId, appId), engine::BaseDir::documents);
}

// One directory entry holds at most this many bytes.
constexpr std::size_t kMaxFileName = 255;

// FNV-1a, 64 bits: the same id gives the same digest in every build and on every machine.
std::string digestText(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace

std::string SavePuzzle::fileName(int levelId, const std::optional<std::string>& appId) {
    const std::string level = std::to_string(levelId);
    if (!appId) return "puzzle_data_" + level + ".json";
    std::string name = "puzzle_data_" + *appId + "_" + level + ".json";
    if (name.size() <= kMaxFileName) return name;
    // Too long for one entry: the id's start and a digest of the whole id. "~" stands in no
    // pack id, so such a name never equals the plain form of another id.
    const std::string tail = "~" + digestText(*appId) + "_" + level + ".json";
    const std::size_t room = kMaxFileName - std::string("puzzle_data_").size() - tail.size();
    return "puzzle_data_" + appId->substr(0, room) + tail;
}

nlohmann::json SavePuzzle::pieceEntry(const PuzzlePiece& piece) {
    PuzzleState& board = piece.board();
    board.readPose(piece.index());
    return Board::pieceEntry(board.model, piece.index());
}

nlohmann::json SavePuzzle::document(const Board::Model& model, bool edgesHidden, int difficulty) {
    return Board::document(model, G().record.gameMode, edgesHidden, difficulty);
}

// Every drop saves, on the frame path: the text is made here and the storage's worker writes
// it, so a drop never waits for the disk. A write that failed is reported at the next save.
void SavePuzzle::saveState(const Board::Model& model, bool edgesHidden, int difficulty, int levelId,
                           const std::optional<std::string>& appId) const {
    for (const auto& failed : engine::storage::takeFailedQueuedWrites())
        services::LOGGER().error("Game", "Could not write the saved puzzle " + failed.filename().string());
    if (isKept(levelId, appId)) return;
    // Invalid UTF-8 in a string is replaced rather than losing the save.
    std::string text =
        document(model, edgesHidden, difficulty).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    engine::storage::writeFileQueued(filePath(levelId, appId), std::move(text));
}

void SavePuzzle::loadSavedData(int levelId, const std::optional<std::string>& appId) {
    const auto file = filePath(levelId, appId);
    auto loaded = engine::storage::readJson(file);
    m_saveData = loaded && loaded->is_object() ? std::move(*loaded) : nlohmann::json::object();
    m_keptFile.reset();
    if (!loaded && engine::storage::pathExists(file) && !engine::storage::readFile(file, 0)) {
        m_keptFile = file;
        services::LOGGER().error("Game", "The saved puzzle " + file.filename().string() +
                                             " cannot be read: it is kept as it is and this puzzle starts fresh");
    }
}

bool SavePuzzle::isKept(int levelId, const std::optional<std::string>& appId) const {
    return m_keptFile && *m_keptFile == filePath(levelId, appId);
}

const nlohmann::json* SavePuzzle::getValue(const std::string& key) const {
    const auto it = m_saveData.find(key);
    if (it == m_saveData.end() || it->is_null()) return nullptr;
    return &*it;
}

void SavePuzzle::clearSaveData(int levelId, const std::optional<std::string>& appId) {
    m_saveData = nlohmann::json::object();
    if (isKept(levelId, appId)) return;
    if (!engine::storage::writeJson(filePath(levelId, appId), m_saveData))
        services::LOGGER().error("Game", "Could not clear the saved puzzle " + fileName(levelId, appId));
}

std::vector<PuzzlePiece*> SavePuzzle::restorePieces(PuzzleState& board, float contentWidth, float contentHeight) const {
    const auto table = getValue("pieceTable");
    if (!table || !table->is_array()) return {};
    const auto hidden = getValue("edgesHidden");
    board.readPoses();
    const Board::Restored restored = Board::restore(
        board.model, *table, hidden && hidden->is_boolean() && hidden->get<bool>(), contentWidth, contentHeight);
    for (const auto& warning : restored.warnings) services::LOGGER().warning("Game", warning);
    board.showPoses();
    const std::vector<PuzzlePiece*>& pieces = board.views;
    // Movable pieces lie above placed ones.
    for (PuzzlePiece* piece : pieces)
        if (piece && piece->isTouched()) piece->toFront();
    std::vector<PuzzlePiece*> missing;
    for (int i : restored.missing) missing.push_back(pieces[static_cast<std::size_t>(i)]);
    return missing;
}

std::vector<std::pair<int, int>> SavePuzzle::savedOrder() const {
    const auto table = getValue("pieceTable");
    return table ? Board::savedOrder(*table) : std::vector<std::pair<int, int>>{};
}
