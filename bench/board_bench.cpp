// The puzzle board with 72 pieces on a headless game at 1136 x 640 (content 568 x 320, content
// scale exactly 2), with the game's own modules:
//   BM_peakResidentMemory    the process's peak resident memory once a 72-piece puzzle is open
//                            and drawn (registered first, so no other benchmark has run yet),
//                            and the peak of the game binary itself opening one headless from
//                            its menu, next to the binary's peak with the menu alone
//   BM_build72SideBySide     building the puzzle (initPuzzle: descriptor, picture, cut, masks,
//                            outlines, textures, trays, reward set-up), alone and with its first
//                            frame (which rasters the masked pieces), against the steps no build
//                            can avoid measured alone in the same run: decoding the picture and
//                            the 72 mask and 72 outline files and uploading their textures
//   BM_frame72               one software-rendered frame with the pieces in the trays, on the
//                            board with one being dragged, and completed with the reward running
//   BM_save72                saving the puzzle of 72 pieces as a drop does (its JSON text, the
//                            write queued for the storage's worker), the same until the write
//                            has landed (temporary file, data flushed, rename), and making its
//                            JSON text alone
// Times are medians of alternating runs; the machine is shared, so compare ratios.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Manager.hpp"
#include "Classes/PuzzlePiece.hpp"
#include "Configs/EngineConfig.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/storage/Files.hpp"
#include "support/ScratchDir.hpp"
#include "support/game/HeadlessGame.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A headless game with the build configuration and a parent group for the board.
struct Table {
    test::HeadlessGame game;
    engine::Group* parent;
    Table() {
        EngineConfig::load();
        G().session.random.seed(7);
        GameServices::current().LOGGER->setLogLevel(Logger::ERROR);
        parent = game.engine().sceneLayer().add<engine::Group>();
    }
    Manager& board() { return Manager::get(); }
    void open() {
        G().record.gameMode = 72;
        board().initPuzzle(LevelRecord{1, "random", {}}, nlohmann::json::object(), *parent);
    }
    // Teardown and freeing what it removed, so the next build loads every file again.
    void close() {
        board().destroy();
        game.engine().afterEvent();
    }
    void frame() { game.engine().graphics().renderFrame(game.engine().stage()); }
};

// A line of /proc/self/status in MB: "VmHWM:" the peak, "VmRSS:" now.
double statusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024;
    return 0;
}

// What the game binary runs headless for its peak: the start and the menu, then (with
// `open72`) a 72-piece puzzle opened over the menu, a drag and a screenshot (which draws it).
const char* const kMenuScript = "start\nsettle 5000\nalert 1\n";
const char* const kOpen72Script =
    "goto Scenes.PuzzleTestScene {\"levelId\":1,\"gameMode\":72}\nadvance 1500\n"
    "drag 300 160 320 170 200\nscreenshot ";

