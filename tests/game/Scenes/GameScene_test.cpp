// The play screen: the walk through the level grid's tile order, the controls around the
// completion and the reward, the piece-count overlay (first visit, choice, plain close), the
// back key, the promotion check and the analytics screen view.

#include "Scenes/GameScene.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/storage/Files.hpp"

#include "Classes/AdManagerNew.hpp"
#include "Classes/Manager.hpp"
#include "Configs/EngineConfig.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Scenes/PieceCountOverlay.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Directories.hpp"
#include "engine/system/SystemServices.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using nlohmann::json;

// Stands in for the level grid; remembers the parameters it was entered with.
struct GridStandIn : engine::scene::Scene {
    // The parameters sit in a function-local static, so they outlive the scene object and can be
    // read after the screen is gone. They would also leak from one test into the next, which is
    // why the Screen constructor sets them back to null.
    static json& lastParams() {
        static json params;
        return params;
    }
    void show(const engine::scene::SceneEvent& event) override {
        // Only the "will" phase records, so each entry is stored once, and leaving the grid does
        // not touch the value.
        if (event.phase == engine::scene::Phase::will) lastParams() = event.params;
    }
};

// The tile order a 48-level grid of 6 tiles a page publishes.
const std::vector<int> kTileOrder48 = {1,  2,  3,  7,  8,  9,  13, 14, 15, 19, 20, 21, 4,  5,  6,  10,
                                       11, 12, 16, 17, 18, 22, 23, 24, 25, 26, 27, 31, 32, 33, 37, 38,
                                       39, 43, 44, 45, 28, 29, 30, 34, 35, 36, 40, 41, 42, 46, 47, 48};

// The place of `object` in the drawing order of the tree under `root` (bottom first); -1 when absent.
int drawingRank(const engine::DisplayObject& root, const engine::DisplayObject* object) {
    // Counts nodes in pre-order: a parent comes before its children and a later sibling after the
    // whole subtree of an earlier one. With a root holding A (with child A1) and B the ranks are
    // 0, 1, 2 and 3, so a larger rank means drawn later and therefore on top.
    int rank = 0, found = -1;
    // A std::function rather than auto, because the lambda has to call itself through the captured
    // name.
    std::function<void(const engine::DisplayObject&)> visit = [&](const engine::DisplayObject& node) {
        if (&node == object) found = rank;
        ++rank;
        // Only groups have children; for other objects the cast gives null and the walk ends
        // there.
        if (const auto* group = dynamic_cast<const engine::Group*>(&node))
            for (const auto& child : group->children()) visit(*child);
    };
    visit(root);
    return found;
}

