#pragma once
// A label: one text of the kit, in the theme's label style unless told otherwise.
//
// With a width of 0 the label is as wide as its text; with a width it keeps that width and the
// text stands left, centred or right inside it (the style's alignment), wrapping when it is
// longer. Its height is the text's. Labels take no touches of their own.

#include <memory>
#include <string>

#include "engine/display/Graphics.hpp"
#include "engine/display/Text.hpp"
#include "engine/widgets/Widget.hpp"

namespace engine::widgets {

class Label : public Widget {
public:
    // `graphics` must outlive the label (the Engine's does). `width` in content units.
    Label(Graphics& graphics, std::string text, TextStyle style, float width = 0);

    const std::string& text() const { return m_text->text(); }
    void setText(std::string text);
    const TextStyle& style() const { return m_text->style(); }
    void setStyle(TextStyle style);

    const char* typeName() const override { return "label"; }

protected:
    void sizeChanged() override;

private:
    void fit();

    Text* m_text;
    float m_fixedWidth;
    bool m_fitting = false;
};

}  // namespace engine::widgets
