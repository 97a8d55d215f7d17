/*
 * Two tables drive entryPath: names that must map to a relative path with "/" separators, and
 * names that must give no path. A failing row prints its name.
 */
#include "engine/archive/EntryPath.hpp"

#include <gtest/gtest.h>

using engine::archive::entryPath;

TEST(EntryPath, namesInsideTheTargetBecomeCleanRelativePaths) {
    const std::pair<std::string, std::string> cases[] = {
        {"Levels/1.png", "Levels/1.png"},
        {"Levels/", "Levels"},
        {"./Sounds//music1.mp3", "Sounds/music1.mp3"},
        {"Backgrounds\\floor.jpg", "Backgrounds/floor.jpg"},
        {"Levels/1..2.png", "Levels/1..2.png"},
        {"..hidden", "..hidden"},
        {"Levels/a:b.png", "Levels/a:b.png"},
    };
    for (const auto& [name, expected] : cases) {
        const auto path = entryPath(name);
        // ASSERT ends the test here, because the next lines dereference the optional.
        ASSERT_TRUE(path.has_value()) << name;
        EXPECT_EQ(path->generic_string(), expected) << name;
        EXPECT_TRUE(path->is_relative()) << name;
    }
}

// "a/.." and "./" lead back to the target itself, not outside it, and are refused too.
TEST(EntryPath, namesThatCouldLeaveTheTargetAreRefused) {
    // The last row passes its length, 3, to keep the NUL; without it the string would be just "a".
    const std::string cases[] = {
        "",
        "/etc/passwd",
        "\\evil",
        "C:/evil",
        "c:evil",
        "../evil",
        "Levels/../../evil",
        "a/..",
        "..\\evil",
        "Levels\\..\\..\\evil",
        "./",
        "//",
        std::string("a\0b", 3),
    };
    for (const std::string& name : cases) EXPECT_FALSE(entryPath(name).has_value()) << name;
}