struct Screen {
    explicit Screen(const std::function<void(engine::DeviceProfile&)>& profile = {}) : game(profile) {
        auto& registry = game.engine().scenes().registry();
        registry.add<GameScene>(GameScene::kName);
        registry.add<GridStandIn>("Scenes.LevelScene");
        EngineConfig::load();  // the piece cuts
        for (int i = 1; i <= 48; ++i) G().record.levels.push_back({i, "random", {}});
        // The items carry the shuffled tile order while the levels above run 1 to 48, so a walk by
        // items and a walk by level id give different results.
        for (int id : kTileOrder48) G().session.items.push_back({id});
        // Marks the first visit as done, so open() builds a board at once. Tests of the first
        // visit set it to false again before they open the screen.
        G().record.didEnterGameScene = true;
        GridStandIn::lastParams() = nullptr;
    }
    // The destructor body runs before the member `game` is destroyed, so the board is taken down
    // while the engine still exists.
    ~Screen() { Manager::get().destroy(); }
    void open(int levelId) {
        // A later visit builds the screen anew, as the level grid's removal of other screens does.
        if (game.engine().scenes().find(GameScene::kName)) game.engine().scenes().removeScene(GameScene::kName);
        // The picture to play is passed through the session, not through the scene parameters, so
        // it has to be set before the scene change.
        G().session.levelId = levelId;
        game.backend().gotoScene(GameScene::kName, json::object());
        game.advance(20);
    }
    // Needs an earlier open(), since the result is dereferenced. It also works after going home,
    // because the left screen is only hidden until removeHidden() or removeScene() takes it away.
    GameScene& scene() { return *dynamic_cast<GameScene*>(game.engine().scenes().find(GameScene::kName)); }
    float alpha(GameScene::Control c) { return scene().control(c)->alpha; }
    float scale(GameScene::Control c) { return scene().control(c)->xScale; }
    std::string current() { return game.engine().scenes().currentName().value_or(""); }
    bool backKey() { return game.backend().key("back", engine::KeyPhase::down); }
    PieceCountOverlay& overlay() { return *scene().piecesOverlay(); }
    // Taps the centre of the object's bounds through the normal touch path, not by calling its
    // handler. What is hidden, disabled or covered therefore gets the same treatment as under a
    // real finger.
    void tapOn(const engine::DisplayObject& object) {
        const engine::Rect r = object.contentBounds();
        game.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Translates a piece count into the index of its image, for example 12 into index 2. The count
    // must be one of kCounts: for another number the search would end at the size of the list,
    // which is no valid image.
    void tapCount(int pieces) {
        const auto& counts = PieceCountOverlay::kCounts;
        const auto at = std::find(counts.begin(), counts.end(), pieces) - counts.begin();
        tapOn(*overlay().countImage(static_cast<std::size_t>(at)));
    }
    // Gives 0 when no board exists, so a test can compare the count without first checking the
    // pointer.
    std::size_t pieceCount() { return Manager::get().pieces() ? Manager::get().pieces()->size() : 0; }
    // Reads the record back from disk rather than from G(), so a check on it shows that the change
    // was saved and not merely set in memory.
    std::optional<json> storedRecord() { return engine::storage::readJson(game.documents() / "data.json"); }

    test::HeadlessGame game;
};

// Steps once from a given picture and compares session and Manager, which must agree after the
// step. Each case gets a fresh Screen, so no board or position carries over.
TEST(GameScene, WalksTheTileOrderNotTheLevelIds) {
    struct Case {
        int from;
        bool forwards;
        int expected;
    };
    // In the published order 3 is followed by 7 and 21 by 4, where counting ids would give 4 and
    // 22. 24 to 25 and 45 to 28 cross into the next stretch, and 4 and 28 walk the same seams
    // backwards. 48 and 1 are the ends, where the picture stays the same.
    const Case cases[] = {{3, true, 7},   {21, true, 4},  {24, true, 25}, {45, true, 28},
                          {4, false, 21}, {48, true, 48}, {1, false, 1},  {28, false, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.forwards ? " next" : " previous"));
        Screen s;
        s.open(c.from);
        ASSERT_EQ(Manager::get().levelId(), c.from);
        c.forwards ? s.scene().onNextPuzzleEvent() : s.scene().onPrevPuzzleEvent();
        s.game.advance(20);
        EXPECT_EQ(G().session.levelId, c.expected);
        EXPECT_EQ(Manager::get().levelId(), c.expected);
        // At the two ends as well a board must exist afterwards: a step that leads nowhere may not
        // leave the screen empty.
        EXPECT_TRUE(Manager::get().pieces());
    }
}

// The completion is triggered by calling the callback the screen registered with Manager, so no
// puzzle has to be solved. The test then checks that the controls are hidden and dead to touch,
// while the back key still works.
TEST(GameScene, ControlsAtCreationAndDuringCompletion) {
    Screen s;
    s.open(5);
    // Gives the fades at creation time to finish, since the checks below compare alpha with
    // exactly 1 and 0.
    s.game.advance(300);
    using C = GameScene;
    for (auto c : {C::home, C::reset, C::edges, C::difficulty, C::pieces}) EXPECT_EQ(s.alpha(c), 1) << c;
    for (auto c : {C::previous, C::next, C::savePicture}) EXPECT_EQ(s.alpha(c), 0) << c;
    ASSERT_TRUE(Manager::get().screenCallbacks().particlesStartCallback);
    Manager::get().screenCallbacks().particlesStartCallback();
    s.game.advance(300);
    // Runs over the whole enum up to controlCount, so a control added later is covered without
    // changing the test.
    for (int c = 0; c < GameScene::controlCount; ++c) {
        EXPECT_EQ(s.scene().control(static_cast<C::Control>(c))->alpha, 0) << c;
        // Invisible and untouchable are checked separately, because a control with alpha 0 could
        // still be marked as hit-testable.
        EXPECT_FALSE(s.scene().control(static_cast<C::Control>(c))->isHitTestable) << c;
    }
    // Home is hidden, so a tap on its corner leaves the screen where it is.
    s.game.tap(16, 16);
    s.game.advance(300);
    EXPECT_EQ(s.current(), GameScene::kName);
    // The back key still leaves, with the parameters the grid expects.
    EXPECT_TRUE(s.backKey());
    s.game.advance(300);
    EXPECT_EQ(s.current(), "Scenes.LevelScene");
    // The default is true, the opposite of what is expected, so a missing "fromMenu" key fails the
    // check instead of passing unnoticed.
    EXPECT_EQ(GridStandIn::lastParams().value("fromMenu", true), false);
    // The level grid test enters with this flag set and finds tile taps ignored for a while, so
    // the flag has to be raised on the way out of this screen.
    EXPECT_TRUE(G().session.userInteraction);
}

