#pragma once
// The widget and window kit of the run (engine::current().gui()): the theme, the allowed
// screen orientations, windows kept by name, and factories for themed widgets kept by name.
//
//   auto& gui = engine::current().gui();
//   gui.loadTheme(7);
//   Window& w = gui.openWindow({.name = "WIN_PARENT_LOCK", .title = "Grown-ups only",
//                               .width = 300, .margin = 20, .closeButton = true, .fadeInTime = 500});
//   w.addRow(RowArrangement::center).insert(gui.newButton({.name = "BUT_1", .label = "1",
//                                                          .onRelease = [] { ... }}));
//   w.layout();
//   if (gui.window("WIN_PARENT_LOCK")) gui.destroyWindow("WIN_PARENT_LOCK");
//
// Names. A window opened under a name that an open window already has replaces it (the old
// one is destroyed first). A widget made with a name is kept under it until it is destroyed
// (with its window, by destroyWidget, or by removing it from the display); a later widget of
// the same name takes the name over. Lookups give null for names that are not kept.
//
// Widgets come out of the factories unplaced: put them into a window row or any group. Their
// look is the theme's at the time they are made; loading another theme changes later widgets.
// The factories that draw text throw std::logic_error while no graphics service is installed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Transitions.hpp"
#include "engine/core/Directories.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Loop.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/input/Input.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/ImageButton.hpp"
#include "engine/widgets/Label.hpp"
#include "engine/widgets/Orientation.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "engine/widgets/Slider.hpp"
#include "engine/widgets/Switch.hpp"
#include "engine/widgets/Theme.hpp"
#include "engine/widgets/Window.hpp"

namespace engine::widgets {

struct ButtonOptions {
    std::string name;
    std::string label;  // caption; empty: none
    // Pictures instead of the themed face (the pressed one defaults to the default one).
    std::string defaultFile;
    std::string overFile;
    BaseDir baseDir = BaseDir::resource;
    float width = 0;   // content units; 0: the caption's width with the theme's
    float height = 0;  // padding (at least its minimum width), or the picture's size
    // Widest a themed button may be (0: no limit); a caption too wide for it shrinks evenly.
    float maxWidth = 0;
    bool positive = false;  // the themed face in the theme's positive (green) colours
    std::function<void()> onPress;
    std::function<void()> onRelease;
};

struct LabelOptions {
    std::string name;
    std::string text;
    float width = 0;  // 0: as wide as the text
    TextAlign align = TextAlign::left;
    std::optional<float> size;   // none: the theme's label size
    std::optional<Color> color;  // none: the theme's label colour
};

struct SwitchOptions {
    std::string name;
    bool on = false;
    float width = 0;  // 0: the theme's switch size
    float height = 0;
    std::function<void(bool on)> onChange;
};

struct SliderOptions {
    std::string name;
    SliderRange range;
    float width = 0;  // 0: the theme's slider size
    float height = 0;
    std::function<void(double value)> onChange;
};

class Gui {
public:
    // `windowLayer` is where windows go; `graphics` gives the run's drawing service (it may
    // throw while there is none); `contentSize` the content area in content units. Everything
    // must outlive the kit.
    Gui(Loop& loop, Input& input, anim::Transitions& transitions, Group& windowLayer,
        std::function<Graphics&()> graphics, std::function<Vec2()> contentSize);
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // --- Theme ---
    const Theme& theme() const { return m_theme; }
    void setTheme(Theme theme) { m_theme = std::move(theme); }
    // Loads theme `number` (Theme.hpp) from the run's resources (or those of `directories`);
    // false when it cannot be read, and the current theme stays.
    bool loadTheme(int number);
    bool loadTheme(int number, const Directories& directories);

    // --- Orientations (all four by default) ---
    void setAllowedOrientations(Orientations orientations) { m_orientations = std::move(orientations); }
    const Orientations& allowedOrientations() const { return m_orientations; }
    bool isOrientationAllowed(Orientation orientation) const { return m_orientations.count(orientation) != 0; }

    // --- Windows ---
    // Opens a window on top of the other windows and fades it in (WindowOptions::fadeInTime).
    // The window layer owns it; the reference stays valid until it is destroyed.
    Window& openWindow(WindowOptions options);
    Window* window(const std::string& name) const;
    // Removes the named window at once (its onClose does not run); false when none is open.
    bool destroyWindow(const std::string& name);
    // Removes every window the kit opened and every widget it keeps by name.
    void destroyAll();
    // Names of the open named windows, bottom first.
    std::vector<std::string> windowNames() const;

    // --- Widgets ---
    std::unique_ptr<Button> newButton(ButtonOptions options);
    std::unique_ptr<ImageButton> newImageButton(ImageButtonOptions options, const std::string& name = {});
    std::unique_ptr<Label> newLabel(LabelOptions options);
    std::unique_ptr<Switch> newSwitch(SwitchOptions options);
    std::unique_ptr<Slider> newSlider(SliderOptions options);
    std::unique_ptr<ScrollView> newScrollView(ScrollViewOptions options);

    // Keeps `object` under `name` (as the factories do); an empty name is ignored.
    void remember(const std::string& name, DisplayObject& object);
    DisplayObject* widget(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(widget(name));
    }
    // Removes the named widget from the display; false when no such widget is kept.
    bool destroyWidget(const std::string& name);
    std::vector<std::string> widgetNames() const;

    // The kit's state for dumps: theme, orientations, windows and kept widgets.
    nlohmann::json describe() const;

    Graphics& graphics() const { return m_graphics(); }
    Input& input() const { return m_input; }
    Loop& loop() const { return m_loop; }
    Vec2 contentSize() const { return m_contentSize(); }

private:
    DisplayObject* liveWidget(const std::string& name) const;
    std::unique_ptr<DisplayObject> themedFace(float width, float height, Color fill) const;
    std::unique_ptr<Button> newImageFacedButton(const ButtonOptions& options);
    std::unique_ptr<Button> newThemedButton(const ButtonOptions& options);

    Loop& m_loop;
    Input& m_input;
    anim::Transitions& m_transitions;
    Group& m_windowLayer;
    std::function<Graphics&()> m_graphics;
    std::function<Vec2()> m_contentSize;
    Theme m_theme;
    Orientations m_orientations = allOrientations();
    std::vector<Handle<Window>> m_windows;  // every window opened, in opening order
    std::map<std::string, Handle<DisplayObject>> m_widgets;
};

}  // namespace engine::widgets
