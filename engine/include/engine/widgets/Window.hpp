#pragma once
// A window of the kit: a panel with an optional title bar and close button, holding rows of
// widgets. Windows are opened, kept by name and destroyed through the Gui (Gui.hpp); they draw
// in the engine's window layer, above the screens.
//
// Parts, bottom to top: the modal blocker (an invisible area far larger than the screen that
// consumes every touch, so nothing below the window is reachable while it is open), the
// shadow, the panel, the title bar and caption, the rows, the close button.
//
// Rows: addRow() gives a row group; put widgets into it with row.insert(...) / row.add<T>(...),
// then call layout(). layout() stacks the rows from the top of the body (below the title
// bar, inside the margin), each as high as its tallest widget, with the theme's row spacing;
// a window of fixed height spreads its rows evenly over the body instead when they leave room.
// Within a row the widgets are centred vertically and placed side by side:
//   spread  the first at the left margin, the last at the right margin, the others evenly
//           between (a label on the left and its switch on the right);
//   center  as a cluster in the middle, the theme's item spacing apart;
//   left    from the left margin, the theme's item spacing apart.
// A window without a fixed height takes the height its rows need (at least minHeight). The
// window's centre stays where it is.
//
// Touches on the panel (not on a widget) go to onPress, onDrag and onRelease; the first also
// raises the window above the other windows unless raiseOnTap is off, and a draggable window
// follows the finger.

#include <functional>
#include <optional>
#include <string>

#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/display/TextStyle.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/Widget.hpp"

namespace engine::widgets {

class Gui;

enum class RowArrangement { spread, center, left };

class WindowRow : public Group {
public:
    explicit WindowRow(RowArrangement how) : arrangement(how) {}
    RowArrangement arrangement;
    const char* typeName() const override { return "windowRow"; }
};

struct WindowOptions {
    std::string name;   // kept under this name by the Gui; empty: not by name
    std::string title;  // empty: no title bar
    TextAlign titleAlign = TextAlign::center;
    float width = 300;                // content units
    std::optional<float> height;      // none (default): fitted to the rows
    float minHeight = 50;             // the least fitted height
    std::optional<float> margin;      // inner margin; none: the theme's
    std::optional<float> rowSpacing;  // the least space between rows; none: the theme's
    std::optional<Vec2> position;     // the window's centre in content units; none: the screen's centre
    bool closeButton = false;         // a close button in the top-right corner
    bool shadow = false;
    double fadeInTime = 0;  // ms from transparent to opaque when opened; 0: at once
    bool draggable = false;
    bool raiseOnTap = true;      // a touch on the panel brings the window above the others
    bool modal = true;           // block touches to everything below the window
    bool dimBackground = false;  // a modal window darkens the screen with the theme's backdrop
    // A touch on the panel began, moved, or ended (with the touch event).
    std::function<void(const TouchEvent&)> onPress;
    std::function<void(const TouchEvent&)> onDrag;
    std::function<void(const TouchEvent&)> onRelease;
    // Runs when the window is closed by its close button or close(), after it left the screen.
    // Not when the Gui destroys it (destroyWindow, destroyAll).
    std::function<void()> onClose;
};

class Window : public Widget {
public:
    // Made by Gui::openWindow, which places it in the window layer.
    Window(Gui& gui, WindowOptions options);

    const std::string& windowName() const { return m_options.name; }
    const std::string& title() const { return m_options.title; }
    const WindowOptions& options() const { return m_options; }

    // A new row below the others (see layout()).
    WindowRow& addRow(RowArrangement arrangement = RowArrangement::spread);
    WindowRow* row(int index) const;
    int rowCount() const;
    // Lays the rows out and fits the window's height (see the note above).
    void layout();

    // The width between the margins: what a widget that fills a row may take.
    float innerWidth() const;
    // The margin in use.
    float margin() const { return m_margin; }
    Button* closeButton() const { return m_closeButton; }

    // Removes the window, then runs onClose; nothing once the window is gone.
    void close();

    const char* typeName() const override { return "window"; }

protected:
    void sizeChanged() override;

private:
    void buildFrame(Gui& gui);
    void buildTitle(Gui& gui);
    void buildCloseButton(Gui& gui);
    bool onPanelTouch(const TouchEvent& event);
    void arrangeFrame();
    float bodyTop() const;
    float rowsHeight(const std::vector<WindowRow*>& rows) const;
    void placeRow(WindowRow& row, float top, float height) const;

    WindowOptions m_options;
    Input& m_input;
    float m_margin;
    float m_rowSpacing;
    float m_itemSpacing;
    float m_titleBarHeight;
    float m_shadowOffset;
    Rectangle* m_blocker = nullptr;
    RoundedRect* m_shadow = nullptr;
    RoundedRect* m_panel = nullptr;
    RoundedRect* m_titleBar = nullptr;
    Rectangle* m_titleBarBase = nullptr;  // squares the title bar's lower corners
    RoundedRect* m_frame = nullptr;       // the outline, over the panel and the title bar
    Text* m_title = nullptr;
    Group* m_rows = nullptr;
    Button* m_closeButton = nullptr;
    Vec2 m_dragFrom;
};

}  // namespace engine::widgets
