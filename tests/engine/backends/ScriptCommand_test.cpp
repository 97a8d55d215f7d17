/*
 * Checks how one line of a headless script becomes a typed command, without running anything. A
 * line has one of three outcomes: a command and no error, neither of the two for a blank or
 * comment line, or an error and no command. Valid commands go through parsedAs, which settles the
 * outcome and the command type first, so that the checks after it look at fields alone. Refused
 * lines sit in one table at the end and are matched by a piece of their message.
 */
#include "headless/ScriptCommand.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine::headless;

// Takes a T out of the parsed variant, or fails the test and returns a default T. The failures are
// non-fatal because the ASSERT macros work only in functions returning void, so the caller goes on
// and its own field checks may fail too.
template <class T>
T parsedAs(const std::string& line) {
    const ParsedLine p = parseScriptLine(line);
    EXPECT_EQ(p.error, "") << line;
    EXPECT_TRUE(p.command.has_value()) << line;
    // Without this test an empty optional would be dereferenced, and a variant holding another
    // command would make std::get throw.
    if (!p.command || !std::holds_alternative<T>(*p.command)) {
        ADD_FAILURE() << "'" << line << "' parsed as another command";
        return T{};
    }
    return std::get<T>(*p.command);
}

TEST(ScriptCommand, blankAndCommentLinesAreNoCommand) {
    // The lone carriage return is what getline leaves of an empty line that ends in CR LF; it has
    // to count as blank.
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        const ParsedLine p = parseScriptLine(line);
        EXPECT_FALSE(p.command.has_value()) << line;
        EXPECT_EQ(p.error, "") << line;
    }
}

TEST(ScriptCommand, setTakesTheRestOfTheLineAsValue) {
    // Only the blanks around the value go: the two spaces inside it stay, the three before the
    // comment do not.
    const auto s = parsedAs<SetCommand>("set model Phone  X 2   # the model");
    EXPECT_EQ(s.key, "model");
    EXPECT_EQ(s.value, "Phone  X 2");
    // "set setting" is a second spelling of "setting": it gives a SettingCommand, not a SetCommand
    // whose key is "setting".
    const auto viaSet = parsedAs<SettingCommand>("set setting offlineMode true");
    EXPECT_EQ(viaSet.name, "offlineMode");
    EXPECT_EQ(viaSet.value, "true");
    const auto direct = parsedAs<SettingCommand>("setting promoHost http://127.0.0.1:8080/x");
    EXPECT_EQ(direct.name, "promoHost");
    EXPECT_EQ(direct.value, "http://127.0.0.1:8080/x");
}

TEST(ScriptCommand, timesAndPoints) {
    EXPECT_DOUBLE_EQ(parsedAs<AdvanceCommand>("advance 250").ms, 250);
    // Without a number settle falls back to 10000 ms, as drag below falls back to 300.
    EXPECT_DOUBLE_EQ(parsedAs<SettleCommand>("settle").maxMs, 10000);
    EXPECT_DOUBLE_EQ(parsedAs<SettleCommand>("settle 1500.5").maxMs, 1500.5);

    const auto t = parsedAs<TouchCommand>("touch moved 7 10.5 -3");
    EXPECT_EQ(t.phase, engine::TouchPhase::moved);
    EXPECT_EQ(t.id, 7);
    EXPECT_EQ(t.at, (engine::Vec2{10.5f, -3}));

    EXPECT_EQ(parsedAs<TapCommand>("tap 1 2").at, (engine::Vec2{1, 2}));

    const auto d = parsedAs<DragCommand>("drag 1 2 3 4");
    EXPECT_EQ(d.from, (engine::Vec2{1, 2}));
    EXPECT_EQ(d.to, (engine::Vec2{3, 4}));
    EXPECT_DOUBLE_EQ(d.ms, 300);
    EXPECT_DOUBLE_EQ(parsedAs<DragCommand>("drag 1 2 3 4 50").ms, 50);
}

