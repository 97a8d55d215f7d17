/*
 * Writes a driver script to disk, runs the game on it to its end, and picks results out of what
 * the run left behind. dumpsIn() turns the captured output into JSON values by name and lastDump()
 * searches those; readPngSize() works on a frame file by itself.
 */
#include "support/DriverRun.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace test {

ProcessResult runScript(const std::filesystem::path& dir, const std::string& script, std::vector<std::string> extra) {
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the child starts.
    std::ofstream(dir / "test.script") << script;
    std::vector<std::string> args = {"--headless", "--script", "test.script", "--data-dir", "data"};
    args.insert(args.end(), extra.begin(), extra.end());
    return ChildProcess::run(JIGSAW_GAME_BINARY, args, dir);
}

std::multimap<std::string, nlohmann::json> dumpsIn(const std::string& out) {
    std::multimap<std::string, nlohmann::json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("@@", 0) != 0) continue;
        const auto blank = line.find(' ');
        const std::string name = line.substr(2, blank - 2);
        // With exceptions off, a bad line becomes a discarded value: the test fails, but the
        // remaining lines are still read.
        const nlohmann::json value = nlohmann::json::parse(line.substr(blank + 1), nullptr, false);
        EXPECT_FALSE(value.is_discarded()) << "not JSON: " << line;
        dumps.emplace(name, value);
    }
    return dumps;
}

nlohmann::json lastDump(const std::string& out, const std::string& name) {
    nlohmann::json last;
    // Equal keys keep their insertion order in a multimap, so the last match is the latest dump.
    for (const auto& [dumpName, value] : dumpsIn(out))
        if (dumpName == name) last = value;
    return last;
}

PngSize readPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string bytes = content.str();
    PngSize size;
    // 45 bytes is the least a PNG with both chunks can have: 8 of signature, 25 of IHDR and 12 of
    // IEND. It also keeps the reads below inside the string.
    if (bytes.size() < 45 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0 ||
        bytes.compare(bytes.size() - 8, 4, "IEND") != 0)
        return size;
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {true, be32(16), be32(20)};
}

}  // namespace test
