// The language-flag row: its layout, the current language's highlight, and the taps that store
// the chosen audio language in the player record.

#include "Widgets/LanguageSelector.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Classes/Translation.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using Locales = std::optional<std::vector<std::string>>;

// A selector in its own headless game. Members are built in the order of their declaration, so the
// game is running before the constructor body uses the logger to make the translation.
struct Row {
    explicit Row(Locales locales, const std::string& deviceLocale = "en_US") {
        GameServices::current().translation = std::make_unique<Translation>(Translation::loadConfig(), deviceLocale,
                                                                            *GameServices::current().LOGGER, locales);
    }
    // The update function is set before the row is built. The scene layer owns the row afterwards,
    // and group stays as a plain pointer to it.
    engine::Group* build() {
        selector.setUpdateFunction([this] { ++updates; });
        group = game.engine().sceneLayer().insert(selector.build());
        group->x = 100;
        group->y = 100;
        return group;
    }
    // Returns a list instead of one code, so that no highlight or two at once would also show up
    // in a comparison.
    std::vector<std::string> highlighted() const {
        std::vector<std::string> out;
        for (const auto& flag : selector.flags())
            if (flag.highlight->isVisible) out.push_back(flag.code);
        return out;
    }
    // Reads the flag's bounds on the screen at the time of the tap, which include the row's offset
    // of 100, 100.
    void tapFlag(std::size_t i) {
        const engine::Rect r = selector.flags()[i].image->contentBounds();
        game.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::filesystem::path record() const { return game.documents() / "data.json"; }
    // A file that cannot be opened gives an empty text, so the search in a test fails instead of
    // the read.
    std::string recordText() const {
        std::ifstream in(record());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test::HeadlessGame game;
    LanguageSelector selector;
    engine::Group* group = nullptr;
    int updates = 0;
};

TEST(LanguageSelector, oneFlagPerAudioLanguageWithItsHighlightBehindIt) {
    Row row(std::vector<std::string>{"en", "de", "fr"});
    engine::Group* group = row.build();
    const auto& flags = row.selector.flags();
    ASSERT_EQ(flags.size(), 3u);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // Flags are 26 wide and start 36 apart, which leaves gaps of 10: they stand at x 0, 36 and
        // 72.
        EXPECT_FLOAT_EQ(flags[i].image->x, 36.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(flags[i].image->y, 0);
        EXPECT_FLOAT_EQ(flags[i].image->width(), 26);
        EXPECT_FLOAT_EQ(flags[i].image->height(), 26);
        EXPECT_TRUE(flags[i].image->isLoaded()) << flags[i].code;
        EXPECT_FLOAT_EQ(flags[i].highlight->x, flags[i].image->x);
        EXPECT_FLOAT_EQ(flags[i].highlight->y, -1);
        EXPECT_FLOAT_EQ(flags[i].highlight->width(), 32);
        EXPECT_FLOAT_EQ(flags[i].highlight->height(), 26);
        // Children with a higher index are drawn later, so the flag covers the middle of its wider
        // highlight.
        EXPECT_GT(group->indexOf(flags[i].image), group->indexOf(flags[i].highlight));
    }
    EXPECT_EQ(row.highlighted(), std::vector<std::string>{"en"});
}

// A stored language wins, then the device's language if it is among the voiced ones, then English.
// A stored code is not checked against the list, so xx leaves the row without a highlight.
TEST(LanguageSelector, currentLanguageIsTheStoredOneElseTheDevicesVoicedLanguage) {
    struct Case {
        std::optional<std::string> stored;
        const char* device;
        std::vector<std::string> highlighted;
    };
    const Case cases[] = {
        {std::nullopt, "de_DE", {"de"}},
        {std::nullopt, "ja_JP", {"en"}},  // no voices for the device language
        {"fr", "de_DE", {"fr"}},
        {"xx", "en_US", {}},  // a stored code outside the list highlights nothing
    };
    for (const Case& c : cases) {
        Row row(std::vector<std::string>{"en", "de", "fr"}, c.device);
        // Set before build(), because the highlight is chosen from the stored language when the
        // row is made.
        G().record.audioLocale = c.stored;
        row.build();
        EXPECT_EQ(row.highlighted(), c.highlighted) << c.device << " " << c.stored.value_or("-");
    }
}

TEST(LanguageSelector, tapStoresTheLanguageSavesTheRecordAndRunsTheUpdate) {
    Row row(std::vector<std::string>{"en", "de", "fr"});
    // An unknown code highlights nothing at first, so the highlight seen after the tap can only
    // come from the tap.
    G().record.audioLocale = "xx";
    row.build();
    row.tapFlag(2);
    EXPECT_EQ(G().record.audioLocale, std::optional<std::string>("fr"));
    EXPECT_EQ(row.highlighted(), std::vector<std::string>{"fr"});
    EXPECT_EQ(row.updates, 1);
    EXPECT_NE(row.recordText().find("\"audioLocale\":\"fr\""), std::string::npos) << row.recordText();
    // The current flag again: stored and saved once more.
    std::filesystem::remove(row.record());
    // The file has just been removed, so finding it again proves that choosing the current
    // language saves once more.
    row.tapFlag(2);
    EXPECT_EQ(row.updates, 2);
    EXPECT_TRUE(std::filesystem::exists(row.record()));
    EXPECT_EQ(row.highlighted(), std::vector<std::string>{"fr"});
}

TEST(LanguageSelector, onlyATouchThatBeganOnAFlagChooses) {
    Row row(std::vector<std::string>{"en", "de"});
    row.build();
    const engine::Rect r = row.selector.flags()[1].image->contentBounds();
    // Ends 10 units inside the second flag after starting 200 units to its left, so the release
    // alone must not choose.
    row.game.drag({r.x - 200, r.y + 10}, {r.x + 10, r.y + 10});
    EXPECT_EQ(row.updates, 0);
    EXPECT_EQ(row.highlighted(), std::vector<std::string>{"en"});
    // A touch that begins on a flag holds the focus there, so it chooses wherever it ends.
    row.game.drag({r.x + 10, r.y + 10}, {r.x + 300, r.y + 200});
    EXPECT_EQ(row.updates, 1);
    EXPECT_EQ(row.highlighted(), std::vector<std::string>{"de"});
}

TEST(LanguageSelector, noAudioLanguagesGiveAnEmptyRow) {
    // A translation without a list of audio languages and one with an empty list must both give a
    // row without children.
    for (const Locales& locales : {Locales{}, Locales{std::vector<std::string>{}}}) {
        Row row(locales);
        EXPECT_EQ(row.build()->numChildren(), 0);
        EXPECT_TRUE(row.selector.flags().empty());
    }
}

}  // namespace
