// Process entry of the game binary: hands the command line to the engine's launcher with the
// game's hooks (its content-area formula and its start-up).
#include "GameServices.hpp"
#include "config.hpp"
#include "engine/app/App.hpp"
#include "main.hpp"

int main(int argc, char** argv) {
    // The game's services live around the whole launch: made before start-up shows the first
    // screen, destroyed after the launcher has ended the engine (and with it the last write).
    GameServices services;
    engine::GameHooks hooks;
    hooks.name = "jigsaw";
    hooks.title = "Jigsaw";
    hooks.resourceDir = JIGSAW_RESOURCE_DIR;
    hooks.contentSize = [](int pixelWidth, int pixelHeight) {
        const config::Size size = config::contentSize(pixelWidth, pixelHeight);
        return engine::ContentSize{static_cast<float>(size.width), static_cast<float>(size.height)};
    };
    hooks.start = main_module::start;
    return engine::runApp(argc, argv, hooks);
}
