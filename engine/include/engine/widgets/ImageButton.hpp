#pragma once
// The engine's image button: a default picture, a pressed picture, fire on release.
//
//   auto back = std::make_unique<ImageButton>(input, graphics, ImageButtonOptions{
//       .defaultFile = "Resource/Images/Buttons/game_left.png", .width = 27, .height = 27,
//       .onRelease = [] { goBack(); }});
//
// Both pictures are stretched over the button's size. A missing picture shows nothing (the
// button still takes touches over its size).

#include <functional>
#include <string>

#include "engine/core/Directories.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/widgets/Button.hpp"

namespace engine::widgets {

struct ImageButtonOptions {
    std::string defaultFile;  // shown while not pressed
    std::string overFile;     // shown while pressed; empty: the default picture
    BaseDir baseDir = BaseDir::resource;
    float width = 0;  // content units; 0: the default picture's size
    float height = 0;
    std::function<void()> onPress;
    std::function<void()> onRelease;
};

class ImageButton : public Button {
public:
    // `input` and `graphics` must outlive the button (the Engine's do).
    ImageButton(Input& input, Graphics& graphics, ImageButtonOptions options);

    const char* typeName() const override { return "imageButton"; }

protected:
    void sizeChanged() override;

private:
    struct Pictures;
    ImageButton(Input& input, Pictures pictures, const ImageButtonOptions& options);
    static Pictures loadPictures(Graphics& graphics, const ImageButtonOptions& options);
};

}  // namespace engine::widgets
