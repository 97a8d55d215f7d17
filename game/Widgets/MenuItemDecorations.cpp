// The tile decorations a build can name with the setting "useCustomMenuItem", and the game's
// own: "levelNumber", the picture's number on a disc at the tile's top-left corner, so that a
// grown-up can say "let's do number 12".

#include <memory>
#include <string>

#include "Configs/DisplayFont.hpp"
#include "Widgets/MenuItem.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace {

constexpr float kDiscSize = 26;  // content units
constexpr float kDiscInset = 4;  // from the tile's top and left edges
constexpr float kDiscStroke = 2;
constexpr engine::Color kDiscFill{0.96f, 0.55f, 0.12f, 1};
constexpr float kNumberSize = 15;

void levelNumber(MenuItem& tile, engine::widgets::ScrollView& strip) {
    auto* badge = strip.add<engine::Group>();
    badge->name = "level number " + std::to_string(tile.id);
    badge->x = tile.left() + kDiscInset + kDiscSize / 2;
    badge->y = tile.bottom() - tile.height() + kDiscInset + kDiscSize / 2;
    auto* disc = badge->add<engine::RoundedRect>(kDiscSize, kDiscSize, kDiscSize / 2);
    disc->setFillColor(kDiscFill);
    disc->setStrokeWidth(kDiscStroke);
    disc->setStrokeColor({1, 1, 1, 1});
    engine::TextStyle style;
    style.font = kDisplayFont;
    style.size = kNumberSize;
    style.color = {1, 1, 1, 1};
    style.align = engine::TextAlign::center;
    badge->add<engine::Text>(engine::current().graphics(), std::to_string(tile.id), style);
}

}  // namespace

NamedFunctions<MenuItem::Decorator>& MenuItem::decorators() {
    static NamedFunctions<Decorator> registry = [] {
        NamedFunctions<Decorator> own;
        own.add("levelNumber", levelNumber);
        return own;
    }();
    return registry;
}
