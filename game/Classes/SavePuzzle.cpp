#include "Classes/SavePuzzle.hpp"

// Sections: file names and writing; loading; restoring (reading one entry, applying it,
// closing the snap groups, visibility and stacking).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>

#include "Classes/PuzzlePiece.hpp"
#include "Globals.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"

namespace {

using GridPos = std::pair<int, int>;  // column, row

// A float written with the fewest digits that read back as the same float (41.1, not
// 41.099998474121094), so the file stays readable and a round trip is exact.
double tidy(float v) {
    if (!std::isfinite(v)) return 0;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

std::filesystem::path filePath(int levelId, const std::optional<std::string>& appId) {
    return engine::directories().resolve(SavePuzzle::fileName(levelId, appId), engine::BaseDir::documents);
}

std::optional<float> finiteNumber(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<int> gridNumber(const nlohmann::json& object, const char* key) {
    const auto v = finiteNumber(object, key);
    if (!v || *v != std::floor(*v)) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<bool> flag(const nlohmann::json& object, const char* key, bool absent) {
    const auto it = object.find(key);
    if (it == object.end()) return absent;
    if (!it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

std::optional<RightPlace> readTarget(const nlohmann::json& entry) {
    auto it = entry.find("rightPlace");
    if (it == entry.end()) it = entry.find("writePlace");
    if (it == entry.end() || !it->is_object()) return std::nullopt;
    const auto x = finiteNumber(*it, "x"), y = finiteNumber(*it, "y");
    const auto w = finiteNumber(*it, "width"), h = finiteNumber(*it, "height");
    const auto state = flag(*it, "state", false);
    if (!x || !y || !w || !h || !state) return std::nullopt;
    return RightPlace{*x, *y, *w, *h, *state};
}

// The target a saved entry names must be this piece's target on this board: otherwise the
// entry comes from another cut or another layout and would strand the piece.
bool sameTarget(const RightPlace& a, const RightPlace& b) {
    constexpr float kTolerance = 1;
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
           std::fabs(a.width - b.width) <= kTolerance && std::fabs(a.height - b.height) <= kTolerance;
}

struct SavedEntry {
    PuzzlePiece* piece = nullptr;
    float x = 0, y = 0, alpha = 1;
    bool isDropped = false;
    RightPlace target;
    std::vector<GridPos> partners;
};

// One saved entry read against the board; on failure `why` says what did not fit.
std::optional<SavedEntry> readEntry(const nlohmann::json& entry, const std::map<GridPos, PuzzlePiece*>& byGrid,
                                    std::string& why) {
    if (!entry.is_object()) {
        why = "an entry that is not an object";
        return std::nullopt;
    }
    const auto col = gridNumber(entry, "myCol"), row = gridNumber(entry, "myRow");
    if (!col || !row) {
        why = "an entry without a column and row";
        return std::nullopt;
    }
    const std::string name = "piece " + std::to_string(*col) + "," + std::to_string(*row);
    const auto found = byGrid.find({*col, *row});
    if (found == byGrid.end()) {
        why = name + ": no such piece in this puzzle";
        return std::nullopt;
    }
    SavedEntry saved;
    saved.piece = found->second;
    const auto x = finiteNumber(entry, "x"), y = finiteNumber(entry, "y");
    const auto target = readTarget(entry);
    const auto dropped = flag(entry, "isDropped", false);
    if (!x || !y || !target || !dropped) {
        why = name + ": its position, target or state cannot be read";
        return std::nullopt;
    }
    if (!sameTarget(*target, saved.piece->rightPlace)) {
        why = name + ": its saved target differs from its place on this board";
        return std::nullopt;
    }
    saved.x = *x;
    saved.y = *y;
    saved.target = *target;
    saved.isDropped = *dropped;
    saved.alpha = std::clamp(finiteNumber(entry, "alpha").value_or(1), 0.0f, 1.0f);
    const auto partners = entry.find("snapPieces");
    if (partners != entry.end() && partners->is_array())
        for (const auto& p : *partners) {
            if (!p.is_object()) continue;
            const auto pc = gridNumber(p, "myCol"), pr = gridNumber(p, "myRow");
            if (pc && pr) saved.partners.push_back({*pc, *pr});
        }
    return saved;
}

void applyEntry(const SavedEntry& saved) {
    PuzzlePiece& piece = *saved.piece;
    piece.rightPlace = saved.target;
    piece.isDropped = saved.isDropped;
    piece.alpha = saved.alpha;
    const bool onBoard = saved.target.state || saved.isDropped;
    piece.xScale = onBoard ? PuzzlePiece::kBoardScale : piece.initial_scale_x;
    piece.yScale = onBoard ? PuzzlePiece::kBoardScale : piece.initial_scale_y;
    if (saved.target.state) {
        piece.removeListener();
        piece.x = saved.target.x;
        piece.y = saved.target.y;
        return;
    }
    if (!piece.isTouched) piece.addListener();
    piece.x = saved.x;
    piece.y = saved.y;
}

// Groups from the saved links, keeping only links between restored pieces on the board that
// agree in placement; each member ends up holding every other member, saved partners first.
void closeGroups(const std::vector<PuzzlePiece*>& pieces, const std::vector<SavedEntry>& entries,
                 const std::map<GridPos, PuzzlePiece*>& byGrid) {
    std::map<PuzzlePiece*, std::size_t> index;
    for (std::size_t i = 0; i < pieces.size(); ++i) index[pieces[i]] = i;
    std::vector<std::size_t> root(pieces.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&root](std::size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    std::set<PuzzlePiece*> restored;
    for (const auto& e : entries) restored.insert(e.piece);
    auto linkable = [&restored](PuzzlePiece* a, PuzzlePiece* b) {
        return a != b && restored.count(a) && restored.count(b) && (a->isDropped || a->rightPlace.state) &&
               (b->isDropped || b->rightPlace.state) && a->rightPlace.state == b->rightPlace.state;
    };
    std::map<PuzzlePiece*, std::vector<PuzzlePiece*>> savedOrder;
    for (const auto& e : entries)
        for (const auto& pos : e.partners) {
            const auto it = byGrid.find(pos);
            if (it == byGrid.end() || !linkable(e.piece, it->second)) continue;
            savedOrder[e.piece].push_back(it->second);
            root[find(index[e.piece])] = find(index[it->second]);
        }
    for (PuzzlePiece* piece : pieces) {
        std::vector<PuzzlePiece*> members;
        auto addMember = [&](PuzzlePiece* m) {
            if (m != piece && std::find(members.begin(), members.end(), m) == members.end()) members.push_back(m);
        };
        for (PuzzlePiece* m : savedOrder[piece]) addMember(m);
        for (PuzzlePiece* m : pieces)
            if (find(index[m]) == find(index[piece])) addMember(m);
        piece->snapPieces = std::move(members);
    }
}

// A joined group moves as one: its members keep the offsets from their targets that the first
// of them has (a file written by an older game may hold a group torn apart), and the whole
// group is pulled back onto the screen by one shift, so no member lands on another.
void settleGroups(const std::vector<PuzzlePiece*>& pieces, float contentWidth, float contentHeight) {
    constexpr float kSameOffset = 0.01f;
    std::set<const PuzzlePiece*> done;
    for (PuzzlePiece* piece : pieces) {
        if (piece->rightPlace.state || done.count(piece)) continue;
        done.insert(piece);
        const float dx = piece->x - piece->rightPlace.x, dy = piece->y - piece->rightPlace.y;
        for (PuzzlePiece* m : piece->snapPieces) {
            done.insert(m);
            if (std::fabs(m->x - m->rightPlace.x - dx) > kSameOffset ||
                std::fabs(m->y - m->rightPlace.y - dy) > kSameOffset) {
                m->x = m->rightPlace.x + dx;
                m->y = m->rightPlace.y + dy;
            }
        }
        piece->keepGroupOnScreen(contentWidth, contentHeight);
    }
}

// Only a movable inner piece outside any group with an edge piece can be hidden by
// edges-only mode; anything else saved as hidden would be lost to the player.
void showUnswitchablePieces(const std::vector<PuzzlePiece*>& pieces, bool edgesHidden) {
    for (PuzzlePiece* piece : pieces) {
        const bool groupHasEdge = std::any_of(piece->snapPieces.begin(), piece->snapPieces.end(),
                                              [](const PuzzlePiece* m) { return m->isEdgePiece; });
        const bool switchable = piece->isTouched && !piece->isEdgePiece && !groupHasEdge;
        if (!edgesHidden || !switchable) piece->alpha = 1;
    }
}

}  // namespace

namespace {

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
    nlohmann::json partners = nlohmann::json::array();
    for (const PuzzlePiece* m : piece.snapPieces) partners.push_back({{"myCol", m->myCol}, {"myRow", m->myRow}});
    const RightPlace& t = piece.rightPlace;
    return {{"myCol", piece.myCol},
            {"myRow", piece.myRow},
            {"x", tidy(piece.x)},
            {"y", tidy(piece.y)},
            {"xScale", tidy(piece.xScale)},
            {"yScale", tidy(piece.yScale)},
            {"alpha", tidy(piece.alpha)},
            {"isDropped", piece.isDropped},
            {"isTouched", piece.isTouched},
            {"rightPlace",
             {{"x", tidy(t.x)},
              {"y", tidy(t.y)},
              {"width", tidy(t.width)},
              {"height", tidy(t.height)},
              {"state", t.state}}},
            {"snapPieces", std::move(partners)}};
}

nlohmann::json SavePuzzle::document(const std::vector<PuzzlePiece*>& pieces, bool edgesHidden, int difficulty) {
    nlohmann::json table = nlohmann::json::array();
    for (const PuzzlePiece* piece : pieces) table.push_back(pieceEntry(*piece));
    return {{"pieceTable", std::move(table)},
            {"gameMode", G().record.gameMode},
            {"edgesHidden", edgesHidden},
            {"difficulty", difficulty}};
}

// Every drop saves, on the frame path: the text is made here and the storage's worker writes
// it, so a drop never waits for the disk. A write that failed is reported at the next save.
void SavePuzzle::saveState(const std::vector<PuzzlePiece*>& pieces, bool edgesHidden, int difficulty, int levelId,
                           const std::optional<std::string>& appId) const {
    for (const auto& failed : engine::storage::takeFailedQueuedWrites())
        G().services.LOGGER->error("Game", "Could not write the saved puzzle " + failed.filename().string());
    if (isKept(levelId, appId)) return;
    // Invalid UTF-8 in a string is replaced rather than losing the save.
    std::string text =
        document(pieces, edgesHidden, difficulty).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    engine::storage::writeFileQueued(filePath(levelId, appId), std::move(text));
}

void SavePuzzle::loadSavedData(int levelId, const std::optional<std::string>& appId) {
    const auto file = filePath(levelId, appId);
    auto loaded = engine::storage::readJson(file);
    m_saveData = loaded && loaded->is_object() ? std::move(*loaded) : nlohmann::json::object();
    m_keptFile.reset();
    if (!loaded && engine::storage::pathExists(file) && !engine::storage::readFile(file, 0)) {
        m_keptFile = file;
        G().services.LOGGER->error("Game", "The saved puzzle " + file.filename().string() +
                                               " cannot be read: it is kept as it is and this puzzle starts fresh");
    }
}

bool SavePuzzle::isKept(int levelId, const std::optional<std::string>& appId) const {
    return m_keptFile && *m_keptFile == filePath(levelId, appId);
}

std::optional<nlohmann::json> SavePuzzle::getValue(const std::string& key) const {
    const auto it = m_saveData.find(key);
    if (it == m_saveData.end() || it->is_null()) return std::nullopt;
    return *it;
}

void SavePuzzle::clearSaveData(int levelId, const std::optional<std::string>& appId) {
    m_saveData = nlohmann::json::object();
    if (isKept(levelId, appId)) return;
    if (!engine::storage::writeJson(filePath(levelId, appId), m_saveData))
        G().services.LOGGER->error("Game", "Could not clear the saved puzzle " + fileName(levelId, appId));
}

std::vector<PuzzlePiece*> SavePuzzle::restorePieces(const std::vector<PuzzlePiece*>& pieces, float contentWidth,
                                                    float contentHeight) const {
    const auto table = getValue("pieceTable");
    if (!table || !table->is_array()) return {};
    std::map<GridPos, PuzzlePiece*> byGrid;
    for (PuzzlePiece* piece : pieces) byGrid[{piece->myCol, piece->myRow}] = piece;

    std::vector<SavedEntry> entries;
    std::set<const PuzzlePiece*> restored;
    for (const auto& entry : *table) {
        std::string why;
        auto saved = readEntry(entry, byGrid, why);
        if (saved && restored.count(saved->piece)) {
            why = saved->piece->name + ": a second entry";
            saved.reset();
        }
        if (!saved) {
            G().services.LOGGER->warning("Game", "Saved piece not restored, " + why);
            continue;
        }
        applyEntry(*saved);
        restored.insert(saved->piece);
        entries.push_back(std::move(*saved));
    }
    std::vector<PuzzlePiece*> missing;
    for (PuzzlePiece* piece : pieces)
        if (!restored.count(piece)) missing.push_back(piece);
    if (!missing.empty())
        G().services.LOGGER->warning("Game", std::to_string(missing.size()) + " of " + std::to_string(pieces.size()) +
                                                 " pieces not in the saved puzzle: they fall into their trays again");
    closeGroups(pieces, entries, byGrid);
    settleGroups(pieces, contentWidth, contentHeight);
    const auto hidden = getValue("edgesHidden");
    showUnswitchablePieces(pieces, hidden && hidden->is_boolean() && hidden->get<bool>());
    // Movable pieces lie above placed ones.
    for (PuzzlePiece* piece : pieces)
        if (piece->isTouched) piece->toFront();
    return missing;
}

std::vector<std::pair<int, int>> SavePuzzle::savedOrder() const {
    std::vector<std::pair<int, int>> order;
    const auto table = getValue("pieceTable");
    if (!table || !table->is_array()) return order;
    for (const auto& entry : *table) {
        if (!entry.is_object()) continue;
        const auto col = gridNumber(entry, "myCol"), row = gridNumber(entry, "myRow");
        if (col && row) order.push_back({*col, *row});
    }
    return order;
}
