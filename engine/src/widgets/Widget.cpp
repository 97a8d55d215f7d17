/*
 * Gives each widget a stored size and a centred anchor; setSize() stores both dimensions before it
 * calls sizeChanged(), so overrides read the new size.
 */
#include "engine/widgets/Widget.hpp"

namespace engine::widgets {

Widget::Widget(float width, float height) {
    anchorX = 0.5f;
    anchorY = 0.5f;
    m_width = width;
    m_height = height;
}

void Widget::setSize(float width, float height) {
    m_width = width;
    m_height = height;
    sizeChanged();
}

bool Widget::containsContentPoint(Vec2 point) const { return hitTestLocal(contentToLocal(point)); }

}  // namespace engine::widgets
