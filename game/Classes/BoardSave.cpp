#include "Classes/BoardSave.hpp"

// Sections: writing; reading one entry; restoring (applying entries, closing the snap groups,
// settling groups, visibility).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <set>

namespace Board {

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

std::string pieceName(int col, int row) { return "piece " + std::to_string(col) + "," + std::to_string(row); }

struct SavedEntry {
    int piece = -1;
    float x = 0, y = 0, alpha = 1;
    bool isDropped = false;
    RightPlace target;
    std::vector<GridPos> partners;
};

// One saved entry read against the board; on failure `why` says what did not fit.
std::optional<SavedEntry> readEntry(const nlohmann::json& entry, const Model& model,
                                    const std::map<GridPos, int>& byGrid, std::string& why) {
    if (!entry.is_object()) {
        why = "an entry that is not an object";
        return std::nullopt;
    }
    const auto col = gridNumber(entry, "myCol"), row = gridNumber(entry, "myRow");
    if (!col || !row) {
        why = "an entry without a column and row";
        return std::nullopt;
    }
    const std::string name = pieceName(*col, *row);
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
    if (!sameTarget(*target, model.at(saved.piece).rightPlace)) {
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

// A placed piece lies on its target and is immovable; any other is movable where it was
// saved, at board scale when it is out of its tray.
void applyEntry(Model& model, const SavedEntry& saved) {
    Piece& piece = model.at(saved.piece);
    piece.rightPlace = saved.target;
    piece.isDropped = saved.isDropped;
    piece.alpha = saved.alpha;
    const bool onBoard = saved.target.state || saved.isDropped;
    piece.xScale = onBoard ? kBoardScale : piece.trayScale;
    piece.yScale = onBoard ? kBoardScale : piece.trayScale;
    piece.isTouched = !saved.target.state;
    piece.x = saved.target.state ? saved.target.x : saved.x;
    piece.y = saved.target.state ? saved.target.y : saved.y;
}

// Groups from the saved links, keeping only links between restored pieces on the board that
// agree in placement; each member ends up holding every other member, saved partners first.
void closeGroups(Model& model, const std::vector<SavedEntry>& entries, const std::map<GridPos, int>& byGrid) {
    const std::size_t n = model.pieces.size();
    std::vector<std::size_t> root(n);
    std::iota(root.begin(), root.end(), 0);
    auto find = [&root](std::size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    std::set<int> restored;
    for (const auto& e : entries) restored.insert(e.piece);
    auto linkable = [&](int a, int b) {
        const Piece &pa = model.at(a), &pb = model.at(b);
        return a != b && restored.count(a) && restored.count(b) && pa.outOfTray() && pb.outOfTray() &&
               pa.rightPlace.state == pb.rightPlace.state;
    };
    std::map<int, std::vector<int>> savedLinks;
    for (const auto& e : entries)
        for (const auto& pos : e.partners) {
            const auto it = byGrid.find(pos);
            if (it == byGrid.end() || !linkable(e.piece, it->second)) continue;
            savedLinks[e.piece].push_back(it->second);
            root[find(static_cast<std::size_t>(e.piece))] = find(static_cast<std::size_t>(it->second));
        }
    for (int piece = 0; piece < model.size(); ++piece) {
        std::vector<int> members;
        auto addMember = [&](int m) {
            if (m != piece && std::find(members.begin(), members.end(), m) == members.end()) members.push_back(m);
        };
        for (int m : savedLinks[piece]) addMember(m);
        for (int m = 0; m < model.size(); ++m)
            if (find(static_cast<std::size_t>(m)) == find(static_cast<std::size_t>(piece))) addMember(m);
        model.at(piece).group = std::move(members);
    }
}

// A joined group moves as one: its members keep the offsets from their targets that the first
// of them has (a file written by an older game may hold a group torn apart), and the whole
// group is pulled back onto the screen by one shift, so no member lands on another.
void settleGroups(Model& model, float contentWidth, float contentHeight) {
    constexpr float kSameOffset = 0.01f;
    std::set<int> done;
    for (int i = 0; i < model.size(); ++i) {
        const Piece& piece = model.at(i);
        if (piece.rightPlace.state || done.count(i)) continue;
        done.insert(i);
        const float dx = piece.x - piece.rightPlace.x, dy = piece.y - piece.rightPlace.y;
        for (int mi : piece.group) {
            done.insert(mi);
            Piece& m = model.at(mi);
            if (std::fabs(m.x - m.rightPlace.x - dx) > kSameOffset ||
                std::fabs(m.y - m.rightPlace.y - dy) > kSameOffset) {
                m.x = m.rightPlace.x + dx;
                m.y = m.rightPlace.y + dy;
            }
        }
        keepGroupOnScreen(model, i, contentWidth, contentHeight);
    }
}

// Only a piece that edges-only mode may switch can be hidden; anything else saved as hidden
// would be lost to the player.
void showUnswitchablePieces(Model& model, bool edgesHidden) {
    for (int i = 0; i < model.size(); ++i)
        if (!edgesHidden || !switchable(model, i)) model.at(i).alpha = 1;
}

}  // namespace

// --- Writing ---

// Every drop saves the whole board: the entries are filled key by key, as a braced list of
// pairs would build and copy each member twice.
nlohmann::json pieceEntry(const Model& model, int i) {
    const Piece& piece = model.at(i);
    nlohmann::json partners = nlohmann::json::array();
    for (int m : piece.group) {
        nlohmann::json partner = nlohmann::json::object();
        partner["myCol"] = model.at(m).col;
        partner["myRow"] = model.at(m).row;
        partners.push_back(std::move(partner));
    }
    const RightPlace& t = piece.rightPlace;
    nlohmann::json target = nlohmann::json::object();
    target["x"] = tidy(t.x);
    target["y"] = tidy(t.y);
    target["width"] = tidy(t.width);
    target["height"] = tidy(t.height);
    target["state"] = t.state;
    nlohmann::json entry = nlohmann::json::object();
    entry["myCol"] = piece.col;
    entry["myRow"] = piece.row;
    entry["x"] = tidy(piece.x);
    entry["y"] = tidy(piece.y);
    entry["xScale"] = tidy(piece.xScale);
    entry["yScale"] = tidy(piece.yScale);
    entry["alpha"] = tidy(piece.alpha);
    entry["isDropped"] = piece.isDropped;
    entry["isTouched"] = piece.isTouched;
    entry["rightPlace"] = std::move(target);
    entry["snapPieces"] = std::move(partners);
    return entry;
}

nlohmann::json document(const Model& model, int gameMode, bool edgesHidden, int difficulty) {
    nlohmann::json table = nlohmann::json::array();
    for (int i = 0; i < model.size(); ++i) table.push_back(pieceEntry(model, i));
    return {{"pieceTable", std::move(table)},
            {"gameMode", gameMode},
            {"edgesHidden", edgesHidden},
            {"difficulty", difficulty}};
}

// --- Reading ---

Restored restore(Model& model, const nlohmann::json& table, bool edgesHidden, float contentWidth, float contentHeight) {
    Restored out;
    if (!table.is_array()) return out;
    std::map<GridPos, int> byGrid;
    for (int i = 0; i < model.size(); ++i) byGrid[{model.at(i).col, model.at(i).row}] = i;

    std::vector<SavedEntry> entries;
    std::set<int> restored;
    for (const auto& entry : table) {
        std::string why;
        auto saved = readEntry(entry, model, byGrid, why);
        if (saved && restored.count(saved->piece)) {
            why = pieceName(model.at(saved->piece).col, model.at(saved->piece).row) + ": a second entry";
            saved.reset();
        }
        if (!saved) {
            out.warnings.push_back("Saved piece not restored, " + why);
            continue;
        }
        applyEntry(model, *saved);
        restored.insert(saved->piece);
        entries.push_back(std::move(*saved));
    }
    for (int i = 0; i < model.size(); ++i)
        if (!restored.count(i)) out.missing.push_back(i);
    if (!out.missing.empty())
        out.warnings.push_back(std::to_string(out.missing.size()) + " of " + std::to_string(model.size()) +
                               " pieces not in the saved puzzle: they fall into their trays again");
    closeGroups(model, entries, byGrid);
    settleGroups(model, contentWidth, contentHeight);
    showUnswitchablePieces(model, edgesHidden);
    return out;
}

std::vector<std::pair<int, int>> savedOrder(const nlohmann::json& table) {
    std::vector<std::pair<int, int>> order;
    if (!table.is_array()) return order;
    for (const auto& entry : table) {
        if (!entry.is_object()) continue;
        const auto col = gridNumber(entry, "myCol"), row = gridNumber(entry, "myRow");
        if (col && row) order.push_back({*col, *row});
    }
    return order;
}

}  // namespace Board
