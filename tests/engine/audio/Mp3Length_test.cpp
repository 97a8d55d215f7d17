/*
 * Checks the length computed for MP3 data against tones of known duration that lame encodes on the
 * spot into a scratch folder. Two parameterised suites cover files with and without an encoder
 * tag, each comparing the result with the 500 ms that went in. The plain tests then change bytes
 * in memory or pass input that holds no audio, for which the answer must be an empty optional
 * rather than a length of zero.
 */
#include "headless/Mp3Length.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "Mp3Fixture.hpp"
#include "support/ScratchDir.hpp"

namespace {

// A file that can't be opened gives an empty vector, not an exception.
std::vector<unsigned char> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct EncodedCase {
    const char* name;
    const char* lameOptions;
    int sampleRate;
    int channels;
};

class Mp3LengthOfEncodings : public testing::TestWithParam<EncodedCase> {};

// Files with an encoder tag give back exactly the length that was encoded.
TEST_P(Mp3LengthOfEncodings, isTheEncodedLength) {
    const auto& c = GetParam();
    test::ScratchDir dir("mp3length");
    const auto file = test::makeToneMp3(dir / "tone.mp3", 500, c.lameOptions, c.sampleRate, c.channels);
    const auto ms = engine::headless::mp3LengthMs(file);
    ASSERT_TRUE(ms.has_value());
    // A frame at 44100 Hz lasts 1152 / 44100 s, about 26 ms, so a tolerance of half a millisecond
    // passes only when the encoder's delay and padding are taken off; counting whole frames would
    // miss it.
    EXPECT_NEAR(*ms, 500.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Encodings, Mp3LengthOfEncodings,
                         testing::Values(EncodedCase{"cbr", "-b 128", 44100, 1},
                                         EncodedCase{"stereo", "-b 192", 44100, 2},
                                         EncodedCase{"vbr", "-V 5", 44100, 1},
                                         EncodedCase{"mpeg2", "--resample 22.05 -b 64", 44100, 1},
                                         EncodedCase{"mpeg25", "--resample 11.025 -b 64", 44100, 1},
                                         EncodedCase{"id3v2", "-b 128 --tt title --id3v2-only", 44100, 1},
                                         EncodedCase{"id3v1", "-b 128 --tt title --id3v1-only", 44100, 1},
                                         EncodedCase{"48k", "-b 128", 48000, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

struct UntaggedCase {
    const char* name;
    const char* lameOptions;
    double frameMs;  // length of one frame
};

class Mp3LengthWithoutEncoderTag : public testing::TestWithParam<UntaggedCase> {};

// Without the tag (left out on request, or because a frame is too small to hold it) every
// frame counts, the encoder's delay and padding included: at most three frames more.
TEST_P(Mp3LengthWithoutEncoderTag, countsEveryFrame) {
    const auto& c = GetParam();
    test::ScratchDir dir("mp3length");
    const auto ms = engine::headless::mp3LengthMs(test::makeToneMp3(dir / "tone.mp3", 500, c.lameOptions));
    ASSERT_TRUE(ms.has_value());
    EXPECT_GE(*ms, 500.0);
    // Both cases have frames of about 26.12 ms (1152 samples at 44100 Hz, 576 at 22050 Hz), which
    // puts the limit near 578.4 ms.
    EXPECT_LT(*ms, 500.0 + 3 * c.frameMs);
}

INSTANTIATE_TEST_SUITE_P(Encodings, Mp3LengthWithoutEncoderTag,
                         testing::Values(UntaggedCase{"leftOut", "-t -b 128", 1152 * 1000.0 / 44100},
                                         UntaggedCase{"tooSmallAFrame", "--resample 22.05 -b 32",
                                                      576 * 1000.0 / 22050}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Mp3Length, aCutOffFileIsShorterAndAGarbageTailIsIgnored) {
    test::ScratchDir dir("mp3length");
    const auto bytes = bytesOf(test::makeToneMp3(dir / "tone.mp3", 1000));
    const auto whole = engine::headless::mp3LengthMs(bytes);
    ASSERT_TRUE(whole.has_value());

    // At a constant 128 kbit/s half the bytes hold about half the playing time. A length taken
    // from the tag alone would still be that of the whole file.
    const std::vector<unsigned char> half(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    const auto cut = engine::headless::mp3LengthMs(half);
    ASSERT_TRUE(cut.has_value());
    EXPECT_LT(*cut, *whole * 0.6);
    EXPECT_GT(*cut, *whole * 0.4);

    auto tailed = bytes;
    // The filler has no 0xFF byte, so no frame sync can be found in the tail and the length must
    // stay exactly equal.
    tailed.insert(tailed.end(), 300, 0x55);
    EXPECT_EQ(engine::headless::mp3LengthMs(tailed), whole);
}

TEST(Mp3Length, noAudioGivesNothing) {
    test::ScratchDir dir("mp3length");
    const std::vector<unsigned char> empty;
    // The last two bytes look like a frame sync, but the data ends before the four-byte header is
    // complete.
    const std::vector<unsigned char> text{'h', 'e', 'l', 'l', 'o', 0xFF, 0xFB};
    std::vector<unsigned char> lonelySync(64, 0);
    // From offset 10 there are 54 bytes left, while a frame with this header (128 kbit/s at 44100
    // Hz) needs 417.
    lonelySync[10] = 0xFF;
    lonelySync[11] = 0xFB;
    lonelySync[12] = 0x90;  // a valid header whose frame would run past the end: no audio
    EXPECT_FALSE(engine::headless::mp3LengthMs(empty));
    EXPECT_FALSE(engine::headless::mp3LengthMs(text));
    EXPECT_FALSE(engine::headless::mp3LengthMs(lonelySync));
    EXPECT_FALSE(engine::headless::mp3LengthMs(dir / "missing.mp3"));
    EXPECT_FALSE(engine::headless::mp3LengthMs(dir.path()));
}

}  // namespace
