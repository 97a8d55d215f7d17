// Fuzz entries for the small JSON files the game keeps in the documents directory: the player
// record, the consent record, the promotion's state and a saved puzzle.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>

#include <nlohmann/json.hpp>

#include "Classes/GDPRManager.hpp"
#include "Classes/RewardEffect.hpp"
#include "Classes/UserData.hpp"
#include "Globals.hpp"
#include "Promo/Classes/PromoData.hpp"
#include "engine/core/Directories.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/storage/BoundedJson.hpp"
#include "support/game/FuzzEntries.hpp"
#include "support/game/FuzzSupport.hpp"
#include "support/game/HeadlessGame.hpp"
#include "support/game/PuzzleBoard.hpp"

namespace fuzz {

std::optional<nlohmann::json> jsonObject(std::string_view bytes) {
    auto document = engine::storage::parseJson(bytes);  // within the bounds every loader keeps
    if (!document || !document->is_object()) return std::nullopt;
    return document;
}

bool isJsonObject(std::string_view bytes) { return jsonObject(bytes).has_value(); }

namespace {
bool g_keepGame = false;
std::function<void()> g_makeFresh;
}  // namespace

void keepGameBetweenInputs() { g_keepGame = true; }
bool gameKeptBetweenInputs() { return g_keepGame; }
void whenInputEnds(std::function<void()> makeFresh) { g_makeFresh = std::move(makeFresh); }
void endInput() {
    if (g_makeFresh) g_makeFresh();
}

void removeWhenProcessEnds(const std::filesystem::path& folder) {
    static auto* const folders = new std::vector<std::filesystem::path>;  // outlives every static
    if (folders->empty())
        std::atexit([] {
            std::error_code ec;
            for (const auto& f : *folders) std::filesystem::remove_all(f, ec);
        });
    folders->push_back(folder);
}

test::HeadlessGame& gameForInput(std::unique_ptr<test::HeadlessGame>& own,
                                 const std::function<void(engine::DeviceProfile&)>& configure) {
    if (!g_keepGame) {
        own = std::make_unique<test::HeadlessGame>(configure);
        return *own;
    }
    static test::HeadlessGame* const kept = [&] {  // lives as long as the process
        auto* game = new test::HeadlessGame(configure);
        removeWhenProcessEnds(game->dataDir());
        whenInputEnds([game] { game->reset(); });
        return game;
    }();
    return *kept;
}

namespace {

constexpr double kNow = 1767225600;  // a fixed clock, so the play-time counters stay still

// The loader's promise for a file that is no JSON object: the defaults stand, the file stays.
// (The input is decoded only when the file changed.)
std::string leftAsFound(const std::filesystem::path& file, std::string_view bytes) {
    if (readBytes(file) == bytes || isJsonObject(bytes)) return {};
    return "a file that is no JSON object was changed by reading it";
}

// What an int field must hold once read: the file's number when an int holds it (a fraction
// cut off), else the field's default.
int expectedInt(const nlohmann::json& object, const char* key, int absent) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return absent;
    const double v = it->get<double>();
    return v > std::numeric_limits<int>::min() - 1.0 && v < std::numeric_limits<int>::max() + 1.0 ? static_cast<int>(v)
                                                                                                  : absent;
}

std::string checkIntFields(const nlohmann::json& file, const UserData::BuildDefaults& defaults) {
    const Globals& g = G();
    const std::tuple<const char*, int, int> fields[] = {{"gameMode", g.record.gameMode, defaults.gameMode},
                                                        {"difficulty", g.record.difficulty, 1},
                                                        {"numberOfLaunches", g.record.numberOfLaunches, 1},
                                                        {"sessions", g.record.sessions, 1},
                                                        {"levelToggle", g.record.levelToggle, 1}};
    for (const auto& [key, value, absent] : fields)
        if (value != expectedInt(file, key, absent)) return std::string(key) + " read as " + std::to_string(value);
    const auto levels = file.find("levels");
    if (levels == file.end() || !levels->is_array()) return {};
    std::size_t i = 0;
    for (const auto& item : *levels) {
        if (!item.is_object()) continue;
        if (i >= g.record.levels.size() || g.record.levels[i].id != expectedInt(item, "id", 1))
            return "a level id read wrongly";
        ++i;
    }
    return {};
}

}  // namespace