// Plays the two callbacks of a completed picture in the order the board uses, then checks which
// controls return. Afterwards a reset must undo all of it, including the enlarged home and reset
// buttons.
TEST(GameScene, RewardOverShowsNavigationByLevelIdAndKeepsTheToolsHidden) {
    struct Case {
        int level;
        bool previousShown, nextShown;
    };
    // Level 1 has nothing before it and level 48 nothing after it, so one arrow stays hidden in
    // each; level 20 shows both.
    for (const Case& c : {Case{1, false, true}, Case{48, true, false}, Case{20, true, true}}) {
        SCOPED_TRACE(c.level);
        Screen s;
        s.open(c.level);
        // Rewards off: the board calls both at once; the reward-over call may also repeat.
        Manager::get().screenCallbacks().particlesStartCallback();
        Manager::get().screenCallbacks().particlesEndCallback();
        s.game.advance(100);
        // The repeat comes 100 ms after the first call. It must end in the same state, with the
        // scale at kRewardScale and not multiplied a second time.
        Manager::get().screenCallbacks().particlesEndCallback();
        s.game.advance(400);
        using C = GameScene;
        EXPECT_EQ(s.alpha(C::previous), c.previousShown ? 1 : 0);
        EXPECT_EQ(s.alpha(C::next), c.nextShown ? 1 : 0);
        EXPECT_EQ(s.alpha(C::savePicture), 1);
        for (auto b : {C::home, C::reset}) {
            EXPECT_EQ(s.alpha(b), 1);
            EXPECT_FLOAT_EQ(s.scale(b), GameScene::kRewardScale);
        }
        for (auto b : {C::difficulty, C::edges, C::edgesIndicator, C::pieces}) EXPECT_EQ(s.alpha(b), 0) << b;

        // Reset returns to playing: tools back, navigation gone, home and reset at normal size.
        s.scene().restartCallback();
        s.game.advance(400);
        // The edges indicator is left out of this list, since it does not come back with the other
        // tools unless edges-only mode is on.
        for (auto b : {C::difficulty, C::edges, C::pieces, C::home, C::reset}) EXPECT_EQ(s.alpha(b), 1) << b;
        for (auto b : {C::previous, C::next, C::savePicture}) EXPECT_EQ(s.alpha(b), 0) << b;
        EXPECT_FLOAT_EQ(s.scale(C::home), 1);
        EXPECT_FLOAT_EQ(s.scale(C::reset), 1);
    }
}

TEST(GameScene, LeavingTearsTheBoardDownAndEachStepIsLogged) {
    Screen s;
    // The level has to be raised before open(), as "Create Scene" and "Enter Scene" are logged
    // while the screen is being opened.
    GameServices::current().LOGGER->setLogLevel(Logger::DUMP);
    s.open(3);
    ASSERT_TRUE(Manager::get().pieces());
    s.scene().onHomeEvent();
    s.game.advance(300);
    EXPECT_EQ(s.current(), "Scenes.LevelScene");
    // The board goes when the screen is left, not when the scene object is destroyed, which
    // happens only further down.
    EXPECT_FALSE(Manager::get().pieces());
    // The callbacks are cleared together with the board, so Manager keeps no function that points
    // into a screen already left.
    EXPECT_FALSE(Manager::get().screenCallbacks().particlesStartCallback);
    EXPECT_FALSE(Manager::get().screenCallbacks().edgesChanged);
    EXPECT_FALSE(s.game.logged("[Core] Destroy Scene"));
    s.game.engine().scenes().removeHidden();  // what the level grid does when it is entered
    s.game.advance(20);
    // Collects the four life-cycle messages in the order they were logged. Comparing the whole
    // list checks the order and also that no step is missing or logged twice.
    std::vector<std::string> steps;
    for (const std::string& line : s.game.logLines())
        for (const char* step : {"Create Scene", "Enter Scene", "Exit Scene", "Destroy Scene"})
            if (line.find(std::string("/DUMP: [Core] ") + step) != std::string::npos) steps.push_back(step);
    EXPECT_EQ(steps, (std::vector<std::string>{"Create Scene", "Enter Scene", "Exit Scene", "Destroy Scene"}));
}

