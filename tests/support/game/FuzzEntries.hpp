#pragma once
// One entry per input the game takes from outside, shared by the libFuzzer targets in fuzz/ and
// the regression test that replays their corpus and every input that once broke the game.
//
// Each entry runs on a fresh headless game (FuzzSupport.hpp: gameForInput), hands `bytes` to the game's own loading code the way
// a real run meets that input (as a file in the documents, caches, resources or temporary
// directory, or as what a server or the web view sends), uses what was loaded the way the
// screens do, and returns "" when every promise of the loader held, else what broke. A crash,
// a hang or a sanitizer report is a finding as well.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// "data.json": the player record, read at start-up, saved and read again.
std::string playerRecord(std::string_view bytes);
// "gdpr.json": the consent record, read, asked, saved and read again.
std::string consentRecord(std::string_view bytes);
// "promodata.json": the promotion's state file, read, rotated, saved and read again.
std::string promotionState(std::string_view bytes);
// "puzzle_data_1.json": a saved puzzle, restored onto a real 12-piece board.
std::string savedPuzzle(std::string_view bytes);
// The downloaded promotion document, loaded from the caches and queried by every screen.
std::string promotionDocument(std::string_view bytes);
// The pack catalogue, read from the resources and laid out as the menu's pack grid.
std::string packCatalogue(std::string_view bytes);
// A downloaded pack archive, unpacked into the temporary directory and installed.
std::string packArchive(std::string_view bytes);
// What the analytics client takes from outside: the web view's user-agent URLs, texts that go
// into hits (screen names, labels), and the collection server's replies.
std::string analytics(std::string_view bytes);

using Entry = std::string (*)(std::string_view bytes);

void keepGameBetweenInputs();
// Makes the kept game fresh for the next input (FuzzSupport.hpp: whenInputEnds).
void endInput();

// The body of every fuzz target: a broken promise aborts, so libFuzzer keeps the input.
inline int runOrAbort(Entry entry, const std::uint8_t* data, std::size_t size) {
    static const bool kept = (keepGameBetweenInputs(), true);
    (void)kept;
    const std::string problem = entry(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz finding: %s\n", problem.c_str());
        std::abort();
    }
    endInput();
    return 0;
}

}  // namespace fuzz
