// The whole game's figures on this machine, each next to its limit measured in the same run
// (the work that no implementation can avoid), so the ratio holds on a busy machine:
//   BM_startUp         the game binary from launch to its first frame of the intro, against
//                      launching the same binary only to print its usage (loading it and its
//                      libraries) plus decoding the intro's logo
//   BM_board/N         building a board of N pieces and drawing its first frame, against
//                      decoding the picture, the N masks and N outlines and uploading them
//   BM_frame72Reward   a frame of a finished 72-piece board with the reward effect running,
//                      against a frame that only covers the screen with one picture, at the
//                      desktop window's size and at a tablet's (2048 x 1536)
//   BM_levelGrid48     the level grid of 48 tiles opened from the menu's play button: the
//                      tap's frame (the change to the grid and its build) and the grid's first
//                      frame as it fades in, against decoding and uploading the tile pictures
//                      that frame shows (the variant for the screen); the tiles off screen load
//                      as they scroll in. A second limit adds the background and overlay files
//                      that frame also shows; the longest frame of the fade is given too
//   BM_installPack36   downloading (loopback) and installing a pack of 36 pictures, against
//                      unpacking the same archive to files with libzip
//   BM_saves           saving the player record and a 72-piece puzzle (until the queued write
//                      has landed; also its share on the frame path), against writing the same
//                      bytes as durably (temporary file, fdatasync, rename)
//   BM_playingMemory   the game binary's peak resident memory playing a 72-piece puzzle and
//                      going on to the level grid, against the peak of the binary that only
//                      starts and leaves plus the pixels a 72-piece board must hold decoded
//   BM_windowIdle      the game in a real window ($DISPLAY, e.g. Xvfb; played with xdotool):
//                      the share of a core each screen takes while nothing moves (menu, level
//                      grid, 6- and 72-piece boards), and the resident memory on the menu at
//                      launch and after each of two sessions
// Times are medians of alternating runs, in milliseconds.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Classes/GDPRManager.hpp"
#include "Classes/Manager.hpp"
#include "Classes/PuzzlePiece.hpp"
#include "Classes/Translation.hpp"
#include "Classes/UserData.hpp"
#include "Dynamic_Content/Classes/ContentHandler.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Scenes/LevelScene.hpp"
#include "Scenes/MenuScene.hpp"
#include "Widgets/MenuItem.hpp"
#include "WindowGame.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/display/Image.hpp"
#include "engine/storage/Files.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/ScratchDir.hpp"
#include "support/game/PuzzleBoard.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double timed(const std::function<void()>& work) {
    const auto t0 = Clock::now();
    work();
    return msSince(t0);
}

void report(benchmark::State& state, const std::string& name, const std::vector<double>& ours,
            const std::vector<double>& limit) {
    const double a = median(ours), b = median(limit);
    state.counters[name + "_median_ms"] = a;
    state.counters[name + "_limit_median_ms"] = b;
    state.counters[name + "_ratio"] = b > 0 ? a / b : 0;
}

// --- The game binary as a child ---

struct RunResult {
    double ms = 0;
    double peakMb = 0;
};