// Runs the save button on six device profiles. A storage question appears only on a real Android
// device from API level 23 on that lacks the permission; on the others the picture is saved
// straight away.
TEST(GameScene, SavingAsksForStorageOnlyOnAndroid23WithoutIt) {
    struct Case {
        const char* environment;
        const char* platform;
        int apiLevel;
        bool granted;
        bool asks;
    };
    // Each later case changes one condition of an asking one: granted instead of refused, API
    // level 22 instead of 23, iOS, or the simulator at level 30. One changed condition is enough
    // to suppress the question.
    const Case cases[] = {{"device", "android", 23, false, true}, {"device", "android", 30, false, true},
                          {"device", "android", 23, true, false}, {"device", "android", 22, false, false},
                          {"device", "ios", 0, false, false},     {"simulator", "android", 30, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.environment << " " << c.platform << " " << c.apiLevel);
        auto profile = [&](engine::DeviceProfile& p) {
            p.environment = c.environment;
            p.platform = c.platform;
            p.apiLevel = c.apiLevel;
            if (c.granted) p.permissions = {"Storage"};
        };
        Screen s(profile);
        s.open(1);
        auto& system = s.game.engine().system();
        // The directories are global state. The pictures folder is pointed into this test's own
        // data directory and put back at the end of the case, so nothing is written elsewhere and
        // later tests see the old value.
        const auto previousPictures = engine::directories().pictures;
        engine::directories().pictures = s.game.dataDir() / "pictures";
        s.scene().onDownloadButton();
        s.game.advance(400);
        EXPECT_EQ(system.alerts().showing().size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_TRUE(system.photos().saved().empty());
            system.alerts().pressTopmost(2);  // "no": nothing saved
            s.game.advance(400);
            EXPECT_TRUE(system.photos().saved().empty());
            // A refusal is not final: pressing the button again asks again, and this time the
            // first button is chosen. The picture is then saved without another press of the save
            // button.
            s.scene().onDownloadButton();
            s.game.advance(20);
            system.alerts().pressTopmost(1);
            s.game.advance(400);
        }
        // Shared by both paths: exactly one picture, whether it was saved at once or after one
        // refusal and one consent.
        EXPECT_EQ(system.photos().saved().size(), 1u);
        EXPECT_EQ(s.alpha(GameScene::savePicture), 0);
        engine::directories().pictures = previousPictures;
    }
}

// Touching a piece moves the board to the top of its group, which could put it over the save
// button. The test provokes that and then checks both the drawing order and a real tap.
TEST(GameScene, SavePictureStaysAboveTheBoardThatATouchedPieceRaises) {
    Screen s;
    s.open(1);
    // Waits until the pieces have fallen in, so the tap below hits the piece at its resting place.
    s.game.advance(1300);
    const PuzzlePiece& piece = *Manager::get().pieces()->back();
    s.tapOn(piece);
    engine::Group& group = *s.scene().boardGroup();
    // Children are drawn from first to last, so the back of the list is the topmost. Without this
    // precondition the later checks would pass without testing anything.
    ASSERT_EQ(group.children().back().get(), piece.parent());  // the board now tops its group
    Manager::get().screenCallbacks().particlesStartCallback();
    Manager::get().screenCallbacks().particlesEndCallback();
    s.game.advance(400);
    EXPECT_GT(drawingRank(s.scene().view(), s.scene().control(GameScene::savePicture)),
              drawingRank(s.scene().view(), Manager::get().colorPuzzle.get()));
    const auto previousPictures = engine::directories().pictures;
    engine::directories().pictures = s.game.dataDir() / "pictures";
    // A tap by position, not a call of onDownloadButton(): if the board covered the button, the
    // touch would go to the board and no picture would be saved.
    s.tapOn(*s.scene().control(GameScene::savePicture));
    s.game.advance(400);
    EXPECT_EQ(s.game.engine().system().photos().saved().size(), 1u);
    engine::directories().pictures = previousPictures;
}

// --- The piece-count overlay ---

