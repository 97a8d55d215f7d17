/*
 * Builds a row of flag pictures for the audio languages the translation service lists, and turns a
 * tap on one into the player's stored choice. build() creates a highlight and a picture per
 * language and records both in a state object that the touch handlers share with the selector. A
 * completed tap moves the highlight, writes the code to the player record, saves it and then calls
 * the screen's update function. A direct updateLanguage() call joins that path after the highlight
 * step.
 */
#include "Widgets/LanguageSelector.hpp"

#include <optional>

#include "Classes/Translation.hpp"
#include "Classes/UserData.hpp"
#include "Globals.hpp"
#include "Services/Texts.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"

namespace {

constexpr engine::Color kHighlightColour{1, 0.85f, 0.2f, 1};

std::string flagFile(const std::string& code) { return "Resource/Images/Flags/" + code + ".png"; }

// Without a translation service or a list the result is empty, and build() then returns a group
// with no children.
std::vector<std::string> audioLocales() {
    if (!services::translation() || !services::translation()->supportedAudioLocales()) return {};
    return *services::translation()->supportedAudioLocales();
}

// The player's stored choice wins, then the service's default, and "en" only when there is no
// service at all.
std::string currentAudioLocale() {
    if (G().record.audioLocale) return *G().record.audioLocale;
    return services::translation() ? services::translation()->getDefaultAudioLocale() : "en";
}

}  // namespace

// The pointers in `flags` refer to objects the row owns, so highlightOnly() and onFlagTouch() may
// run only while the row of the last build() exists.
struct LanguageSelector::State {
    std::vector<Flag> flags;
    std::function<void()> update;

    void highlightOnly(std::size_t index) {
        // Clears all of them, not just the old one, because no record is kept of which was
        // showing; there may have been none. `index` must be within the list.
        for (Flag& flag : flags) flag.highlight->isVisible = false;
        flags[index].highlight->isVisible = true;
    }

    // The same code again still stores and saves: the player record is written on every tap.
    void choose(const std::string& code) {
        G().record.audioLocale = code;
        UserData::save();
        // Runs last, so the function sees the new code already stored and saved. `code` may also
        // refer into `flags`, which a build() called from the function would clear, so it must not
        // be read after this.
        if (update) update();
    }

    bool onFlagTouch(std::size_t index, const engine::TouchEvent& touch) {
        auto& input = engine::current().input();
        engine::Image* image = flags[index].image;
        if (touch.phase == engine::TouchPhase::began) {
            input.setFocus(image, touch.id);
        } else if (touch.phase == engine::TouchPhase::ended && input.focus(touch.id) == image) {
            input.setFocus(nullptr, touch.id);
            highlightOnly(index);
            choose(flags[index].code);
        }
        return true;
    }
};

// The state exists from the start, so setUpdateFunction() can be called before build().
LanguageSelector::LanguageSelector() : m_state(std::make_shared<State>()) {}

std::unique_ptr<engine::Group> LanguageSelector::build() {
    auto& e = engine::current();
    auto row = std::make_unique<engine::Group>();
    row->name = "languageSelector";
    m_state->flags.clear();
    const std::string current = currentAudioLocale();
    const std::vector<std::string> codes = audioLocales();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const float x = kPitch * static_cast<float>(i);
        // Added before the picture so that it lies behind it. It is 32 wide against the flag's 26,
        // leaving a 3 unit edge on each side and 4 units to the next highlight's place.
        auto* highlight = row->add<engine::Rectangle>(kHighlightWidth, kHighlightHeight);
        highlight->name = "flagHighlight_" + codes[i];
        highlight->setFillColor(kHighlightColour);
        highlight->x = x;
        highlight->y = -kHighlightRise;
        highlight->isVisible = codes[i] == current;
        auto* image = row->add<engine::Image>(e.graphics(), flagFile(codes[i]));
        image->name = "flag_" + codes[i];
        image->setSize(kFlagSize, kFlagSize);
        image->x = x;
        image->y = 0;
        m_state->flags.push_back({codes[i], image, highlight});
    }
    // Handlers hold the state, not the selector: the row may outlive it.
    for (std::size_t i = 0; i < m_state->flags.size(); ++i) {
        m_state->flags[i].image->setTouchHandler(
            [state = m_state, i](const engine::TouchEvent& touch) { return state->onFlagTouch(i, touch); });
    }
    return row;
}

engine::Group* LanguageSelector::buildCentred(engine::Group& parent, engine::Vec2 centre, float room) {
    engine::Group* row = parent.insert(build());
    const engine::Rect bounds = row->contentBounds();
    // Only ever shrinks: a row that fits keeps scale 1.
    const float scale = bounds.width > room ? room / bounds.width : 1.0f;
    row->xScale = row->yScale = scale;
    // Centre the row's content, not its origin, on the place.
    row->x = centre.x - (bounds.x + bounds.width / 2) * scale;
    row->y = centre.y - (bounds.y + bounds.height / 2) * scale;
    return row;
}

void LanguageSelector::setUpdateFunction(std::function<void()> update) { m_state->update = std::move(update); }

// Goes straight to choose(), so the highlights keep their state until the next tap or build().
void LanguageSelector::updateLanguage(const std::string& code) { m_state->choose(code); }

const std::vector<LanguageSelector::Flag>& LanguageSelector::flags() const { return m_state->flags; }