// The child's own peak resident memory so far (VmHWM, which starts anew at exec; the rusage
// figure would also count this process's memory that the child shared before its exec).
double peakOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Runs the game binary with `args` (output to /dev/null) and waits: wall time and, when
// `watchMemory`, its peak memory read every 2 ms while it runs.
RunResult runGame(const std::vector<std::string>& args, bool watchMemory = false) {
    std::vector<std::string> all{JIGSAW_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    const auto t0 = Clock::now();
    const pid_t pid = bench::spawnQuiet(std::move(all));
    if (!pid) return {};
    int status = 0;
    double peak = 0;
    while (watchMemory && waitpid(pid, &status, WNOHANG) == 0) {
        peak = std::max(peak, peakOf(pid));
        usleep(2000);
    }
    if (!watchMemory) waitpid(pid, &status, 0);
    return {msSince(t0), peak};
}

RunResult runScript(const test::ScratchDir& dir, const std::string& script, bool watchMemory = false) {
    std::ofstream(dir / "run.script") << script;
    fs::remove_all(dir / "data");
    return runGame({"--headless", "--script", (dir / "run.script").string(), "--data-dir", (dir / "data").string()},
                   watchMemory);
}

// Launch to the answer of a dump sent after the intro's first frame: the game's start-up and
// that frame, without the teardown. Launched the way the limit's run is (posix_spawn), since a
// fork of this large process alone would cost more than some of the figures.
double firstFrameMs(const test::ScratchDir& dir) {
    fs::remove_all(dir / "data");
    int toGame[2], fromGame[2];
    if (pipe(toGame) != 0 || pipe(fromGame) != 0) return 0;
    const std::string binary = JIGSAW_GAME_BINARY, data = (dir / "data").string();
    std::vector<std::string> all{binary, "--headless", "--script", "-", "--data-dir", data};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, toGame[1]);
    posix_spawn_file_actions_addclose(&actions, fromGame[0]);
    const std::string commands = "start\nadvance 17\ndump scene\n";
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toGame[0]);
    ::close(fromGame[1]);
    double ms = 0;
    if (!failed) {
        benchmark::DoNotOptimize(::write(toGame[1], commands.data(), commands.size()));
        std::string out;
        char buffer[65536];
        for (ssize_t n;
             out.find("@@scene") == std::string::npos && (n = ::read(fromGame[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        // The dump is one line: the answer is complete at its newline.
        for (ssize_t n; out.find('\n', out.find("@@scene")) == std::string::npos &&
                        (n = ::read(fromGame[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        ms = msSince(t0);
        const std::string leave = "system exit\n";
        benchmark::DoNotOptimize(::write(toGame[1], leave.data(), leave.size()));
    }
    ::close(toGame[1]);
    // Drain what is left so the game never blocks on a full pipe, then wait for it.
    char rest[65536];
    while (::read(fromGame[0], rest, sizeof rest) > 0) {}
    ::close(fromGame[0]);
    int status = 0;
    if (!failed) waitpid(pid, &status, 0);
    return ms;
}

void BM_startUp(benchmark::State& state) {
    test::ScratchDir dir{"game-bench"};
    test::HeadlessGame decoder;
    auto& graphics = decoder.engine().graphics();
    const fs::path logo = fs::path(JIGSAW_RESOURCE_DIR) / "Resource/Images/Backgrounds/Logo_color_medium.png";
    std::vector<double> ours, limit;
    for (auto _ : state) {
        ours.push_back(firstFrameMs(dir));
        limit.push_back(runGame({"--help"}).ms +
                        timed([&] { benchmark::DoNotOptimize(graphics.readImageFile(logo)); }));
    }
    report(state, "startup_to_first_frame", ours, limit);
}
BENCHMARK(BM_startUp)->Unit(benchmark::kMillisecond)->Iterations(15);

// --- Boards ---

// What no build of n pieces can avoid: the picture, the masks and the outlines decoded and uploaded.
void decodeBoardFiles(engine::Graphics& graphics, int n) {
    const auto& dirs = engine::directories();
    std::vector<std::shared_ptr<engine::Texture>> kept;
    auto load = [&](const std::string& path) {
        if (auto pixels = graphics.readImageFile(dirs.resolve(path))) kept.push_back(graphics.createTexture(*pixels));
    };
    load("Resource/Levels/1.jpg");
    for (int i = 1; i <= n; ++i) {
        load("Resource/Images/Masks/" + std::to_string(n) + "/" + std::to_string(i) + ".png");
        load("Resource/Images/PieceOutlines/" + std::to_string(n) + "/" + std::to_string(i) + ".png");
    }
    benchmark::DoNotOptimize(kept.data());
}

void frame(test::HeadlessGame& game) { game.engine().graphics().renderFrame(game.engine().stage()); }

void closeBoard(test::PuzzleBoard& puzzle) {
    puzzle.board().destroy();
    puzzle.game().engine().afterEvent();  // frees what it removed, so the next build loads again
}

void BM_board(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    test::PuzzleBoard puzzle(n);
    GameServices::current().LOGGER->setLogLevel(Logger::ERROR);
    closeBoard(puzzle);  // the descriptor and the reward configuration load once per run
    std::vector<double> ours, limit;
    for (auto _ : state) {
        ours.push_back(timed([&] {
            puzzle.open(n);
            frame(puzzle.game());
        }));
        closeBoard(puzzle);
        limit.push_back(timed([&] { decodeBoardFiles(puzzle.game().engine().graphics(), n); }));
    }
    report(state, "build_and_first_frame", ours, limit);
}
BENCHMARK(BM_board)
    ->Arg(6)
    ->Arg(9)
    ->Arg(12)
    ->Arg(16)
    ->Arg(30)
    ->Arg(56)
    ->Arg(72)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// At the desktop window's size and at a tablet's (2048 x 1536), both on the software renderer.
void BM_frame72Reward(benchmark::State& state) {
    const auto size = [&](engine::DeviceProfile& p) {
        p.screenWidth = static_cast<int>(state.range(0));
        p.screenHeight = static_cast<int>(state.range(1));
    };
    test::PuzzleBoard puzzle(72, size);
    GameServices::current().LOGGER->setLogLevel(Logger::ERROR);
    puzzle.finishDropIn();
    for (auto* p : puzzle.pieces()) test::PuzzleBoard::lay(*p, {p->rightPlace().x, p->rightPlace().y});
    for (auto* p : puzzle.pieces()) {
        p->rightPlace().state = true;
        p->removeListener();
    }
    puzzle.board().win();
    puzzle.game().advance(1500);  // particles in flight
    // Any frame of the play screen covers the whole screen with pictures at least once.
    test::HeadlessGame empty(size);
    auto& e = empty.engine();
    auto* backdrop = e.sceneLayer().add<engine::Image>(e.graphics(), "Resource/Levels/1.jpg");
    backdrop->setSize(e.contentArea().width, e.contentArea().height);
    backdrop->x = e.contentArea().width / 2;
    backdrop->y = e.contentArea().height / 2;
    std::vector<double> ours, limit;
    for (auto _ : state) {
        puzzle.game().advance(1000.0 / 60);
        ours.push_back(timed([&] { frame(puzzle.game()); }));
        limit.push_back(timed([&] { frame(empty); }));
    }
    report(state, "frame_72_reward", ours, limit);
}
BENCHMARK(BM_frame72Reward)->Args({1136, 640})->Args({2048, 1536})->Unit(benchmark::kMillisecond)->Iterations(300);

// --- The level grid ---

// The tiles the first frame showed (loaded; the others wait asleep until they scroll in).
std::vector<int> shownTiles(const engine::DisplayObject& object) {
    std::vector<int> ids;
    if (const auto* tile = dynamic_cast<const MenuItem*>(&object); tile && !tile->isAsleep()) ids.push_back(tile->id);
    if (const auto* group = dynamic_cast<const engine::Group*>(&object))
        for (const auto& child : group->children())
            for (int id : shownTiles(*child)) ids.push_back(id);
    return ids;
}

// The main menu as a player reaches it, offline (no ads), its buttons shown.
void openMenu(test::HeadlessGame& game) {
    GameServices::current().translation =
        std::make_unique<Translation>(Translation::loadConfig(), "en_US", *GameServices::current().LOGGER);
    GameServices::current().gdpr = std::make_unique<GDPRManager>();
    GameServices::current().gdpr->init();
    G().config.offlineMode = true;
    game.engine().scenes().gotoScene(MenuScene::kName);
    game.advance(5000);
    frame(game);
}

// The player's way to the grid: the play button tapped on the menu, the fade out of the menu,
// and the grid's first frame as it fades in, each frame drawn as the window draws it. Timed on
// the loop's thread: the tap's frame (the change: the menu's still, its leaving, the grid's
// build) and the grid's first frame, which is the work the grid adds; the fade's frames in
// between show the menu's still as any change does, and the longest of all the frames says
// whether the fade keeps its frame rate.
struct GridVisit {
    double waitMs = 0;
    double longestFrameMs = 0;
};

GridVisit visitGrid(test::HeadlessGame& game, engine::Vec2 play) {
    constexpr double kFrame = 1000.0 / 60;
    auto& backend = game.backend();
    backend.touch(engine::TouchPhase::began, 1, play);
    game.advance(kFrame);
    frame(game);
    GridVisit visit;
    const double tap = timed([&] {
        backend.touch(engine::TouchPhase::ended, 1, play);
        game.advance(kFrame);
        frame(game);
    });
    visit.longestFrameMs = tap;
    // The window starts a frame every 1/60 s: the next frame waits for its turn.
    auto nextFrame = Clock::now();
    auto* grid = game.engine().scenes().find(LevelScene::kName);
    for (int i = 0; i < 30 && grid; ++i) {
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
        const bool gridShows = grid->view().alpha > 0;
        const double ms = timed([&] {
            game.advance(kFrame);
            frame(game);
        });
        visit.longestFrameMs = std::max(visit.longestFrameMs, ms);
        if (!gridShows && grid->view().alpha > 0) {
            visit.waitMs = tap + ms;
            break;
        }
    }
    return visit;
}

void BM_levelGrid48(benchmark::State& state) {
    test::HeadlessGame game;
    GameServices::current().LOGGER->setLogLevel(Logger::ERROR);
    // Every frame is drawn, as the window draws them.
    game.engine().graphics().setDecodesAhead(true);
    game.engine().scenes().registry().add<LevelScene>(LevelScene::kName);
    game.engine().scenes().registry().add<MenuScene>(MenuScene::kName);
    for (int i = 1; i <= 48; ++i) G().record.levels.push_back({i, "random", {}});
    // The session starts now, as the game's start sets it: the rating prompt (due only after
    // minutes of play) does not come up over the grid on every visit.
    G().session.sessionTimeStamp = G().session.ratingTimeStamp = std::floor(game.engine().loop().systemTime());
    openMenu(game);
    auto* menu = dynamic_cast<MenuScene*>(game.engine().scenes().find(MenuScene::kName));
    if (!menu || !menu->playButton()) {
        state.SkipWithError("no menu with a play button");
        return;
    }
    const engine::Vec2 play{menu->playButton()->x, menu->playButton()->y};
    auto& graphics = game.engine().graphics();
    std::vector<double> ours, limit, backdrop, longest;
    std::vector<int> shown;
    for (auto _ : state) {
        const GridVisit visit = visitGrid(game, play);
        ours.push_back(visit.waitMs);
        longest.push_back(visit.longestFrameMs);
        game.advance(1000);
        shown = shownTiles(game.engine().stage());
        // Back to the menu, the grid removed, so the next visit builds it anew.
        game.engine().scenes().gotoScene(MenuScene::kName);
        game.advance(17);
        game.engine().scenes().removeScene(LevelScene::kName);
        game.advance(17);
        game.engine().afterEvent();
        frame(game);
        std::vector<std::shared_ptr<engine::Texture>> kept;
        auto load = [&](const std::string& path) {
            if (const auto file = graphics.chooseVariant(path, engine::BaseDir::resource))
                if (auto pixels = graphics.readImageFile(file->first)) kept.push_back(graphics.createTexture(*pixels));
        };
        limit.push_back(timed([&] {
            for (int i : shown) load("Resource/Levels/" + std::to_string(i) + ".png");
        }));
        backdrop.push_back(timed([&] {
            load(G().config.backgroundImageLevel);
            load(G().config.overlayImage);
        }));
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["level_grid_48_tiles_in_first_frame"] = static_cast<double>(shown.size());
    state.counters["level_grid_48_longest_frame_ms"] = *std::max_element(longest.begin(), longest.end());
    report(state, "level_grid_48", ours, limit);
    // The same frame also shows the background and the overlay over the whole screen: the
    // limit with their files decoded and uploaded too.
    std::vector<double> withBackdrop;
    for (std::size_t i = 0; i < limit.size(); ++i) withBackdrop.push_back(limit[i] + backdrop[i]);
    report(state, "level_grid_48_with_backdrop", ours, withBackdrop);
}
BENCHMARK(BM_levelGrid48)->Unit(benchmark::kMillisecond)->Iterations(15);

// --- A pack of 36 pictures ---

// The archive of a real pack's backgrounds and 36 of the built-in pictures (large and tile).
std::string makePack36(const fs::path& scratch) {
    const fs::path file = scratch / "pack36.zip";
    int error = 0;
    zip_t* out = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_t* real =
        zip_open((fs::path(JIGSAW_BINARY_DIR) / "packs/org.example.puzzles.pets.zip").c_str(), ZIP_RDONLY, &error);
    for (zip_int64_t i = 0; real && i < zip_get_num_entries(real, 0); ++i) {
        const std::string name = zip_get_name(real, static_cast<zip_uint64_t>(i), 0);
        if (name.rfind("Backgrounds/", 0) == 0 && name.back() != '/')
            zip_file_add(out, name.c_str(), zip_source_zip(out, real, static_cast<zip_uint64_t>(i), 0, 0, -1), 0);
    }
    zip_dir_add(out, "Levels", 0);
    for (int i = 1; i <= 36; ++i)
        for (const char* ext : {".jpg", ".png"}) {
            const std::string name = std::to_string(i) + ext;
            const fs::path source = fs::path(JIGSAW_RESOURCE_DIR) / "Resource/Levels" / name;
            zip_file_add(out, ("Levels/" + name).c_str(), zip_source_file(out, source.c_str(), 0, -1), 0);
        }
    zip_close(out);
    if (real) zip_discard(real);
    return engine::storage::readFile(file).value_or("");
}

// Every file of the archive written out: what any installation has to do.
void unpack(const fs::path& archive, const fs::path& into) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    std::vector<char> buffer;
    for (zip_int64_t i = 0; zip && i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
        const fs::path target = into / st.name;
        if (std::string(st.name).back() == '/') continue;
        fs::create_directories(target.parent_path());
        buffer.resize(st.size);
        zip_file_t* entry = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        zip_fread(entry, buffer.data(), st.size);
        zip_fclose(entry);
        std::ofstream(target, std::ios::binary).write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    }
    if (zip) zip_discard(zip);
}

void BM_installPack36(benchmark::State& state) {
    test::HeadlessGame game;
    GameServices::current().LOGGER->setLogLevel(Logger::ERROR);
    ContentHandler::init();
    const std::string id = "org.example.puzzles.bench";
    const std::string bytes = makePack36(game.dataDir());
    test::LoopbackHttpServer server;
    server.route("/dlc/" + id + ".zip", test::Reply{200, {{"Content-Type", "application/zip"}}, bytes});
    std::vector<double> ours, limit;
    for (auto _ : state) {
        fs::remove_all(game.documents() / "Resource" / id);
        bool done = false, ok = false;
        ours.push_back(timed([&] {
            ContentHandler::downloadRemoteContent(server.url("/dlc/" + id + ".zip"), id,
                                                  [&](bool good, std::optional<int>) {
                                                      done = true;
                                                      ok = good;
                                                  });
            for (int i = 0; i < 20000 && !done; ++i) {
                game.engine().http().waitForActivity(1);
                game.advance(1);
            }
        }));
        if (!ok) state.SkipWithError("the pack did not install");
        fs::remove_all(game.dataDir() / "unpacked");
        limit.push_back(timed([&] { unpack(game.dataDir() / "pack36.zip", game.dataDir() / "unpacked"); }));
    }
    state.counters["pack_bytes"] = static_cast<double>(bytes.size());
    report(state, "install_pack_36", ours, limit);
}
BENCHMARK(BM_installPack36)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- Saves ---

// The bytes written with the storage's promise (a crash leaves the old file or the new one,
// and the new contents reach the disk before the rename): a temporary file, fdatasync, rename.
void durableWrite(const fs::path& file, const std::string& bytes) {
    const fs::path temporary = file.string() + ".limit";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fdatasync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), file.c_str());
}

void BM_saves(benchmark::State& state) {
    test::PuzzleBoard puzzle(72);
    GameServices::current().LOGGER->setLogLevel(Logger::ERROR);
    puzzle.finishDropIn();
    auto& pieces = puzzle.pieces();
    for (std::size_t i = 0; i < pieces.size(); i += 2)
        test::PuzzleBoard::lay(*pieces[i], {pieces[i]->x + 100, pieces[i]->y});
    const fs::path documents = puzzle.game().documents();
    std::vector<double> record, recordLimit, puzzleQueued, puzzleSave, puzzleLimit;
    for (auto _ : state) {
        record.push_back(timed([] { UserData::save(); }));
        const std::string recordBytes = engine::storage::readFile(documents / "data.json").value_or("");
        recordLimit.push_back(timed([&] { durableWrite(documents / "limit_data.json", recordBytes); }));
        // The puzzle's save is queued off the frame path: its cost there, and until it has landed.
        const auto t0 = Clock::now();
        puzzle.board().save();
        puzzleQueued.push_back(msSince(t0));
        engine::storage::finishQueuedWrites();
        puzzleSave.push_back(msSince(t0));
        const std::string puzzleBytes = engine::storage::readFile(documents / "puzzle_data_1.json").value_or("");
        puzzleLimit.push_back(timed([&] { durableWrite(documents / "limit_puzzle.json", puzzleBytes); }));
        state.counters["record_bytes"] = static_cast<double>(recordBytes.size());
        state.counters["puzzle_72_bytes"] = static_cast<double>(puzzleBytes.size());
    }
    report(state, "save_player_record", record, recordLimit);
    report(state, "save_puzzle_72", puzzleSave, puzzleLimit);
    state.counters["save_puzzle_72_on_frame_path_median_ms"] = median(puzzleQueued);
}
BENCHMARK(BM_saves)->Unit(benchmark::kMillisecond)->Iterations(50);

// --- Memory ---

// The pixels a 72-piece board must hold decoded: the picture, the masks and the outlines.
double boardPixelsMb() {
    test::HeadlessGame game;
    const auto& dirs = engine::directories();
    double bytes = 0;
    auto add = [&](const std::string& path) {
        if (auto pixels = game.engine().graphics().readImageFile(dirs.resolve(path)))
            bytes += 4.0 * pixels->width * pixels->height;
    };
    add("Resource/Levels/1.jpg");
    for (int i = 1; i <= 72; ++i) {
        add("Resource/Images/Masks/72/" + std::to_string(i) + ".png");
        add("Resource/Images/PieceOutlines/72/" + std::to_string(i) + ".png");
    }
    return bytes / (1024 * 1024);
}

void BM_playingMemory(benchmark::State& state) {
    test::ScratchDir dir{"game-bench"};
    std::string play =
        "start\nsettle 5000\ngoto Scenes.PuzzleTestScene {\"levelId\":1,\"gameMode\":72}\nadvance 1500\n";
    for (int i = 0; i < 20; ++i) play += "drag " + std::to_string(20 + i) + " 160 284 160 200\nadvance 100\n";
    play +=
        "goto Scenes.LevelScene {\"fromMenu\": false}\nadvance 1500\nscreenshot " + (dir / "frame.png").string() + "\n";
    const double pixels = boardPixelsMb();
    std::vector<double> ours, startOnly;
    for (auto _ : state) {
        ours.push_back(runScript(dir, play, true).peakMb);
        startOnly.push_back(runScript(dir, "start\n", true).peakMb);
    }
    const double limit = median(startOnly) + pixels;
    state.counters["playing_peak_MB"] = median(ours);
    state.counters["start_only_peak_MB"] = median(startOnly);
    state.counters["board_72_pixels_MB"] = pixels;
    state.counters["playing_peak_ratio"] = limit > 0 ? median(ours) / limit : 0;
}
BENCHMARK(BM_playingMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- The window: idle screens and the menu's memory after sessions ---

// Where the benchmark taps, in window pixels at the default size: the built-in pack on the
// menu, the first tile of the level grid, the 6 and 72 of the piece-count chooser, the
// chooser's button and home on the play screen, the level grid's back arrow.
constexpr int kBuiltInPack[2] = {190, 190};
constexpr int kFirstTile[2] = {260, 190};
constexpr int kSixPieces[2] = {207, 318};
constexpr int kSeventyTwoPieces[2] = {927, 318};
constexpr int kChooser[2] = {467, 30};
constexpr int kHome[2] = {32, 30};
constexpr int kBack[2] = {36, 36};

// Each run: launch, the menu, the level grid, a 6-piece and a 72-piece board, back to the menu,
// then a second session (level grid, 72 pieces, menu). An idle screen is measured after its
// transitions, drop-ins and previews have ended; memory on the menu at launch and after each
// session.
void BM_windowIdle(benchmark::State& state) {
    if (!bench::WindowGame::available()) {
        state.SkipWithError("needs an X display ($DISPLAY, e.g. Xvfb) and xdotool");
        return;
    }
    test::ScratchDir dir{"game-bench"};
    std::map<std::string, std::vector<double>> cpu, memory;
    auto tap = [](bench::WindowGame& game, const int(&at)[2], double settle) {
        game.click(at[0], at[1]);
        bench::WindowGame::wait(settle);
    };
    for (auto _ : state) {
        bench::WindowGame game(dir.path());
        bench::WindowGame::wait(4);  // the intro and its fade
        cpu["menu"].push_back(game.cpuPercentOver(3));
        memory["menu_at_launch"].push_back(game.residentMb());
        tap(game, kBuiltInPack, 3);
        cpu["level_grid"].push_back(game.cpuPercentOver(3));
        tap(game, kFirstTile, 1.5);
        tap(game, kSixPieces, 2);
        cpu["board_6"].push_back(game.cpuPercentOver(3));
        tap(game, kChooser, 1.5);
        tap(game, kSeventyTwoPieces, 3);
        cpu["board_72"].push_back(game.cpuPercentOver(3));
        tap(game, kHome, 2.5);
        tap(game, kBack, 3);
        memory["menu_after_session_1"].push_back(game.residentMb());
        tap(game, kBuiltInPack, 3);
        tap(game, kFirstTile, 1.5);
        tap(game, kChooser, 1.5);
        tap(game, kSeventyTwoPieces, 3);
        tap(game, kHome, 2.5);
        tap(game, kBack, 3);
        memory["menu_after_session_2"].push_back(game.residentMb());
        memory["peak"].push_back(game.peakMb());
    }
    for (const auto& [screen, figures] : cpu) state.counters["idle_cpu_percent_" + screen] = median(figures);
    for (const auto& [when, figures] : memory) state.counters["resident_MB_" + when] = median(figures);
}
BENCHMARK(BM_windowIdle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