TEST(GameScene, FirstVisitAsksForACountWithoutCloseAndTheBackKeyKeepsTheCurrentOne) {
    Screen s;
    // Both values are set between construction and open(): the first brings up the overlay on
    // entry, the second is the count the back key has to keep.
    G().record.didEnterGameScene = false;
    G().record.gameMode = 9;
    s.open(2);
    EXPECT_EQ(s.overlay().alpha(), 1);
    EXPECT_FALSE(s.overlay().closeControl()->isVisible);
    // On a first visit no board is built behind the overlay; it waits until a count is settled.
    EXPECT_FALSE(Manager::get().pieces());
    // The overlay swallows every touch: neither home nor the hidden close control answers.
    s.game.tap(16, 16);
    s.tapOn(*s.overlay().closeControl());
    s.game.advance(300);
    EXPECT_EQ(s.current(), GameScene::kName);
    EXPECT_EQ(s.overlay().alpha(), 1);
    // The swallowed taps must not count as an answer, or the next visit would skip the question.
    EXPECT_FALSE(G().record.didEnterGameScene);

    // Here the key stands for "keep the current count". It builds the 9-piece board, marks the
    // visit as done and saves the record, all before any time has passed.
    EXPECT_TRUE(s.backKey());
    EXPECT_TRUE(G().record.didEnterGameScene);
    EXPECT_EQ((*s.storedRecord())["didEnterGameScene"], true);
    EXPECT_EQ(s.pieceCount(), 9u);
    EXPECT_EQ(Manager::get().levelId(), 2);
    s.game.advance(300);
    EXPECT_EQ(s.overlay().alpha(), 0);
    EXPECT_EQ(s.current(), GameScene::kName);
    EXPECT_TRUE(s.backKey());  // with the overlay gone the key goes home
    s.game.advance(300);
    EXPECT_EQ(s.current(), "Scenes.LevelScene");

    // The next visit builds the board at once, with the overlay hidden.
    s.open(3);
    EXPECT_EQ(s.overlay().alpha(), 0);
    EXPECT_EQ(s.pieceCount(), 9u);
    EXPECT_EQ(Manager::get().levelId(), 3);
}

// Picks a count once on a first visit and twice from a running board, with 6 to 6 as the case
// where nothing seems to change. In all three the old progress has to be gone.
TEST(GameScene, ChoosingACountRestartsThePictureFromTheTraysAlsoWithTheSameCount) {
    struct Case {
        bool firstVisit;
        int current, chosen;
    };
    for (const Case& c : {Case{true, 6, 12}, Case{false, 6, 6}, Case{false, 12, 30}}) {
        SCOPED_TRACE(testing::Message() << "first visit " << c.firstVisit << ", " << c.current << " -> " << c.chosen);
        Screen s;
        G().record.didEnterGameScene = !c.firstVisit;
        G().record.gameMode = c.current;
        s.open(2);
        const auto saved = s.game.documents() / "puzzle_data_2.json";
        // A first visit opens with the overlay already showing and no board behind it, so only the
        // later visits need a board, some progress and a tap on the pieces button.
        if (!c.firstVisit) {
            s.game.advance(1300);  // the pieces have fallen in
            ASSERT_EQ(s.pieceCount(), static_cast<std::size_t>(c.current));
            // Plants 40 percent and a saved piece table, so that the reset below has something to
            // erase and cannot pass by accident.
            G().record.completionPercentages["2"] = "40";
            ASSERT_TRUE(engine::storage::writeJson(saved, json{{"pieceTable", json::array({json::object()})}}));
            s.game.tap(s.scene().control(GameScene::pieces)->x, s.scene().control(GameScene::pieces)->y);
            s.game.advance(300);
            ASSERT_EQ(s.overlay().alpha(), 1);
            EXPECT_TRUE(s.overlay().closeControl()->isVisible);
        }
        s.tapCount(c.chosen);
        // The board is rebuilt at once, while the overlay still animates.
        EXPECT_EQ(s.pieceCount(), static_cast<std::size_t>(c.chosen));
        EXPECT_EQ(G().record.gameMode, c.chosen);
        EXPECT_EQ(Manager::get().progress(), "0");
        // The saved file is expected to hold an empty object, not to be absent. That also goes for
        // the first visit, where no file was planted.
        EXPECT_EQ(engine::storage::readJson(saved), json::object());
        EXPECT_TRUE(G().record.didEnterGameScene);
        EXPECT_EQ((*s.storedRecord())["didEnterGameScene"], true);
        EXPECT_GT(s.overlay().alpha(), 0);
        s.game.advance(1000);
        EXPECT_EQ(s.overlay().alpha(), 0);
        // Counted again after the animation, because its end must not change the board that was
        // built at the moment of the choice.
        EXPECT_EQ(s.pieceCount(), static_cast<std::size_t>(c.chosen));
    }
}

