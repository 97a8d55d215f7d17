// The kit. Sections: theme; windows; widget factories; names; description.

#include "engine/widgets/Gui.hpp"

#include <algorithm>

#include "engine/display/RoundedRect.hpp"

namespace engine::widgets {

Gui::Gui(Loop& loop, Input& input, anim::Transitions& transitions, Group& windowLayer,
         std::function<Graphics&()> graphics, std::function<Vec2()> contentSize)
    : m_loop(loop),
      m_input(input),
      m_transitions(transitions),
      m_windowLayer(windowLayer),
      m_graphics(std::move(graphics)),
      m_contentSize(std::move(contentSize)) {}

// --- Theme ---

bool Gui::loadTheme(int number) { return loadTheme(number, directories()); }

bool Gui::loadTheme(int number, const Directories& dirs) {
    auto theme = widgets::loadTheme(number, dirs);
    if (!theme) return false;
    m_theme = std::move(*theme);
    return true;
}

// --- Windows ---

Window& Gui::openWindow(WindowOptions options) {
    if (!options.name.empty()) destroyWindow(options.name);
    const Vec2 centre = options.position.value_or(contentSize() * 0.5f);
    const double fade = options.fadeInTime;
    Window* opened = m_windowLayer.insert(std::make_unique<Window>(*this, std::move(options)));
    opened->x = centre.x;
    opened->y = centre.y;
    std::erase_if(m_windows, [](const Handle<Window>& w) { return !w; });
    m_windows.emplace_back(opened);
    if (fade > 0) m_transitions.from(*opened, {.alpha = 0}, {.time = fade});
    return *opened;
}

Window* Gui::window(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        Window* w = it->get();
        if (w && !w->isRemoved() && w->windowName() == name) return w;
    }
    return nullptr;
}

bool Gui::destroyWindow(const std::string& name) {
    Window* w = window(name);
    if (!w) return false;
    w->removeSelf();
    return true;
}

void Gui::destroyAll() {
    for (const auto& handle : m_windows)
        if (Window* w = handle.get()) w->removeSelf();
    m_windows.clear();
    for (const auto& [name, handle] : m_widgets)
        if (DisplayObject* o = handle.get()) o->removeSelf();
    m_widgets.clear();
}

std::vector<std::string> Gui::windowNames() const {
    std::vector<std::string> names;
    for (const auto& child : m_windowLayer.children()) {
        const auto* w = dynamic_cast<const Window*>(child.get());
        if (w && !w->windowName().empty() && window(w->windowName()) == w) names.push_back(w->windowName());
    }
    return names;
}

// --- Widget factories ---

std::unique_ptr<DisplayObject> Gui::themedFace(float width, float height, Color fill) const {
    auto face = std::make_unique<RoundedRect>(width, height, m_theme.sizes.cornerRadius);
    face->anchorX = face->anchorY = 0;
    face->setFillColor(fill);
    face->setStrokeColor(m_theme.colors.buttonStroke);
    face->setStrokeWidth(m_theme.sizes.strokeWidth);
    return face;
}

std::unique_ptr<Button> Gui::newThemedButton(const ButtonOptions& options) {
    auto caption = std::make_unique<Text>(graphics(), options.label, m_theme.buttonStyle());
    const ThemeSizes& s = m_theme.sizes;
    float w = options.width > 0 ? options.width : std::max(s.buttonMinWidth, caption->width() + 2 * s.buttonPadding);
    if (options.maxWidth > 0 && w > options.maxWidth) {
        w = options.maxWidth;
        const float room = std::max(1.0f, w - 2 * s.buttonPadding);
        if (caption->width() > room) caption->xScale = caption->yScale = room / caption->width();
    }
    const float h = options.height > 0 ? options.height : std::max(s.buttonHeight, caption->height() + 8);
    const ThemeColors& c = m_theme.colors;
    auto button =
        std::make_unique<Button>(m_input, w, h, themedFace(w, h, options.positive ? c.positiveFill : c.buttonFill),
                                 themedFace(w, h, options.positive ? c.positivePressedFill : c.buttonPressedFill));
    if (!options.label.empty()) button->setCaption(std::move(caption));
    return button;
}

std::unique_ptr<Button> Gui::newImageFacedButton(const ButtonOptions& options) {
    auto button = std::make_unique<ImageButton>(m_input, graphics(),
                                                ImageButtonOptions{.defaultFile = options.defaultFile,
                                                                   .overFile = options.overFile,
                                                                   .baseDir = options.baseDir,
                                                                   .width = options.width,
                                                                   .height = options.height});
    if (!options.label.empty())
        button->setCaption(std::make_unique<Text>(graphics(), options.label, m_theme.buttonStyle()));
    return button;
}

