/*
 * Hosts the puzzle board on a plain screen by handing an empty group to the shared Manager, which
 * fills it from a level record and the scene's parameters. create() prepares the display objects
 * and the callbacks first and starts the board last. Multitouch and the board itself are given up
 * together once the screen has been left.
 */
#include "Scenes/PuzzleTestScene.hpp"

#include "Classes/Manager.hpp"
#include "Globals.hpp"
#include "Scenes/ScreenParams.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"

namespace {

// Level ids count from 1 while the list counts from 0, so id 3 reads levels[2]. An id outside the
// list, such as 0, gives a default record carrying just that id.
LevelRecord levelRecord(int levelId) {
    const auto& levels = G().record.levels;
    if (levelId >= 1 && levelId <= static_cast<int>(levels.size()))
        return levels[static_cast<std::size_t>(levelId - 1)];
    LevelRecord level;
    level.id = levelId;
    return level;
}

}  // namespace

void PuzzleTestScene::create(const engine::scene::SceneEvent& event) {
    auto& e = engine::current();
    const nlohmann::json params = event.params.is_object() ? event.params : nlohmann::json::object();
    auto* background = view().add<engine::Image>(e.graphics(), G().config.backgroundImage,
                                                 engine::Vec2{e.contentArea().width, e.contentArea().height});
    background->anchorX = background->anchorY = 0;
    auto* board = view().add<engine::Group>();
    board->name = "puzzle";

    // The edges indicator the play screen will own, so edges-only mode shows on screen.
    auto* indicator = view().add<engine::Image>(e.graphics(), "Resource/Images/Buttons/edge_enabled.png");
    indicator->setSize(32, 32);
    indicator->x = e.contentArea().width / 2 - 50;
    indicator->y = 20;
    Manager& manager = Manager::get();
    // Set before the board is built, so a change reported during the build already finds the
    // indicator. The callback holds a handle, not a bare pointer, and does nothing once the image
    // is gone; the owner ties the callbacks to this scene's lifetime.
    manager.setScreenCallbacks({.edgesChanged =
                                    [shown = engine::Handle<engine::DisplayObject>(indicator)](bool hidden) {
                                        if (auto* i = shown.get()) i->isVisible = hidden;
                                    },
                                .owner = lifetime().watch()});

    // Written to the shared record before the board starts, and not restored on leaving. Without
    // the parameter the current mode stays.
    G().record.gameMode = intParam(params, "gameMode", G().record.gameMode);
    manager.initWithLevelConfig(*board, levelRecord(intParam(params, "levelId", 1)), params);
}

void PuzzleTestScene::show(const engine::scene::SceneEvent& event) {
    if (event.phase == engine::scene::Phase::did) engine::current().input().setMultitouch(true);
}

void PuzzleTestScene::hide(const engine::scene::SceneEvent& event) {
    // Waits for the end of the transition, so the board is still there while the screen moves out.
    if (event.phase != engine::scene::Phase::did) return;
    engine::current().input().setMultitouch(false);
    Manager::get().destroy();
}

void registerPuzzleTestScene() { engine::current().scenes().registry().add<PuzzleTestScene>("Scenes.PuzzleTestScene"); }