// Follows the animation by the clock: the images fly to the pieces button one after the other, the
// box shrinks, the overlay fades, and at the end everything is back in place for the next opening.
TEST(GameScene, TheChoiceFliesTheImagesToThePiecesButtonThenPutsTheOverlayBack) {
    Screen s;
    s.open(4);
    s.game.advance(300);
    s.scene().openPiecesOverlay();
    s.game.advance(300);
    PieceCountOverlay& overlay = s.overlay();
    const engine::DisplayObject& button = *s.scene().control(GameScene::pieces);
    // A landed image is as wide as the button: its scale is the button's width divided by the
    // unscaled image size.
    const float flownScale = button.width() / PieceCountOverlay::kImageSize;
    // The places are noted before the choice, as the images leave them during the flight.
    std::vector<engine::Vec2> homes;
    for (std::size_t i = 0; i < PieceCountOverlay::kCounts.size(); ++i)
        homes.push_back({overlay.countImage(i)->x, overlay.countImage(i)->y});

    enum Where { home, flying, landed };
    // Sorts an image into one of three states by exact comparison. Only an animation that ends
    // precisely on its target counts as landed or home; a position merely close to it still counts
    // as flying.
    auto where = [&](std::size_t i) {
        const engine::DisplayObject& image = *overlay.countImage(i);
        const engine::Vec2 at{image.x, image.y};
        if (at == homes[i] && image.xScale == 1) return home;
        if (at == engine::Vec2{button.x, button.y} && image.xScale == flownScale) return landed;
        return flying;
    };
    // No time passes between here and choose(), so t0 is the moment of the choice and the step
    // times are counted from it. Jumping to absolute times keeps rounding from adding up over the
    // steps.
    const double t0 = s.game.engine().loop().now();
    auto at = [&](double ms) { s.game.engine().loop().advanceTo(t0 + ms); };

    overlay.choose(12);  // index 2 flies last; the others go 0, 100, ... 500 ms after the choice
    EXPECT_FALSE(overlay.imagesEnabled());
    EXPECT_EQ(overlay.closeControl()->alpha, 0);
    EXPECT_EQ(overlay.group()->children().back().get(), overlay.countImage(2));  // the chosen one on top
    // In time order: where an image is, or what the box and the whole overlay show.
    struct Step {
        double ms;
        std::function<void()> check;
    };
    // Index and expected state are captured by value, because these parameters no longer exist
    // when the check runs later from the table.
    auto image = [&](std::size_t i, Where expected) {
        return [&, i, expected] { EXPECT_EQ(where(i), expected) << i; };
    };
    auto boxScale = [&](float expected) { return [&, expected] { EXPECT_FLOAT_EQ(overlay.box()->xScale, expected); }; };
    // The start times explain the rows. Image 1 starts at 100 ms, so it is home at 50 and flying
    // at 350; image 6 starts at 500, so it flies at 590 and has landed by 800. The chosen image 2
    // is still home at 590 and under way at 800. The rows must stay sorted by time, as the clock
    // only runs forwards.
    const Step steps[] = {
        {50, image(0, flying)},
        {50, image(1, home)},
        {100, boxScale(1)},
        {300, image(0, landed)},
        {350, image(1, flying)},
        {350, image(3, flying)},
        {500, boxScale(PieceCountOverlay::kBoxShrunkScale)},
        {500, [&] { EXPECT_EQ(overlay.alpha(), 1); }},
        {590, image(6, flying)},
        {590, image(2, home)},
        {590,
         [&] {
             overlay.choose(30);  // the images stay disabled until the animation has ended
             EXPECT_EQ(G().record.gameMode, 12);
         }},
        {700, image(4, landed)},
        {800, image(6, landed)},
        {800, image(2, flying)},
        {800,
         [&] {
             EXPECT_GT(overlay.alpha(), 0);
             EXPECT_LT(overlay.alpha(), 0.5);
         }},
        {900,
         [&] {
             EXPECT_EQ(overlay.alpha(), 0);
             EXPECT_TRUE(overlay.imagesEnabled());
             EXPECT_FLOAT_EQ(overlay.box()->xScale, 1);
             EXPECT_EQ(overlay.closeControl()->alpha, 1);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.ms << " ms");
        at(step.ms);
        step.check();
    }
    // Some time after the end nothing may still be moving: a leftover transition would pull an
    // image away from its place again.
    at(1200);
    for (std::size_t i = 0; i < homes.size(); ++i) EXPECT_EQ(where(i), home) << i;
    EXPECT_EQ(s.pieceCount(), 12u);
}

TEST(GameScene, ThePlainCloseKeepsTheBoardAndTheBackKeyClosesBeforeItLeaves) {
    Screen s;
    G().record.gameMode = 9;
    s.open(5);
    s.game.advance(1300);
    // Remembers the address of the first piece as the identity of the board. An equal count would
    // not tell a kept board from a rebuilt one.
    const PuzzlePiece* firstPiece = Manager::get().pieces()->front();
    // Both ways of closing run on the same Screen, so the second round also shows that the overlay
    // opens properly after having been closed.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close control");
        s.tapOn(*s.scene().control(GameScene::pieces));
        s.game.advance(300);
        ASSERT_EQ(s.overlay().alpha(), 1);
        s.game.tap(16, 16);  // home lies under the overlay
        s.game.advance(20);
        EXPECT_EQ(s.current(), GameScene::kName);
        if (byKey) {
            EXPECT_TRUE(s.backKey());
        } else {
            s.tapOn(*s.overlay().closeControl());
        }
        s.game.advance(300);
        EXPECT_EQ(s.overlay().alpha(), 0);
        EXPECT_EQ(s.current(), GameScene::kName);
        EXPECT_EQ(Manager::get().pieces()->front(), firstPiece);
        EXPECT_EQ(G().record.gameMode, 9);
    }
    s.game.tap(16, 16);  // with the overlay gone home answers again
    s.game.advance(300);
    EXPECT_EQ(s.current(), "Scenes.LevelScene");
}

