// What the launcher adds for the system services: the --settings option and the pictures
// folder of a run.
#include "app/CommandLine.hpp"
#include "app/RunDirectories.hpp"

#include <gtest/gtest.h>

#include "support/ScratchDir.hpp"

namespace {

TEST(LaunchSettings, settingsTakesAFileInBothForms) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--settings", "my/build.json"}, {"--settings=my/build.json"}}) {
        const auto p = engine::app::parseCommandLine(args);
        ASSERT_EQ(p.error, "") << args.front();
        EXPECT_EQ(p.options.settings, std::filesystem::path("my/build.json"));
    }
    EXPECT_NE(engine::app::parseCommandLine({"--settings"}).error, "");
    EXPECT_FALSE(engine::app::parseCommandLine({}).options.settings);
    EXPECT_NE(engine::app::usage("jigsaw").find("--settings FILE"), std::string::npos);
}

TEST(LaunchSettings, aDataDirKeepsSavedPicturesInItsPicturesFolder) {
    test::ScratchDir scratch("pictures");
    const engine::app::RunDirectories dirs(scratch / "data", true, "game", "/res");
    EXPECT_EQ(dirs.directories().pictures, scratch / "data" / "pictures");
    EXPECT_FALSE(std::filesystem::exists(scratch / "data" / "pictures")) << "made by the first save only";

    const engine::app::RunDirectories throwaway(std::nullopt, true, "game", "/res");
    EXPECT_EQ(throwaway.directories().pictures.parent_path(), throwaway.directories().documents.parent_path())
        << "a headless run without a data directory keeps its pictures in its throwaway folder";
}

}  // namespace
