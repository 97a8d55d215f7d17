#include "engine/widgets/Button.hpp"

namespace engine::widgets {

Button::Button(Input& input, float width, float height, std::unique_ptr<DisplayObject> face,
               std::unique_ptr<DisplayObject> pressedFace)
    : PressControl(input, width, height) {
    if (face) m_face = insert(std::move(face));
    if (pressedFace) {
        m_pressedFace = insert(std::move(pressedFace));
        m_pressedFace->isVisible = false;
    }
}

void Button::setCaption(std::unique_ptr<Text> caption) {
    if (m_caption) m_caption->removeSelf();
    m_caption = caption ? insert(std::move(caption)) : nullptr;
    placeCaption(isPressed());
}

void Button::setLabel(std::string text) {
    if (!m_caption) return;
    m_caption->setText(std::move(text));
    placeCaption(isPressed());
}

std::string Button::label() const { return m_caption ? m_caption->text() : std::string(); }

void Button::pressBegan() {
    if (onPress) onPress();
}

void Button::showPressed(bool pressed) {
    if (m_pressedFace) {
        m_pressedFace->isVisible = pressed;
        if (m_face) m_face->isVisible = !pressed;
    }
    placeCaption(pressed);
}

void Button::released() {
    if (onRelease) onRelease();
}

void Button::sizeChanged() { placeCaption(isPressed()); }

void Button::placeCaption(bool pressed) {
    if (!m_caption) return;
    m_caption->anchorX = 0.5f;
    m_caption->anchorY = 0.5f;
    m_caption->x = width() / 2;
    m_caption->y = height() / 2 + (pressed ? 1.0f : 0.0f);
}

}  // namespace engine::widgets