TEST(ScriptCommand, keysSystemEventsAlertsAndDumps) {
    const auto k = parsedAs<KeyCommand>("key back up");
    EXPECT_EQ(k.name, "back");
    EXPECT_EQ(k.phase, engine::KeyPhase::up);
    EXPECT_EQ(parsedAs<SystemCommand>("system suspend").type, engine::SystemEventType::applicationSuspend);
    EXPECT_EQ(parsedAs<SystemCommand>("system resume").type, engine::SystemEventType::applicationResume);
    EXPECT_EQ(parsedAs<SystemCommand>("system exit").type, engine::SystemEventType::applicationExit);
    EXPECT_EQ(parsedAs<AlertCommand>("alert 2").index, 2);
    EXPECT_EQ(parsedAs<DumpCommand>("dump globals").name, "globals");
    EXPECT_EQ(parsedAs<ScreenshotCommand>("screenshot frames/a b.png").file, "frames/a b.png");
}

TEST(ScriptCommand, gotoParametersAreOneJsonObjectAndMayHoldAHash) {
    const auto plain = parsedAs<GotoCommand>("goto Scenes.MenuScene");
    EXPECT_EQ(plain.scene, "Scenes.MenuScene");
    // Parameters left out give an empty object, not null.
    EXPECT_TRUE(plain.params.is_object());
    EXPECT_TRUE(plain.params.empty());

    const auto g = parsedAs<GotoCommand>(R"(goto Scenes.LevelScene {"fromMenu": true, "tint": "#ff0"} # comment)");
    EXPECT_EQ(g.params["fromMenu"], true);
    EXPECT_EQ(g.params["tint"], "#ff0");
}

TEST(ScriptCommand, stripCommentKeepsHashesInsideStrings) {
    // The blank before the hash stays: stripComment cuts at the hash and does not trim.
    EXPECT_EQ(stripComment("tap 1 2 # x"), "tap 1 2 ");
    // The escaped quote does not end the string, so the second hash still belongs to it. The hash
    // after the brace is the first one outside a string and starts the comment.
    EXPECT_EQ(stripComment(R"(goto A {"a": "#\"#"} # c)"), R"(goto A {"a": "#\"#"} )");
    EXPECT_EQ(stripComment("#"), "");
}

struct Malformed {
    const char* line;
    const char* mentions;  // a word the message must hold
};

class ScriptCommandMalformed : public testing::TestWithParam<Malformed> {};

TEST_P(ScriptCommandMalformed, isRefusedWithAReason) {
    const ParsedLine p = parseScriptLine(GetParam().line);
    EXPECT_FALSE(p.command.has_value());
    EXPECT_NE(p.error.find(GetParam().mentions), std::string::npos) << "message: " << p.error;
}

// "Start" is refused because command names are case-sensitive, and "5ms" because the whole word
// has to be a number. A day is 24 * 60 * 60 * 1000 = 86400000 ms, so 86400001 is the first whole
// number over the limit.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptCommandMalformed,
    testing::Values(Malformed{"fly 1 2", "unknown command 'fly'"}, Malformed{"Start", "unknown command"},
                    Malformed{"start now", "expected"}, Malformed{"advance", "expected"},
                    Malformed{"advance -5", "negative"}, Malformed{"advance 5ms", "number"},
                    Malformed{"advance nan", "number"}, Malformed{"advance 86400001", "at most a day"},
                    Malformed{"settle 1 2", "expected"}, Malformed{"touch sideways 1 0 0", "phase"},
                    Malformed{"touch began one 0 0", "whole number"}, Malformed{"touch began 1 0", "expected"},
                    Malformed{"tap 1", "expected"}, Malformed{"tap x 1", "number"}, Malformed{"drag 1 2 3", "expected"},
                    Malformed{"drag 1 2 3 4 -1", "negative"}, Malformed{"key back", "expected"},
                    Malformed{"key back pressed", "key phase"}, Malformed{"system reboot", "system event"},
                    Malformed{"alert", "expected"}, Malformed{"alert 0", "counts from 1"},
                    Malformed{"alert first", "whole number"}, Malformed{"goto", "expected"},
                    Malformed{"goto A {not json", "JSON object"}, Malformed{"goto A [1, 2]", "JSON object"},
                    Malformed{"set locale", "expected"}, Malformed{"set setting onlyName", "expected"},
                    Malformed{"setting onlyName", "expected"}, Malformed{"screenshot", "expected"},
                    Malformed{"dump", "expected"}, Malformed{"dump tree scene", "expected"}));

}  // namespace