std::string playerRecord(std::string_view bytes) {
    std::unique_ptr<test::HeadlessGame> own;
    test::HeadlessGame& game = gameForInput(own);
    UserData::setClock([] { return kNow; });
    const UserData::BuildDefaults defaults{
        .levels = {LevelRecord{.id = 1}, LevelRecord{.id = 2}, LevelRecord{.id = 3}}};
    const auto file = game.documents() / "data.json";
    writeBytes(file, bytes);
    UserData::init(defaults);
    std::string problem = leftAsFound(file, bytes);
    const auto object = jsonObject(bytes);
    if (problem.empty() && object) problem = checkIntFields(*object, defaults);
    if (problem.empty()) {
        problem = savedTwiceAlike(
            file, [&] { UserData::init(defaults); },
            [] {
                G().session.ratingTimeStamp = G().session.sessionTimeStamp = kNow;
                UserData::save();
            });
    }
    UserData::setClock({});
    return problem;
}

std::string consentRecord(std::string_view bytes) {
    std::unique_ptr<test::HeadlessGame> own;
    test::HeadlessGame& game = gameForInput(own);
    const auto file = game.documents() / "gdpr.json";
    writeBytes(file, bytes);
    GDPRManager consent;
    consent.init();
    std::string problem = leftAsFound(file, bytes);
    const auto object = jsonObject(bytes);
    const int level = G().consent.consentLevel;
    if (problem.empty() && object && level != expectedInt(*object, "consentLevel", GDPRManager::kUndecided))
        problem = "consentLevel read as " + std::to_string(level);
    (void)consent.have_consent();
    (void)consent.is_eu();
    if (problem.empty())
        problem = savedTwiceAlike(
            file, [&] { consent.init(); }, [&] { consent.save(); });
    if (problem.empty() && G().consent.consentLevel != level) problem = "the consent level changed when read back";
    return problem;
}

std::string promotionState(std::string_view bytes) {
    std::unique_ptr<test::HeadlessGame> own;
    test::HeadlessGame& game = gameForInput(own);
    const auto file = game.documents() / PromoData::kFileName;
    writeBytes(file, bytes);
    PromoData::init();
    std::string problem = leftAsFound(file, bytes);
    const Globals& g = G();
    if (problem.empty() && (g.promo.promoLastGame < 0 || g.promo.promoLastGame > 1000000))
        problem = "promoLastGame out of range: " + std::to_string(g.promo.promoLastGame);
    if (problem.empty())
        problem = savedTwiceAlike(
            file, [] { PromoData::init(); }, [] { PromoData::save(); });
    return problem;
}

namespace {

// What a restored board promises about one piece, as the board and the player see it.
std::string checkRestoredPiece(const PuzzlePiece& p, float width, float height) {
    const std::string name = "piece " + std::to_string(p.myCol()) + "," + std::to_string(p.myRow()) + ": ";
    for (float v : {p.x, p.y, p.xScale, p.yScale, p.alpha})
        if (!std::isfinite(v)) return name + "a value that is not finite";
    if (p.rightPlace().state) {
        if (p.x != p.rightPlace().x || p.y != p.rightPlace().y) return name + "placed but off its target";
        if (p.isTouched()) return name + "placed but still movable";
    } else if (p.isDropped()) {
        const engine::Rect b = p.contentBounds();
        const float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        if (cx < -1 || cx > width + 1 || cy < -1 || cy > height + 1) return name + "more than half off the screen";
        if (!p.isTouched()) return name + "on the board but not movable";
    }
    for (const PuzzlePiece* q : p.snapPieces()) {
        if (q == &p) return name + "snapped to itself";
        if (q->rightPlace().state != p.rightPlace().state) return name + "snapped to a piece placed otherwise";
        const auto partners = q->snapPieces();
        if (std::find(partners.begin(), partners.end(), &p) == partners.end())
            return name + "snapped to a piece that does not hold it";
    }
    return {};
}

// The pieces on the board (dropped or placed) as the file holds them, by column and row (the
// stacking order may change on the way).
std::map<std::pair<int, int>, nlohmann::json> boardPieces(std::vector<PuzzlePiece*>& pieces) {
    std::map<std::pair<int, int>, nlohmann::json> out;
    for (const PuzzlePiece* p : pieces)
        if (p->isDropped() || p->rightPlace().state) out[{p->myCol(), p->myRow()}] = SavePuzzle::pieceEntry(*p);
    return out;
}

// The pieces' pictures for each description and level picture, kept for the process: every
// input builds the same board, and cutting its pieces would cost more than the rest of the input.
// A picture is told apart by its size and a sample of its pixels.
void keepPieceParts() {
    using Key = std::tuple<std::string, std::string, float, float, float, float, double, int, int, std::size_t>;
    static std::map<Key, PuzzlePiece::Art> made;
    PuzzlePiece::artMaker() = [](const PieceDescription& desc, const engine::PixelImage& picture) {
        std::size_t sample = picture.rgba.size();
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4093) sample = sample * 31 + picture.rgba[i];
        const Key key{desc.mask,   desc.outline, desc.origin.x, desc.origin.y,  desc.size.x,
                      desc.size.y, desc.scale,   picture.width, picture.height, sample};
        auto at = made.find(key);
        if (at == made.end()) {
            PuzzlePiece::Art art = PuzzlePiece::readArt(desc);
            art.cut(picture);
            at = made.emplace(key, std::move(art)).first;
        }
        return at->second;
    };
}

