// The driver's `ad` command: its forms and the malformed lines it refuses.

#include <gtest/gtest.h>

#include "headless/ScriptCommand.hpp"

namespace {

using engine::headless::AdCommand;
using engine::headless::parseScriptLine;

// The word that sets the flag depends on the action: ok after start, open after show, reward after
// close. The flag is false when that word is left out, and for fill, fail and handle, which have
// none.
TEST(AdCommand, ParsesEveryForm) {
    struct Case {
        const char* line;
        AdCommand expected;
    };
    const Case cases[] = {
        {"ad admob start ok", {"admob", "start", "", true}},
        {"ad kidoz start error", {"kidoz", "start", "", false}},
        {"ad applovin fill interstitial", {"applovin", "fill", "interstitial", false}},
        {"ad admob fail rewardedVideo", {"admob", "fail", "rewardedVideo", false}},
        {"ad kidoz show panelView open", {"kidoz", "show", "panelView", true}},
        {"ad admob show interstitial", {"admob", "show", "interstitial", false}},
        {"ad admob close rewardedVideo reward", {"admob", "close", "rewardedVideo", true}},
        {"ad kidoz handle  # the panel's tab", {"kidoz", "handle", "", false}},
    };
    for (const Case& c : cases) {
        const auto parsed = parseScriptLine(c.line);
        // This must be an ASSERT, because the next statement dereferences parsed.command.
        ASSERT_TRUE(parsed.error.empty()) << c.line << ": " << parsed.error;
        const auto* ad = std::get_if<AdCommand>(&*parsed.command);
        ASSERT_NE(ad, nullptr) << c.line;
        EXPECT_EQ(ad->network, c.expected.network) << c.line;
        EXPECT_EQ(ad->action, c.expected.action) << c.line;
        EXPECT_EQ(ad->kind, c.expected.kind) << c.line;
        EXPECT_EQ(ad->flag, c.expected.flag) << c.line;
    }
}

// The lines cover a missing action or kind, an unknown action, an extra word, and a flag word
// borrowed from another action, such as reward after show. A refusal must both set the error and
// leave the command empty.
TEST(AdCommand, RefusesMalformedLines) {
    for (const char* line :
         {"ad", "ad admob", "ad admob start maybe", "ad admob fill", "ad admob show interstitial reward",
          "ad admob close interstitial open", "ad admob fly", "ad kidoz handle now"}) {
        const auto parsed = parseScriptLine(line);
        EXPECT_FALSE(parsed.error.empty()) << line;
        EXPECT_FALSE(parsed.command) << line;
    }
}

}  // namespace