// The game binary running the script headless: its peak resident memory in MB.
double gamePeakMb(bool open72) {
    test::ScratchDir dir{"board-bench"};
    {
        std::ofstream file(dir.path() / "open72.script");
        file << kMenuScript;
        if (open72) file << kOpen72Script << (dir.path() / "frame.png").string() << "\n";
    }
    const std::string script = (dir.path() / "open72.script").string(), data = (dir.path() / "data").string();
    const std::string binary = JIGSAW_GAME_BINARY;
    std::vector<char*> argv{const_cast<char*>(binary.c_str()),
                            const_cast<char*>("--headless"),
                            const_cast<char*>("--script"),
                            const_cast<char*>(script.c_str()),
                            const_cast<char*>("--data-dir"),
                            const_cast<char*>(data.c_str()),
                            nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return 0;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss / 1024.0;
}

void BM_peakResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        Table t;
        t.frame();
        state.counters["bench_before_puzzle_MB"] = statusMb("VmRSS:");
        t.open();
        state.PauseTiming();
        t.game.advance(1500);
        t.frame();
        state.counters["bench_with_puzzle_MB"] = statusMb("VmRSS:");
        state.counters["bench_process_peak_MB"] = statusMb("VmHWM:");
        t.close();
        state.ResumeTiming();
    }
    state.counters["game_binary_peak_MB"] = gamePeakMb(true);
    state.counters["game_binary_menu_only_peak_MB"] = gamePeakMb(false);
}
BENCHMARK(BM_peakResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// What no build can avoid: the picture, the masks and the outlines decoded and uploaded.
void unavoidableSteps(engine::Graphics& graphics) {
    const auto& dirs = engine::directories();
    std::vector<std::shared_ptr<engine::Texture>> kept;
    auto load = [&](const std::string& path) {
        auto pixels = graphics.readImageFile(dirs.resolve(path));
        if (pixels) kept.push_back(graphics.createTexture(*pixels));
    };
    load("Resource/Levels/1.jpg");
    for (int i = 1; i <= 72; ++i) {
        load("Resource/Images/Masks/72/" + std::to_string(i) + ".png");
        load("Resource/Images/PieceOutlines/72/" + std::to_string(i) + ".png");
    }
    benchmark::DoNotOptimize(kept.data());
}

void BM_build72SideBySide(benchmark::State& state) {
    Table t;
    t.open();  // the descriptor and the reward configuration load once per run
    t.close();
    std::vector<double> build, buildAndFrame, steps;
    for (auto _ : state) {
        auto t0 = Clock::now();
        t.open();
        build.push_back(msSince(t0));
        t.frame();
        buildAndFrame.push_back(msSince(t0));
        t.close();
        t0 = Clock::now();
        unavoidableSteps(t.game.engine().graphics());
        steps.push_back(msSince(t0));
    }
    const double b = median(build), bf = median(buildAndFrame), s = median(steps);
    state.counters["build_median_ms"] = b;
    state.counters["build_and_first_frame_median_ms"] = bf;
    state.counters["unavoidable_median_ms"] = s;
    state.counters["ratio_build"] = s > 0 ? b / s : 0;
    state.counters["ratio_build_and_frame"] = s > 0 ? bf / s : 0;
}
BENCHMARK(BM_build72SideBySide)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_frame72(benchmark::State& state) {
    Table t;
    t.open();
    t.game.advance(1500);
    auto& pieces = *t.board().pieces();
    std::vector<double> trays, board, completed;
    for (int i = 0; i < 10; ++i) t.frame();  // masked layers rastered once
    for (auto _ : state) {
        auto t0 = Clock::now();
        t.frame();
        trays.push_back(msSince(t0));
    }
    // Every piece dropped on the board at board scale, one of them following a finger.
    for (auto* p : pieces) {
        p->xScale = p->yScale = PuzzlePiece::kBoardScale;
        p->x = p->rightPlace().x + 4;
        p->y = p->rightPlace().y + 3;
        p->state().isDropped = true;
    }
    for (int i = 0; i < 10; ++i) t.frame();
    int frame = 0;
    for (std::size_t k = 0; k < trays.size(); ++k) {
        pieces[40]->x = 100 + static_cast<float>(frame++ % 200);
        auto t0 = Clock::now();
        t.frame();
        board.push_back(msSince(t0));
    }
    // Completed: every piece placed, the picture shown, the reward effect running.
    for (auto* p : pieces) {
        p->x = p->rightPlace().x;
        p->y = p->rightPlace().y;
        p->rightPlace().state = true;
        p->removeListener();
    }
    t.board().win();
    t.game.advance(1500);  // particles in flight
    for (std::size_t k = 0; k < trays.size(); ++k) {
        t.game.advance(1000.0 / 60);
        auto t0 = Clock::now();
        t.frame();
        completed.push_back(msSince(t0));
    }
    state.counters["trays_median_ms"] = median(trays);
    state.counters["board_dragging_median_ms"] = median(board);
    state.counters["completed_with_reward_median_ms"] = median(completed);
}
BENCHMARK(BM_frame72)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_save72(benchmark::State& state) {
    Table t;
    t.open();
    t.game.advance(1500);
    auto& pieces = *t.board().pieces();
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        pieces[i]->state().isDropped = true;
        pieces[i]->x += 100;
    }
    std::vector<double> saves, landed, encodes;
    for (auto _ : state) {
        auto t0 = Clock::now();
        t.board().save();
        saves.push_back(msSince(t0));
        engine::storage::finishQueuedWrites();
        landed.push_back(msSince(t0));
        // The board's own share: the document and its text, without the durable write.
        t0 = Clock::now();
        benchmark::DoNotOptimize(SavePuzzle::document(t.board().readModel(), false, 1).dump());
        encodes.push_back(msSince(t0));
    }
    state.counters["save_median_ms"] = median(saves);
    state.counters["save_landed_median_ms"] = median(landed);
    state.counters["encode_median_ms"] = median(encodes);
    state.counters["file_bytes"] = static_cast<double>(
        engine::storage::readFile(engine::directories().resolve("puzzle_data_1.json", engine::BaseDir::documents))
            .value_or("")
            .size());
}
BENCHMARK(BM_save72)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
