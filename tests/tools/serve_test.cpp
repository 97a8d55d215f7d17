// The local content server as the play command starts it: a free port written to a file, the
// promotion document pointing at the server's own address, the pack archives, and nothing
// outside its folders.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.hpp"
#include "support/ChildProcess.hpp"
#include "support/HangGuard.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kServer = fs::path(JIGSAW_SOURCE_DIR) / "tools/content/serve.py";
const std::string kPets = "org.example.puzzles.pets";

// serve.py on a free port of 127.0.0.1, stopped (SIGTERM, as the play command does) at the end.
struct Server {
    explicit Server(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{kServer.string(),
                                      "--build",
                                      JIGSAW_BINARY_DIR,
                                      "--port",
                                      "0",
                                      "--port-file",
                                      (dir.path() / "port").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        process = std::make_unique<test::ChildProcess>(JIGSAW_PYTHON, args, dir.path());
        for (const test::HangGuard guard; !fs::exists(dir.path() / "port") && !guard.expired();)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream(dir.path() / "port") >> port;
    }
    ~Server() {
        ::kill(process->pid(), SIGTERM);
        process->finish(test::kHangMs);
    }
    // GET of `path`: the body, or "status <code>" when the server answers an error.
    std::string get(const std::string& path) const {
        const std::string client =
            "import sys, urllib.request, urllib.error\n"
            "try:\n    sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1]).read())\n"
            "except urllib.error.HTTPError as e:\n    print('status', e.code, end='')\n";
        return test::ChildProcess::run(JIGSAW_PYTHON, {"-c", client, url(path)}, dir.path()).out;
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    test::ScratchDir dir{"serve"};
    std::unique_ptr<test::ChildProcess> process;
    int port = 0;
};

TEST(ContentServer, ItsOwnAddressStandsInTheDocumentAndThePacksAreServed) {
    Server server({"--own-address"});
    ASSERT_GT(server.port, 0);
    const json doc = json::parse(server.get("/xp/index.php?m=google&p=1"), nullptr, false);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["globalconfig"]["urlBase"], server.url("/xp/"));
    EXPECT_EQ(doc["globalconfig"]["dlcUrlBase"], server.url("/dlc/"));
    const auto archive = engine::storage::readFile(fs::path(JIGSAW_BINARY_DIR) / "packs" / (kPets + ".zip"));
    ASSERT_TRUE(archive);
    EXPECT_EQ(server.get("/dlc/" + kPets + ".zip"), *archive);
    for (const char* outside :
         {"/dlc/../settings/build.json", "/dlc/%2e%2e/settings/build.json", "/dlc/missing.zip", "/other"})
        EXPECT_EQ(server.get(outside), "status 404") << outside;
}

TEST(ContentServer, WithoutItTheBuiltInDocumentIsServedAsItIs) {
    Server server;
    const json served = json::parse(server.get("/xp/index.php"), nullptr, false);
    const auto builtIn = engine::storage::readJson(fs::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/promoConfig.json");
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(served, *builtIn);
}

}  // namespace