// --- The promotion check and analytics ---

TEST(GameScene, ThePromotionCheckStopsOnceAdsAreOnOrTheCachedDocumentIsRead) {
    struct Case {
        const char* name;
        bool offline, adsOn;
        std::optional<json> cached;
        bool runningAfter3s, documentRead, houseAds;
    };
    // The marker is found only in the cached documents, so seeing it in G().promo later means that
    // the file was really read.
    const json plain{{"marker", "cached"}};
    const json house{{"marker", "cached"}, {"appconfig", {{"gridinterstitial", 1}}}};
    const Case cases[] = {
        {"ads on: stops at the first tick, unread", false, true, house, false, false, false},
        {"no cached copy: goes on", false, false, std::nullopt, true, false, false},
        {"a cached copy without the house flag", false, false, plain, false, true, false},
        {"a cached copy turning the house interstitial on", false, false, house, false, true, true},
        {"offline: no check at all", true, false, house, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s([](engine::DeviceProfile& p) { p.settings["adsStartAnswer"] = "none"; });
        // The document has to be in place before init(), since the manager decides there whether
        // ads are on.
        G().promo.promoDocument = {
            {"adConfig", {{"enabled", c.adsOn}, {"interstitial", {{"enabled", c.adsOn}, {"network", "admob"}}}}}};
        GameServices::current().adManager = std::make_unique<AdManagerNew>();
        GameServices::current().adManager->init(false);
        ASSERT_EQ(GameServices::current().adManager->areAdsEnabled(), c.adsOn);
        // Without a cached document no file is written, and the check then has nothing to read and
        // keeps running.
        if (c.cached) {
            const auto file = engine::directories().resolve("promoConfig.json", engine::BaseDir::caches);
            ASSERT_TRUE(engine::storage::writeJson(file, *c.cached));
        }
        G().config.offlineMode = c.offline;
        s.open(1);
        // Looked at right after opening, before the first tick. That is why the check still counts
        // as running with ads on; only offline mode keeps it from starting.
        EXPECT_EQ(s.scene().promoCheckRunning(), !c.offline);
        s.game.advance(3000);
        EXPECT_EQ(s.scene().promoCheckRunning(), c.runningAfter3s);
        EXPECT_EQ(G().promo.promoDocument.value("marker", ""), c.documentRead ? "cached" : "");
        EXPECT_EQ(GameServices::current().adManager->adapter("house") != nullptr, c.houseAds);
        if (c.runningAfter3s) {
            s.scene().onHomeEvent();  // leaving stops it
            s.game.advance(300);
            EXPECT_FALSE(s.scene().promoCheckRunning());
        }
        // Offline mode and the ad manager are global, so they are put back before the next case
        // builds its own Screen.
        G().config.offlineMode = false;
        GameServices::current().adManager.reset();
    }
}

TEST(GameScene, SendsOneScreenViewOfThePictureAVisit) {
    // The endpoint is a loopback address, so the hits of this test stay on the machine.
    Screen s([](engine::DeviceProfile& p) { p.settings["analyticsEndpoint"] = "http://127.0.0.1:9"; });
    GameServices::current().ga = std::make_unique<GameGoogleAnalytics>();
    GoogleAnalyticsInit init;
    init.isLive = false;
    init.testTrackingID = "UA-1-2";
    GameServices::current().ga->init(init);
    s.open(5);
    EXPECT_EQ(GameServices::current().ga->currentSceneName(), 5);
    // The count is taken after the opening view was sent, so the comparison below concerns only
    // the step to the next picture.
    const auto hits = GameServices::current().ga->payloadCounter();
    s.scene().onNextPuzzleEvent();  // no screen view for the next picture
    s.game.advance(20);
    // 5 and 6 are neighbours in the tile order too. The picture has moved on while the analytics
    // name stays at 5, the picture the visit began with.
    EXPECT_EQ(G().session.levelId, 6);
    EXPECT_EQ(GameServices::current().ga->currentSceneName(), 5);
    EXPECT_EQ(GameServices::current().ga->payloadCounter(), hits);
    GameServices::current().ga.reset();
}

}  // namespace

