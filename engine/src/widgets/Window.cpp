// A window of the kit. Sections: building the frame; touches on the panel; rows and layout.

#include "engine/widgets/Window.hpp"

#include <algorithm>

#include "engine/widgets/Gui.hpp"

namespace engine::widgets {

namespace {

// The modal blocker reaches this many screen sizes around the window, so it still covers the
// screen when a draggable window is moved to an edge.
constexpr float kBlockerScreens = 4;

// The anchor is moved to the top-left corner, so a shape left at its default position lines up
// with the window's own origin.
RoundedRect* addShape(Group& parent, float w, float h, float radius, Color fill) {
    auto* shape = parent.add<RoundedRect>(w, h, radius);
    shape->anchorX = shape->anchorY = 0;
    shape->setFillColor(fill);
    return shape;
}

// Scales the three colour channels and keeps alpha, so the pressed close button is as opaque as
// the normal one.
Color darker(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// Puts an item of a row with its left edge at `left`, centred on `centreY`. Plain groups have
// no anchor: their origin is taken as their top-left corner.
void placeItem(DisplayObject& item, float left, float centreY) {
    const float w = item.width(), h = item.height();
    // The second cast lets widgets back in: a Widget is placed by its anchor even if it is also a
    // Group.
    const bool anchored = !dynamic_cast<Group*>(&item) || dynamic_cast<Widget*>(&item);
    // With left 10 and width 40, an item anchored at 0.5 gets x = 30 and a plain group gets x =
    // 10. Vertically, with centreY 20 and height 10, anchorY 0 gives y = 15 and anchorY 0.5 gives
    // y = 20.
    item.x = anchored ? left + item.anchorX * w : left;
    item.y = anchored ? centreY + (item.anchorY - 0.5f) * h : centreY - h / 2;
}

}  // namespace

// --- Building the frame ---

Window::Window(Gui& gui, WindowOptions options)
    : Widget(options.width, options.height.value_or(options.minHeight)),
      m_options(std::move(options)),
      m_input(gui.input()),
      m_margin(m_options.margin.value_or(gui.theme().sizes.margin)),
      m_rowSpacing(m_options.rowSpacing.value_or(gui.theme().sizes.rowSpacing)),
      m_itemSpacing(gui.theme().sizes.itemSpacing),
      m_titleBarHeight(m_options.title.empty() ? 0 : gui.theme().sizes.titleBarHeight),
      m_shadowOffset(gui.theme().sizes.shadowOffset) {
    // The initialisers above read m_options and not `options`, which has been moved from by then.
    // The base class may still read `options`, because bases are initialised before members.
    name = m_options.name;
    isHitTestable = m_options.modal;  // a modal window blocks touches from its first instant
    buildFrame(gui);
    buildTitle(gui);
    m_rows = add<Group>();
    m_rows->name = "rows";
    if (m_options.closeButton) buildCloseButton(gui);
    // Comes last because it uses m_panel and m_frame without a null check and places the title and
    // close button only if they exist already.
    arrangeFrame();
}

void Window::buildFrame(Gui& gui) {
    const Theme& theme = gui.theme();
    if (m_options.modal) {
        m_blocker = add<Rectangle>(1, 1);
        // A colour with alpha 0 only hides the blocker. It still takes touches, because it is
        // marked hit-testable and its handler returns true.
        m_blocker->setFillColor(m_options.dimBackground ? theme.colors.backdrop : Color{0, 0, 0, 0});
        m_blocker->isHitTestable = true;
        m_blocker->setTouchHandler([](const TouchEvent&) { return true; });
        const Vec2 screen = gui.contentSize();
        // On a 320 by 480 screen the side is 4 * 480 = 1920. The square is centred on the window,
        // so it reaches 960 in each direction.
        const float side = kBlockerScreens * std::max(screen.x, screen.y);
        m_blocker->setSize(side, side);
    }
    const float radius = theme.sizes.cornerRadius;
    if (m_options.shadow) m_shadow = addShape(*this, width(), height(), radius, theme.colors.shadow);
    m_panel = addShape(*this, width(), height(), radius, theme.colors.windowFill);
    m_panel->setTouchHandler([this](const TouchEvent& event) { return onPanelTouch(event); });
    // The height is 0 when the title is empty, so a window without a title gets no bar.
    if (m_titleBarHeight > 0) {
        m_titleBar = addShape(*this, width(), m_titleBarHeight, radius, theme.colors.titleBarFill);
        // The rounded bar has round lower corners as well. This square-cornered strip in the same
        // colour covers its lower half, so the bar meets the body in a straight edge.
        m_titleBarBase = add<Rectangle>(width(), m_titleBarHeight / 2);
        m_titleBarBase->anchorX = m_titleBarBase->anchorY = 0;
        m_titleBarBase->setFillColor(theme.colors.titleBarFill);
    }
    // The outline is a shape of its own with a transparent fill, added after the title bar so that
    // the bar does not cover the stroke.
    m_frame = addShape(*this, width(), height(), radius, {0, 0, 0, 0});
    m_frame->setStrokeColor(theme.colors.windowStroke);
    m_frame->setStrokeWidth(theme.sizes.strokeWidth);
}

void Window::buildTitle(Gui& gui) {
    if (m_options.title.empty()) return;
    TextStyle style = gui.theme().titleStyle();
    style.align = m_options.titleAlign;
    m_title = add<Text>(gui.graphics(), m_options.title, style);
    m_title->name = "title";
}

// A round button with a cross of two bars (crisper at any size than a glyph of the font).
namespace {
// Called twice per button, once for the normal face and once for the pressed one, since each face
// needs its own shapes.
std::unique_ptr<Group> closeFace(const Theme& theme, float size, Color fill) {
    auto face = std::make_unique<Group>();
    RoundedRect* disc = addShape(*face, size, size, size / 2, fill);
    disc->setStrokeColor(theme.colors.windowStroke);
    disc->setStrokeWidth(theme.sizes.strokeWidth);
    // For size 20 each bar is 11.2 long and 2.6 thick with a radius of 1.3, half the thickness,
    // which makes the ends round.
    for (float angle : {45.0f, -45.0f}) {
        auto* bar = face->add<RoundedRect>(size * 0.56f, size * 0.13f, size * 0.065f);
        bar->setFillColor(theme.colors.closeText);
        bar->x = bar->y = size / 2;
        bar->rotation = angle;
    }
    return face;
}
}  // namespace

void Window::buildCloseButton(Gui& gui) {
    const Theme& theme = gui.theme();
    const float size = theme.sizes.closeButtonSize;
    auto button = std::make_unique<Button>(gui.input(), size, size, closeFace(theme, size, theme.colors.closeFill),
                                           closeFace(theme, size, darker(theme.colors.closeFill, 0.8f)));
    button->name = "closeButton";
    button->onRelease = [this] { close(); };
    m_closeButton = insert(std::move(button));
}

void Window::sizeChanged() { arrangeFrame(); }

// Fits the frame to the current size, from the constructor and after each setSize(). Rows are not
// moved here; layout() does that. The blocker, shadow, title bar, title and close button are
// optional, hence the null checks.
void Window::arrangeFrame() {
    const float w = width(), h = height();
    if (m_blocker) {
        m_blocker->x = w / 2;
        m_blocker->y = h / 2;
    }
    if (m_shadow) {
        m_shadow->setSize(w, h);
        m_shadow->x = m_shadow->y = m_shadowOffset;
    }
    m_panel->setSize(w, h);
    m_frame->setSize(w, h);
    if (m_titleBar) {
        m_titleBar->setSize(w, m_titleBarHeight);
        m_titleBarBase->setSize(w, m_titleBarHeight / 2);
        m_titleBarBase->y = m_titleBarHeight / 2;
    }
    const float closeSize = m_closeButton ? m_closeButton->width() : 0;
    // Without a title bar the line for title and button follows from the button: size 24 and
    // margin 10 give 12 + 5 = 17.
    const float barMiddle = m_titleBarHeight > 0 ? m_titleBarHeight / 2 : closeSize / 2 + m_margin / 2;
    if (m_title) {
        const TextAlign align = m_options.titleAlign;
        m_title->anchorX = align == TextAlign::left ? 0.0f : (align == TextAlign::right ? 1.0f : 0.5f);
        m_title->anchorY = 0.5f;
        // A right-aligned title also leaves room for the close button: width 300, margin 10 and
        // button 24 put its right end at 266.
        m_title->x = align == TextAlign::left ? m_margin : align == TextAlign::right ? w - m_margin - closeSize : w / 2;
        m_title->y = barMiddle;
    }
    if (m_closeButton) {
        // In a bar 40 high the button's centre is 20 from both top and right edge. In a bar 24
        // high the middle is only 12, so the larger value, 17 for button 24 and margin 10, keeps
        // it off the right edge.
        m_closeButton->x = w - std::max(barMiddle, closeSize / 2 + m_margin / 2);
        m_closeButton->y = barMiddle;
    }
}

void Window::close() {
    // Makes a repeated close() do nothing, so onClose is not run again for a window already taken
    // off its parent.
    if (isRemoved() || !parent()) return;
    // Copied out first, so that running the callback after removeSelf() does not depend on
    // m_options of a removed window.
    auto onClose = m_options.onClose;
    removeSelf();
    if (onClose) onClose();
}

// --- Touches on the panel ---

bool Window::onPanelTouch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::began:
            m_input.setFocus(m_panel, event.id);  // a dragged window keeps the finger that moves it
            if (m_options.raiseOnTap) toFront();
            m_dragFrom = event.position;
            if (m_options.onPress) m_options.onPress(event);
            break;
        case TouchPhase::moved:
            if (m_options.draggable) {
                // Moves by the step since the last event. If m_dragFrom.x is 100 and the finger is
                // at 112, x grows by 12 and m_dragFrom becomes 112, so the next event adds only
                // the new distance.
                x += event.position.x - m_dragFrom.x;
                y += event.position.y - m_dragFrom.y;
            }
            m_dragFrom = event.position;
            if (m_options.onDrag) m_options.onDrag(event);
            break;
        // Only a normal end reaches onRelease; a cancelled touch ends without a callback.
        case TouchPhase::ended:
            if (m_options.onRelease) m_options.onRelease(event);
            break;
        case TouchPhase::cancelled: break;
    }
    return true;
}

