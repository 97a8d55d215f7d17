// The soak's actions: what the restless child, the player and the device do.

#include <algorithm>
#include <cmath>

#include "support/DriverTree.hpp"
#include "support/SoakPlay.hpp"

namespace test::soak {

namespace {

// The screens a visit may go to straight away, as `goto` lines.
const std::vector<std::string>& screens() {
    static const std::vector<std::string> all = {"Scenes.MenuScene",
                                                 "Scenes.LevelScene {\"fromMenu\": true}",
                                                 "Scenes.LevelScene {\"fromMenu\": false}",
                                                 "Scenes.settingScene",
                                                 "Scenes.MoreGamesScene",
                                                 "Scenes.PackTestScene",
                                                 "Scenes.PromoTestScene",
                                                 "Scenes.PromoTestScene {\"interstitial\": true}"};
    return all;
}

// The middles of what the display tree shows, topmost layer first: where a curious finger goes.
void shownPoints(const json& node, Point offset, std::vector<Point>& into) {
    if (!node.is_object() || node.value("isVisible", true) == false || node.value("alpha", 1.0) <= 0.02) return;
    const Point at{offset.x + node.value("x", 0.0f), offset.y + node.value("y", 0.0f)};
    const auto children = node.find("children");
    if (children == node.end()) {
        if (at.x >= 0 && at.x <= kW && at.y >= 0 && at.y <= kH) into.push_back(at);
        return;
    }
    for (const auto& child : *children) shownPoints(child, at, into);
}

}  // namespace

// --- Actions ---

void Soak::step() {
    ++m_report.counts["actions"];
    const int pick = uniform(0, 99);
    if (pick < 20) return tapSomethingShown();
    if (pick < 28) return tapAnywhere();
    if (pick < 34) return dragAnywhere();
    if (pick < 37) return twoFingers();
    if (pick < 45) return visitScreen();
    if (pick < 48) return openBoard();
    if (pick < 51) return playFromMenu();
    if (pick < 81) return playBoard();
    if (pick < 85) return suspendAndResume();
    if (pick < 91) return showAndCloseAd();
    if (pick < 96) return answerAlerts();
    // Where no screen takes the back key it leaves the game; now and then that is the restart.
    if (pick < 97) return takesBack() || chance(0.05) ? pressBack() : idle();
    return idle();
}

void Soak::tapSomethingShown() {
    const json tree = m_game->dump("tree");
    if (!tree.is_object()) return;
    std::vector<Point> points;
    // The last layer that shows anything is what a finger meets first.
    const auto layers = tree.value("children", json::array());
    for (auto layer = layers.rbegin(); layer != layers.rend() && (points.empty() || chance(0.2)); ++layer)
        shownPoints(*layer, {tree.value("x", 0.0f), tree.value("y", 0.0f)}, points);
    if (points.empty()) return tapAnywhere();
    const Point p = points[static_cast<std::size_t>(uniform(0, static_cast<int>(points.size()) - 1))];
    send("tap " + at({std::clamp(p.x + uniformF(-4, 4), 0.0f, kW), std::clamp(p.y + uniformF(-4, 4), 0.0f, kH)}));
    ++m_report.counts["taps"];
    advance(uniform(100, 1500));
    if (chance(0.3)) checkPieces(pieces(), "a tap");
}

void Soak::tapAnywhere() {
    for (int i = uniform(1, 4); i > 0; --i) {
        send("tap " + at(anyPoint()));
        ++m_report.counts["taps"];
        advance(uniform(50, 800));
    }
    checkPieces(pieces(), "random taps");
}

void Soak::dragAnywhere() {
    send(board::dragLine(anyPoint(), anyPoint(), uniform(17, 900)));
    ++m_report.counts["drags"];
    advance(uniform(100, 600));
    checkPieces(pieces(), "a random drag");
}

// Two fingers down at once, moving and lifted (or cancelled) in turn.
void Soak::twoFingers() {
    const Point a = anyPoint(), b = anyPoint();
    send("touch began 1 " + at(a));
    send("touch began 2 " + at(b));
    for (int i = uniform(1, 8); i > 0; --i) {
        send("touch moved " + std::to_string(uniform(1, 2)) + " " + at(anyPoint()));
        advance(kFrameMs);
    }
    send("touch ended 1 " + at(anyPoint()));
    send(std::string("touch ") + (chance(0.5) ? "ended" : "cancelled") + " 2 " + at(anyPoint()));
    ++m_report.counts["twoFingerTouches"];
    advance(400);
    checkPieces(pieces(), "two fingers");
}

void Soak::visitScreen() {
    const auto& all = screens();
    send("goto " + all[static_cast<std::size_t>(uniform(0, static_cast<int>(all.size()) - 1))]);
    ++m_report.counts["visits"];
    advance(uniform(300, 2500));
}

// The way a player gets to a picture: the menu, the built-in pack, a tile of the level grid,
// and on a first visit a piece count from the play screen's chooser.
void Soak::playFromMenu() {
    send("goto Scenes.MenuScene");
    advance(1500);
    if (const auto pack = treeOrigin(m_game->dump("tree"), "pack:org.example.jigsaw")) {
        send("tap " + at({pack->x, pack->y}));
        advance(1500);
    }
    send("tap " + at({uniformF(60, 510), uniformF(60, 300)}));  // somewhere on the grid
    advance(1000);
    const auto& counts = board::pieceCounts();
    const int n = counts[static_cast<std::size_t>(uniform(0, static_cast<int>(counts.size()) - 1))];
    if (const auto count = treeOrigin(m_game->dump("tree"), "count" + std::to_string(n))) {
        send("tap " + at({count->x, count->y}));
        ++m_report.counts["countsChosen"];
    }
    ++m_report.counts["menuToBoard"];
    m_untaken.clear();
    advance(1500);
}

void Soak::openBoard() {
    const auto& counts = board::pieceCounts();
    const int n = counts[static_cast<std::size_t>(uniform(0, static_cast<int>(counts.size()) - 1))];
    send("goto Scenes.PuzzleTestScene {\"levelId\": " + std::to_string(uniform(1, kLevels)) +
         ", \"gameMode\": " + std::to_string(n) + "}");
    ++m_report.counts["boardsOpened"];
    m_untaken.clear();
    advance(1500);  // past the longest drop-in
}

void Soak::playBoard() {
    const json now = pieces();
    if (now.empty()) return openBoard();
    const int choice = uniform(0, 9);
    if (choice < 4) return completePuzzle();
    if (choice < 6) {
        for (int i = uniform(1, 6); i > 0 && solveOne("a drop on its place"); --i) {}
        return;
    }
    if (choice < 8) {
        for (int i = uniform(1, 4); i > 0; --i) dropAnywhere();
        return;
    }
    reopenBoard();
}

// The board is left and opened again (as after quitting): it comes back as it was left. Only a
// ready board with a dropped piece has saved its last change, and a finished one starts afresh.
void Soak::reopenBoard() {
    advance(400);  // fades and slides end, and their saves are made
    const json board = m_game->dump("board");
    const json before = pieces();
    if (!board.is_object() || !board.value("piecesInPlace", false) || before.empty()) return;
    const bool dropped =
        std::any_of(before.begin(), before.end(), [](const json& p) { return p["isDropped"].get<bool>(); });
    const bool finished =
        std::all_of(before.begin(), before.end(), [](const json& p) { return p["rightPlace"]["state"].get<bool>(); });
    if (!dropped || finished) return;
    json params = {{"levelId", board["levelId"]}, {"gameMode", board["gameMode"]}};
    if (board["appID"].is_string()) params.update({{"appID", board["appID"]}, {"isBundled", board["isBundled"]}});
    send("goto Scenes.MenuScene");  // it removes every other screen, so the board is built anew
    advance(500);
    send("goto Scenes.PuzzleTestScene " + params.dump());
    ++m_report.counts["restores"];
    m_untaken.clear();
    advance(100);
    const json after = pieces();
    compareRestored(before, after);
    checkPieces(after, "a restore");
}

// The unplaced piece a finger can take: the topmost in drawing order with its body on the
// screen and under no other unplaced piece's box; else the topmost one.
const json* Soak::pickPiece(const json& all, int cols, int rows, bool onTopOnly) {
    const json tree = m_game->dump("tree");
    std::vector<std::string> order = board::pieceDrawingOrder(tree);
    std::map<std::string, const json*> byName;
    for (const auto& p : all)
        if (!p["rightPlace"]["state"].get<bool>()) byName[board::pieceName(p)] = &p;
    std::vector<const json*> above;
    for (auto name = order.rbegin(); name != order.rend(); ++name) {
        const auto it = byName.find(*name);
        if (it == byName.end() || m_untaken.count(*name)) continue;
        const Point body = board::bodyPoint(*it->second, cols, rows);
        const bool covered = std::any_of(above.begin(), above.end(), [&](const json* q) {
            const Point c = board::shownCentre(*q);
            const float hw = c.x - (*q)["x"].get<float>(), hh = c.y - (*q)["y"].get<float>();
            return std::abs(body.x - c.x) < hw && std::abs(body.y - c.y) < hh;
        });
        if (!covered && body.x > 1 && body.x < kW - 1 && body.y > 1 && body.y < kH - 1) return it->second;
        if (onTopOnly && above.empty()) return it->second;
        above.push_back(it->second);
    }
    return above.empty() ? nullptr : above.front();
}

// A native alert takes every touch: a player answers it before going on.
bool Soak::answeredAlert() {
    const json alerts = m_game->dump("alerts");
    if (!alerts.is_array() || alerts.empty()) return false;
    answerAlerts();
    return true;
}

bool Soak::solveOne(const std::string& why) {
    if (answeredAlert()) return true;
    const json all = pieces();
    const auto grid = board::gridOf(static_cast<int>(all.size()));
    if (!grid) return false;
    const json* piece = pickPiece(all, grid->first, grid->second, false);
    if (!piece) return false;
    const json& t = (*piece)["rightPlace"];
    const Point target{t["x"].get<float>() + t["width"].get<float>() / 2,
                       t["y"].get<float>() + t["height"].get<float>() / 2};
    send(board::dragLine(board::bodyPoint(*piece, grid->first, grid->second), target, uniform(60, 400)));
    ++m_report.counts["drops"];
    advance(300);  // the slide onto the place
    const json after = pieces();
    noteUntaken(*piece, after);
    return checkPieces(after, why);
}

// A piece that did not move when dragged at its body is covered there (by a control, say):
// it is left alone on this board, and counted.
void Soak::noteUntaken(const json& before, const json& after) {
    for (const auto& p : after)
        if (p["myCol"] == before["myCol"] && p["myRow"] == before["myRow"] && p["x"] == before["x"] &&
            p["y"] == before["y"] && !p["rightPlace"]["state"].get<bool>()) {
            m_untaken.insert(board::pieceName(p));
            if (m_options.trace) m_options.trace("# untaken " + p.dump());
            ++m_report.counts["untakenPieces"];
        }
}

void Soak::completePuzzle() {
    m_untaken.clear();
    json all = pieces();
    const int n = static_cast<int>(all.size());
    for (int tries = 3 * n; tries > 0; --tries) {
        const bool done =
            std::all_of(all.begin(), all.end(), [](const json& p) { return p["rightPlace"]["state"].get<bool>(); });
        if (done) {
            ++m_report.counts["completions"];
            ++m_report.completionsByCount[n];
            advance(uniform(3000, 16000));  // the reward plays, then the controls come back
            return;
        }
        if (!solveOne("a drop while completing")) return;
        all = pieces();
        if (static_cast<int>(all.size()) != n) return;  // the board went away (an ad, a tap on home)
    }
    ++m_report.counts["completionsGivenUp"];
}

void Soak::dropAnywhere() {
    if (answeredAlert()) return;
    const json all = pieces();
    const auto grid = board::gridOf(static_cast<int>(all.size()));
    if (!grid) return;
    const json* piece = pickPiece(all, grid->first, grid->second, true);
    if (!piece) return;
    // Edges and corners as often as the middle: that is where pieces get lost.
    Point to = anyPoint();
    if (chance(0.4)) to = {chance(0.5) ? 0.0f : kW, chance(0.5) ? 0.0f : kH};
    if (chance(0.3)) to = {chance(0.5) ? 0.0f : kW, uniformF(0, kH)};
    send(board::dragLine(board::bodyPoint(*piece, grid->first, grid->second), to, uniform(17, 500)));
    ++m_report.counts["drops"];
    advance(uniform(100, 400));
    const json after = pieces();
    noteUntaken(*piece, after);
    checkPieces(after, "a drop at " + at(to));
}

void Soak::suspendAndResume() {
    send("system suspend");
    advance(chance(0.2) ? uniform(60000, 600000) : uniform(100, 5000));
    send("system resume");
    ++m_report.counts["suspends"];
    advance(uniform(100, 1500));
}

void Soak::showAndCloseAd() {
    const json ads = m_game->dump("ads");
    if (!ads.is_object()) return;
    const json plugins = ads.value("plugins", json::object());
    for (const auto& [network, plugin] : plugins.items())
        if (plugin.is_object() && plugin.value("showing", json()).is_string()) {
            send("ad " + network + " close " + plugin["showing"].get<std::string>());
            advance(300);
        }
    if (chance(0.3)) {
        send(std::string("ad kidoz show panelView") + (chance(0.5) ? " open" : ""));
        advance(uniform(100, 3000));
        for (int i = uniform(0, 3); i > 0; --i) {
            send("ad kidoz handle");
            advance(uniform(100, 1000));
        }
        send("ad kidoz close panelView");
    } else {
        const char* networks[] = {"admob", "applovin", "kidoz"};
        const std::string network = networks[uniform(0, 2)], kind = chance(0.6) ? "interstitial" : "rewardedVideo";
        send("ad " + network + " show " + kind);
        advance(uniform(200, 7000));
        if (chance(0.5))
            send("tap " + at({kW - 30, 30}));
        else
            send("ad " + network + " close " + kind + (chance(0.5) ? " reward" : ""));
    }
    ++m_report.counts["adShows"];
    advance(uniform(200, 1500));
}

void Soak::answerAlerts() {
    const json alerts = m_game->dump("alerts");
    if (!alerts.is_array() || alerts.empty()) return tapSomethingShown();
    const int buttons = static_cast<int>(alerts[0].value("buttons", json::array()).size());
    if (buttons > 0 && chance(0.8)) {
        send("alert " + std::to_string(uniform(1, buttons)));
    } else {
        send("key back down");
        send("key back up");
    }
    ++m_report.counts["alertsAnswered"];
    advance(uniform(100, 1000));
}

bool Soak::takesBack() const {
    for (const char* screen : {"Scenes.GameScene", "Scenes.LevelScene", "Scenes.settingScene", "Scenes.MoreGamesScene"})
        if (m_scene == screen) return true;
    return false;
}

void Soak::pressBack() {
    send("key back down");
    advance(kFrameMs);
    send("key back up");
    ++m_report.counts["backKeys"];
    advance(uniform(200, 1500));
}

void Soak::idle() {
    ++m_report.counts["idles"];
    advance(chance(0.05) ? uniform(60000, 300000) : uniform(2000, 20000));
}

}  // namespace test::soak
