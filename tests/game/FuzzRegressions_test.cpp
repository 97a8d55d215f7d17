// Replays every seed of the fuzz corpus and every input that once broke the game
// (fuzz/corpus/<target>/, fuzz/regressions/<target>/) through the fuzz targets' own entries, so
// a fault the fuzzers found stays fixed in every build, with or without clang.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/game/FuzzEntries.hpp"
#include "support/game/FuzzSupport.hpp"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    fuzz::Entry entry;
};

const Target kTargets[] = {
    {"data_json", fuzz::playerRecord},           {"gdpr_json", fuzz::consentRecord},
    {"promodata_json", fuzz::promotionState},    {"saved_puzzle", fuzz::savedPuzzle},
    {"promo_document", fuzz::promotionDocument}, {"pack_catalogue", fuzz::packCatalogue},
    {"pack_archive", fuzz::packArchive},         {"analytics", fuzz::analytics},
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

std::vector<fs::path> inputsOf(const std::string& target, const char* kind) {
    std::vector<fs::path> files;
    const fs::path dir = fs::path(JIGSAW_SOURCE_DIR) / "fuzz" / kind / target;
    if (fs::is_directory(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                files.push_back(entry.path());
    return files;
}

class FuzzInputs : public testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, everySeedAndEveryOnceBreakingInputKeepsTheLoadersPromises) {
    const Target target = GetParam();
    const auto seeds = inputsOf(target.name, "corpus");
    EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << target.name;
    auto inputs = seeds;
    for (const auto& file : inputsOf(target.name, "regressions")) inputs.push_back(file);
    for (const auto& file : inputs) EXPECT_EQ(target.entry(fuzz::readBytes(file)), "") << file;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& target) { return std::string(target.param.name); });

}  // namespace
