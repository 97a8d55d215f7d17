/*
 * Covers what happens between the program's arguments and a running engine: parsing the options,
 * choosing and creating the folders, and turning a POSIX locale name into the engine's form.
 * Parsing reports a problem as text in error, which is empty on success. The folder tests
 * construct RunDirectories and look at the real file system, since the constructor creates folders
 * and the destructor may remove them.
 */
#include "app/CommandLine.hpp"
#include "app/DesktopProfile.hpp"
#include "app/RunDirectories.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ScratchDir.hpp"

namespace {

using engine::app::parseCommandLine;

TEST(CommandLine, noOptionsOpenTheWindow) {
    const auto p = parseCommandLine({});
    EXPECT_EQ(p.error, "");
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.dataDir);
    EXPECT_FALSE(p.options.resources);
}

TEST(CommandLine, scriptImpliesHeadlessAndEveryValueTakesBothForms) {
    const auto p = parseCommandLine({"--script", "demo.script", "--data-dir=out/data", "--resources", "/res"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.script, "demo.script");
    EXPECT_EQ(p.options.dataDir, std::filesystem::path("out/data"));
    EXPECT_EQ(p.options.resources, std::filesystem::path("/res"));
}

TEST(CommandLine, headlessAloneReadsStandardInput) {
    const auto p = parseCommandLine({"--headless"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    // Without a script option the script name becomes "-", the usual sign for standard input.
    EXPECT_EQ(p.options.script, "-");
}

// An empty value after the equals sign counts as missing, as does an option at the end of the line
// with nothing after it. A bare file name is refused too: a script has to be named with --script.
TEST(CommandLine, refusesUnknownOptionsAndMissingValues) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--fullscreen"}, {"--script"}, {"--data-dir="}, {"--headless", "--resources"}, {"demo.script"}}) {
        EXPECT_NE(parseCommandLine(args).error, "") << args.front();
    }
}

TEST(RunDirectories, dataDirHoldsDocumentsCachesAndTmpMadeWhenMissing) {
    test::ScratchDir scratch("rundirs");
    // Neither nested nor data exists yet, so the constructor has to create the parents as well.
    const auto base = scratch / "nested/data";
    const engine::app::RunDirectories dirs(base, false, "game", "/res");
    EXPECT_EQ(dirs.directories().documents, base / "documents");
    EXPECT_EQ(dirs.directories().caches, base / "caches");
    EXPECT_EQ(dirs.directories().temporary, base / "tmp");
    EXPECT_EQ(dirs.directories().resource, "/res");
    for (const char* sub : {"documents", "caches", "tmp"})
        EXPECT_TRUE(std::filesystem::is_directory(base / sub)) << sub;
}

TEST(RunDirectories, headlessWithoutDataDirUsesAThrowawayFolder) {
    // Kept outside the inner block so that the path can still be checked after the destructor has
    // run.
    std::filesystem::path documents;
    {
        const engine::app::RunDirectories dirs(std::nullopt, true, "game", "/res");
        documents = dirs.directories().documents;
        ASSERT_TRUE(std::filesystem::is_directory(documents));
    }
    EXPECT_FALSE(std::filesystem::exists(documents));
    // The parent must be gone too: the whole throwaway folder is removed, not just documents
    // inside it.
    EXPECT_FALSE(std::filesystem::exists(documents.parent_path()));
}

TEST(RunDirectories, desktopUsesTheXdgHomes) {
    test::ScratchDir scratch("xdg");
    ::setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (scratch / "cache").c_str(), 1);
    // The variables need to be set only while the constructor runs, and are cleared straight after
    // so that later tests in this process don't pick up the scratch paths.
    const engine::app::RunDirectories dirs(std::nullopt, false, "game", "/res");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(dirs.directories().documents, scratch / "data/game");
    EXPECT_EQ(dirs.directories().caches, scratch / "cache/game");
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "data/game"));
}

// The encoding after the dot and the modifier after the at sign are dropped. Names that carry no
// language, C, POSIX and the empty string, fall back to en_US.
TEST(DesktopProfile, localeComesFromThePosixName) {
    EXPECT_EQ(engine::app::localeFromPosix("pt_BR.UTF-8"), "pt_BR");
    EXPECT_EQ(engine::app::localeFromPosix("de_DE@euro"), "de_DE");
    EXPECT_EQ(engine::app::localeFromPosix("C.UTF-8"), "en_US");
    EXPECT_EQ(engine::app::localeFromPosix("POSIX"), "en_US");
    EXPECT_EQ(engine::app::localeFromPosix(""), "en_US");
}

}  // namespace