// --- Rows and layout ---

WindowRow& Window::addRow(RowArrangement arrangement) { return *m_rows->add<WindowRow>(arrangement); }

// Null when the child is not a WindowRow; layout() skips such children.
WindowRow* Window::row(int index) const { return dynamic_cast<WindowRow*>(m_rows->child(index)); }

int Window::rowCount() const { return m_rows->numChildren(); }

float Window::innerWidth() const { return std::max(0.0f, width() - 2 * m_margin); }

float Window::bodyTop() const { return m_titleBarHeight + m_margin; }

namespace {
// The tallest visible item sets the height. A row with none has height 0 but still counts for the
// spacing between rows.
float rowHeight(const WindowRow& row) {
    float h = 0;
    for (const auto& item : row.children())
        if (item->isVisible) h = std::max(h, item->height());
    return h;
}
}  // namespace

float Window::rowsHeight(const std::vector<WindowRow*>& rows) const {
    float total = 0;
    for (const WindowRow* r : rows) total += rowHeight(*r);
    // The empty case is handled apart because size() is unsigned and size() - 1 would wrap around.
    // Three rows of 30 with spacing 10 give 90 + 20 = 110.
    return total + m_rowSpacing * static_cast<float>(rows.empty() ? 0 : rows.size() - 1);
}