std::unique_ptr<Button> Gui::newButton(ButtonOptions options) {
    auto button = options.defaultFile.empty() ? newThemedButton(options) : newImageFacedButton(options);
    button->onPress = std::move(options.onPress);
    button->onRelease = std::move(options.onRelease);
    remember(options.name, *button);
    return button;
}

std::unique_ptr<ImageButton> Gui::newImageButton(ImageButtonOptions options, const std::string& name) {
    auto button = std::make_unique<ImageButton>(m_input, graphics(), std::move(options));
    remember(name, *button);
    return button;
}

std::unique_ptr<Label> Gui::newLabel(LabelOptions options) {
    TextStyle style = m_theme.labelStyle();
    style.align = options.align;
    if (options.size) style.size = *options.size;
    if (options.color) style.color = *options.color;
    auto label = std::make_unique<Label>(graphics(), std::move(options.text), style, options.width);
    remember(options.name, *label);
    return label;
}

std::unique_ptr<Switch> Gui::newSwitch(SwitchOptions options) {
    const float w = options.width > 0 ? options.width : m_theme.sizes.switchWidth;
    const float h = options.height > 0 ? options.height : m_theme.sizes.switchHeight;
    auto toggle = std::make_unique<Switch>(m_input, m_theme, options.on, w, h);
    toggle->onChange = std::move(options.onChange);
    remember(options.name, *toggle);
    return toggle;
}

std::unique_ptr<Slider> Gui::newSlider(SliderOptions options) {
    const float w = options.width > 0 ? options.width : m_theme.sizes.sliderWidth;
    const float h = options.height > 0 ? options.height : m_theme.sizes.sliderHeight;
    auto slider = std::make_unique<Slider>(m_input, m_theme, options.range, w, h);
    slider->onChange = std::move(options.onChange);
    remember(options.name, *slider);
    return slider;
}

std::unique_ptr<ScrollView> Gui::newScrollView(ScrollViewOptions options) {
    return std::make_unique<ScrollView>(m_loop, m_input, std::move(options));
}

// --- Names ---

void Gui::remember(const std::string& name, DisplayObject& object) {
    if (name.empty()) return;
    object.name = name;
    m_widgets[name] = Handle<DisplayObject>(&object);
}

DisplayObject* Gui::liveWidget(const std::string& name) const {
    const auto it = m_widgets.find(name);
    if (it == m_widgets.end()) return nullptr;
    DisplayObject* o = it->second.get();
    return o && !o->isRemoved() ? o : nullptr;
}

DisplayObject* Gui::widget(const std::string& name) const { return liveWidget(name); }

bool Gui::destroyWidget(const std::string& name) {
    DisplayObject* o = liveWidget(name);
    if (!o) return false;
    o->removeSelf();
    m_widgets.erase(name);
    return true;
}

std::vector<std::string> Gui::widgetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, handle] : m_widgets)
        if (liveWidget(name)) names.push_back(name);
    return names;
}

// --- Description ---

namespace {
nlohmann::json describeWidget(const DisplayObject& o) {
    nlohmann::json d{{"type", o.typeName()}};
    if (const auto* s = dynamic_cast<const Switch*>(&o)) d["on"] = s->isOn();
    if (const auto* s = dynamic_cast<const Slider*>(&o)) d["value"] = s->value();
    if (const auto* b = dynamic_cast<const Button*>(&o)) d["label"] = b->label();
    if (const auto* l = dynamic_cast<const Label*>(&o)) d["text"] = l->text();
    const Rect r = o.contentBounds();
    d["bounds"] = {r.x, r.y, r.width, r.height};
    return d;
}
}  // namespace

nlohmann::json Gui::describe() const {
    nlohmann::json orientations = nlohmann::json::array();
    for (Orientation o : m_orientations) orientations.push_back(toString(o));
    nlohmann::json windows = nlohmann::json::array();
    for (const auto& child : m_windowLayer.children())
        if (const auto* w = dynamic_cast<const Window*>(child.get()))
            windows.push_back({{"name", w->windowName()},
                               {"title", w->title()},
                               {"x", w->x},
                               {"y", w->y},
                               {"width", w->width()},
                               {"height", w->height()},
                               {"alpha", w->alpha}});
    nlohmann::json widgets = nlohmann::json::object();
    for (const std::string& name : widgetNames()) widgets[name] = describeWidget(*liveWidget(name));
    return {{"theme", m_theme.name}, {"orientations", orientations}, {"windows", windows}, {"widgets", widgets}};
}

}  // namespace engine::widgets