namespace {

// Home and reset sit in the corners and grow after the reward, which could push them over the
// edge. The test checks their bounds at the larger size and their return to the old place.
TEST(GameScene, HomeAndResetStayWhollyOnTheScreenAtTheRewardSize) {
    Screen s;
    s.open(20);
    using C = GameScene;
    const auto& area = s.game.engine().contentArea();
    const auto onScreen = [&](C::Control c) {
        const engine::Rect r = s.scene().control(c)->contentBounds();
        // The margin of 0.01 absorbs float rounding for a button that lies exactly on the edge.
        return r.x >= -0.01f && r.y >= -0.01f && r.x + r.width <= area.width + 0.01f &&
               r.y + r.height <= area.height + 0.01f;
    };
    const engine::Rect homeBefore = s.scene().control(C::home)->contentBounds();
    Manager::get().screenCallbacks().particlesStartCallback();
    Manager::get().screenCallbacks().particlesEndCallback();
    s.game.advance(400);
    for (auto c : {C::home, C::reset}) {
        EXPECT_FLOAT_EQ(s.scale(c), GameScene::kRewardScale);
        EXPECT_TRUE(onScreen(c)) << c;
    }
    // Next takes them back to their places in the corners.
    s.scene().onNextPuzzleEvent();
    s.game.advance(400);
    const engine::Rect homeAfter = s.scene().control(C::home)->contentBounds();
    EXPECT_FLOAT_EQ(homeAfter.x, homeBefore.x);
    EXPECT_FLOAT_EQ(homeAfter.y, homeBefore.y);
    EXPECT_TRUE(onScreen(C::reset));
}

// Seven taps land on the same spot within about 120 ms. Only the first may count: if all of them
// did, the walk would go 2, 3, 7, 8, 9, 13 and end at 14.
TEST(GameScene, QuickTapsOnNextOpenOnlyTheNextPicture) {
    Screen s;
    s.open(1);
    Manager::get().screenCallbacks().particlesStartCallback();
    Manager::get().screenCallbacks().particlesEndCallback();
    s.game.advance(400);
    const engine::DisplayObject& next = *s.scene().control(GameScene::next);
    // A copy of the bounds, so the taps keep hitting the same place even after the button has been
    // hidden.
    const engine::Rect r = next.contentBounds();
    for (int i = 0; i < 7; ++i) {
        s.game.tap(r.x + r.width / 2, r.y + r.height / 2);
        s.game.advance(17);
    }
    s.game.advance(400);
    EXPECT_EQ(G().session.levelId, 2);
    EXPECT_EQ(Manager::get().levelId(), 2);
}

TEST(GameScene, TheEdgesTickShowsOnlyOnceABoardHasEdgesOnlyModeOn) {
    // Covers a screen that has no board yet and one with a fresh board; the tick must stay hidden
    // in both.
    for (bool firstVisit : {true, false}) {
        SCOPED_TRACE(firstVisit);
        Screen s;
        G().record.didEnterGameScene = !firstVisit;
        s.open(3);
        s.game.advance(300);
        EXPECT_FALSE(s.scene().control(GameScene::edgesIndicator)->isShown());
    }
}

}  // namespace
