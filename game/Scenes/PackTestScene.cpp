/*
 * Stretches the floor picture over the whole content area, centred on its middle, and then lets
 * DlcView build the pack grid in the same view, after the floor.
 */
#include "Scenes/PackTestScene.hpp"

#include "Dynamic_Content/Classes/DlcView.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"

void PackTestScene::create(const engine::scene::SceneEvent&) {
    auto& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    auto* floor = view().add<engine::Image>(e.graphics(), "Resource/Images/Backgrounds/floor_levelscene.jpg",
                                            engine::Vec2{area.width, area.height});
    floor->x = area.width / 2;
    floor->y = area.height / 2;
    DlcView::create(view());
}
