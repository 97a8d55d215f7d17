/*
 * Builds a button whose faces are image files stretched to the button's size. Button's constructor
 * wants the size and both faces at once, and the size may come from the default picture, so the
 * public constructor loads the pictures first and delegates to the private one.
 */
#include "engine/widgets/ImageButton.hpp"

#include "engine/display/Image.hpp"

namespace engine::widgets {

struct ImageButton::Pictures {
    std::unique_ptr<Image> normal;
    std::unique_ptr<Image> pressed;
    Vec2 size;  // the button's size: the options', else the default picture's
};

ImageButton::Pictures ImageButton::loadPictures(Graphics& graphics, const ImageButtonOptions& options) {
    Pictures p;
    p.normal = std::make_unique<Image>(graphics, options.defaultFile, options.baseDir);
    // An empty or identical over file leaves `pressed` null, so the same picture is not loaded
    // twice.
    if (!options.overFile.empty() && options.overFile != options.defaultFile)
        p.pressed = std::make_unique<Image>(graphics, options.overFile, options.baseDir);
    // Width and height fall back separately: options of 200 by 0 give 200 by the picture's own
    // height.
    p.size = {options.width > 0 ? options.width : p.normal->width(),
              options.height > 0 ? options.height : p.normal->height()};
    return p;
}

ImageButton::ImageButton(Input& input, Graphics& graphics, ImageButtonOptions options)
    : ImageButton(input, loadPictures(graphics, options), options) {}

ImageButton::ImageButton(Input& input, Pictures pictures, const ImageButtonOptions& options)
    : Button(input, pictures.size.x, pictures.size.y, std::move(pictures.normal), std::move(pictures.pressed)) {
    onPress = options.onPress;
    onRelease = options.onRelease;
    // While the Button base is being constructed no call can reach this class's override, so the
    // faces are laid out here.
    sizeChanged();
}

void ImageButton::sizeChanged() {
    for (DisplayObject* picture : {face(), pressedFace()}) {
        if (!picture) continue;
        picture->anchorX = 0;
        picture->anchorY = 0;
        picture->x = 0;
        picture->y = 0;
        picture->setSize(width(), height());
    }
    Button::sizeChanged();
}

}  // namespace engine::widgets
