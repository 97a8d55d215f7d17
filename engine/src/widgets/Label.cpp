#include "engine/widgets/Label.hpp"

namespace engine::widgets {

namespace {
TextStyle wrapped(TextStyle style, float width) {
    if (width > 0) style.wrapWidth = width;
    return style;
}
}  // namespace

Label::Label(Graphics& graphics, std::string text, TextStyle style, float width) : Widget(0, 0), m_fixedWidth(width) {
    m_text = add<Text>(graphics, std::move(text), wrapped(std::move(style), width));
    m_text->anchorX = 0;
    m_text->anchorY = 0;
    fit();
}

void Label::setText(std::string text) {
    m_text->setText(std::move(text));
    fit();
}

void Label::setStyle(TextStyle style) {
    m_text->setStyle(wrapped(std::move(style), m_fixedWidth));
    fit();
}

void Label::sizeChanged() {
    if (m_fitting) return;
    // A width set from outside becomes the label's fixed width; the height stays the text's.
    m_fixedWidth = width();
    m_text->setStyle(wrapped(m_text->style(), m_fixedWidth));
    fit();
}

void Label::fit() {
    m_fitting = true;
    // A wrapped text is as wide as its wrap width, so its own alignment places the lines.
    setSize(m_fixedWidth > 0 ? m_fixedWidth : m_text->width(), m_text->height());
    m_fitting = false;
    m_text->x = 0;
    m_text->y = 0;
}

}  // namespace engine::widgets
