#pragma once
// The language-flag row: one flag per audio language of the build, the current one highlighted;
// a tap on a flag makes its language the current audio language (the global audioLocale, saved
// in the player record). Nothing on screen changes language: texts follow the device language.
//
// A screen shows the row only when the translation module has audio languages
// (Translation::supportedAudioLocales, from the build setting "supportedAudioLocales") and the
// global showLanguageSelection names that screen ("menuScene" or "levelScene").
//
// Layout, content units, in the row group's own space: flag i (from 1) at x = 36 * (i - 1),
// y = 0, 26 x 26 ("Resource/Images/Flags/<code>.png"); behind each flag its highlight, a filled
// rectangle of 32 x 26 at y = -1, shown only for the current language. The current language is
// audioLocale, else Translation::getDefaultAudioLocale (the device language when voiced, else
// "en"); a stored code outside the list highlights nothing.
//
//   LanguageSelector selector;
//   selector.setUpdateFunction([] {});
//   auto row = selector.build();          // the caller places and scales the row
//
// Taps: a touch that begins on a flag takes the touch focus; when it ends while the flag holds
// it, the focus is released, only that flag's highlight shows, and updateLanguage(code) runs.
// Touches on a flag are always consumed. The row shares its state with the selector, so either
// may outlive the other.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.hpp"

namespace engine {
class Image;
class Rectangle;
}  // namespace engine

class LanguageSelector {
public:
    static constexpr float kFlagSize = 26;
    static constexpr float kHighlightWidth = 32;
    static constexpr float kHighlightHeight = 26;
    static constexpr float kHighlightRise = 1;
    static constexpr float kPitch = 36;

    struct Flag {
        std::string code;
        engine::Image* image = nullptr;  // owned by the row group
        engine::Rectangle* highlight = nullptr;
    };

    LanguageSelector();

    // The row for the build's audio languages, in list order; an empty group without any. The
    // caller places and scales it; to centre it, it uses the group's contentBounds(), which
    // cover the flags and the highlight that shows.
    std::unique_ptr<engine::Group> build();
    // build(), put into `parent`, scaled down when wider than `room` and centred on `centre`
    // (content units of the parent). What the screens that show the row use.
    engine::Group* buildCentred(engine::Group& parent, engine::Vec2 centre, float room);
    // The function run after every change of language (set it before the first tap).
    void setUpdateFunction(std::function<void()> update);
    // Stores `code` as audioLocale, saves the player record and runs the update function.
    void updateLanguage(const std::string& code);

    // The flags of the last build(); their pointers are valid while that row exists.
    const std::vector<Flag>& flags() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
