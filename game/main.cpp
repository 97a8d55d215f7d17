#include "main.hpp"

#include "engine/Engine.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/Scene.hpp"

namespace main_module {

namespace {

// A white screen with the game's name in the middle.
class PlaceholderScene : public engine::scene::Scene {
public:
    void create(const engine::scene::SceneEvent&) override {
        engine::Engine& engine = engine::current();
        const engine::ContentArea& area = engine.contentArea();

        auto* background = view().add<engine::Rectangle>(area.width, area.height);
        background->name = "background";
        background->anchorX = 0;
        background->anchorY = 0;

        engine::TextStyle style;
        style.size = 28;
        style.color = {0.2f, 0.3f, 0.6f, 1};
        auto* title = view().add<engine::Text>(engine.graphics(), "Jigsaw", style);
        title->name = "title";
        title->x = area.width / 2;
        title->y = area.height / 2;
    }
};

}  // namespace

void start(engine::Engine& engine) {
    engine.scenes().registry().add<PlaceholderScene>("Scenes.PlaceholderScene");
    engine.scenes().gotoScene("Scenes.PlaceholderScene");
}

}  // namespace main_module