// The reward effect's pictures, kept for the process: every restore sets the effect up again,
// and its particle pictures would be decoded anew each time the last one holding them went.
void keepRewardPictures(const RewardEffect* reward) {
    static std::map<std::string, std::shared_ptr<engine::Texture>> held;
    const EffectRecord* effect = reward ? reward->effect() : nullptr;
    if (!effect) return;
    std::vector<std::string> files = effect->name;
    if (effect->subParticle) files.push_back(effect->subParticle->name);
    for (const std::string& file : files) {
        const std::string path = std::string(RewardEffect::kParticleDir) + file;
        if (!held.count(path)) held[path] = engine::current().graphics().loadImage(path);
    }
}

}  // namespace

std::string savedPuzzle(std::string_view bytes) {
    // The file is in place before the board reads it (the documents folder exists by then).
    const auto writeSave = [&] {
        writeBytes(engine::directories().documents / SavePuzzle::fileName(1, std::nullopt), bytes);
    };
    std::unique_ptr<test::PuzzleBoard> own;
    test::PuzzleBoard* kept = nullptr;
    if (gameKeptBetweenInputs()) {
        // One board for the process: each input's save is restored onto its standing pieces
        // (the board's display, the pieces and their art stay built), then the game is made
        // fresh around the board.
        static test::PuzzleBoard* board = nullptr;  // lives as long as the process
        if (board) {
            writeSave();
            board->restoreSaved(12);
        } else {
            keepPieceParts();
            board = new test::PuzzleBoard(12, [&](engine::DeviceProfile&) { writeSave(); });
            whenInputEnds([] { board->freshKeepingPuzzle(); });
        }
        kept = board;
    } else {
        own = std::make_unique<test::PuzzleBoard>(12, [&](engine::DeviceProfile&) { writeSave(); });
    }
    test::PuzzleBoard& puzzle = kept ? *kept : *own;
    // Each restore sets up the next reward effect of the pool.
    const auto keepPictures = [&] {
        if (kept) keepRewardPictures(puzzle.board().rewardEffect());
    };
    keepPictures();
    const UnhandledErrors errors(puzzle.game().engine().loop());
    // Until the pieces the save left out have fallen into their trays and the loop is idle (a
    // restore that left none out needs no frame), at most as long as the longest drop-in.
    const auto finishDropIn = [&] { puzzle.game().settle(1300); };
    finishDropIn();
    const auto& area = puzzle.game().engine().contentArea();
    for (const PuzzlePiece* p : puzzle.pieces())
        if (std::string problem = checkRestoredPiece(*p, area.width, area.height); !problem.empty()) return problem;
    // What was restored, saved and restored again is the same board.
    const auto restored = boardPieces(puzzle.pieces());
    puzzle.board().save();
    puzzle.restoreSaved(G().record.gameMode);
    keepPictures();
    finishDropIn();
    const auto again = boardPieces(puzzle.pieces());
    if (restored != again)
        return "the board changed when its save was restored:\n  " + nlohmann::json(restored).dump() + "\n  " +
               nlohmann::json(again).dump();
    return errors.problem();
}

}  // namespace fuzz