// Neither addRow() nor setSize() runs this, so call it once the rows have their items and again
// after a change.
void Window::layout() {
    std::vector<WindowRow*> rows;
    for (int i = 0; i < rowCount(); ++i)
        if (WindowRow* r = row(i)) rows.push_back(r);
    const float needed = rowsHeight(rows);
    // Without a fixed height the window grows or shrinks to its rows, but not below minHeight.
    // This must come before height() is read for the body.
    if (!m_options.height) setSize(width(), std::max(m_options.minHeight, bodyTop() + needed + m_margin));
    // A fixed height with room to spare spreads the rows evenly over the body.
    const float body = height() - bodyTop() - m_margin;
    float gap = m_rowSpacing;
    float top = bodyTop();
    if (m_options.height && needed < body && !rows.empty()) {
        // `needed` already includes the normal spacing, so that is taken out before the free space
        // is shared among one more gap than there are rows. Body 200 with two rows of 30 and
        // spacing 10: needed is 70, the gap is (200 - 60) / 3, about 46.7, also above the first
        // row.
        gap = (body - (needed - m_rowSpacing * static_cast<float>(rows.size() - 1))) /
              static_cast<float>(rows.size() + 1);
        top += gap;
    }
    for (WindowRow* r : rows) {
        const float h = rowHeight(*r);
        placeRow(*r, top, h);
        top += h + gap;
    }
}

// Item positions are relative to the row. As row.x is 0, the window's margin enters through
// `left`, and the vertical centre is simply height / 2.
void Window::placeRow(WindowRow& row, float top, float height) const {
    row.x = 0;
    row.y = top;
    std::vector<DisplayObject*> items;
    float widths = 0;
    for (const auto& item : row.children()) {
        // Hidden items take no width and no gap, so the visible ones close up.
        if (!item->isVisible) continue;
        items.push_back(item.get());
        widths += item->width();
    }
    if (items.empty()) return;
    const float inner = innerWidth();
    const float n = static_cast<float>(items.size());
    float left = m_margin;
    float gap = m_itemSpacing;
    // Three items with a total width of 120 in an inner width of 200 get gaps of 80 / 2 = 40. A
    // single item stays at the left margin, which also avoids dividing by zero.
    if (row.arrangement == RowArrangement::spread && items.size() > 1) gap = (inner - widths) / (n - 1);
    // Two items with a total width of 100 and a gap of 10 in an inner width of 200 start (200 -
    // 100 - 10) / 2 = 45 to the right of the margin.
    if (row.arrangement == RowArrangement::center) left += (inner - widths - gap * (n - 1)) / 2;
    for (DisplayObject* item : items) {
        placeItem(*item, left, height / 2);
        left += item->width() + gap;
    }
}

}  // namespace engine::widgets
