/*
 * Builds one promotion document in the constructor, with its base URLs turned to the loopback
 * server, and keeps its text both to answer requests and to seed the caches folder. The request
 * handler sorts by path prefix: document, packs, images, then fallbacks. The server's request log
 * doubles as the count of pack downloads.
 */
#include "support/SoakServer.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.hpp"

namespace test {

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& file) { return engine::storage::readFile(file).value_or(""); }

// The file `name` of `folder`, or 404; only plain names, nothing outside the folder.
Reply fileReply(const fs::path& folder, const std::string& name, const std::string& type) {
    if (name.empty() || name.find('/') != std::string::npos || name == "..") return {404, {}, ""};
    const fs::path file = folder / name;
    if (!fs::is_regular_file(file)) return {404, {}, ""};
    return {200, {{"Content-Type", type}}, fileText(file)};
}

}  // namespace

SoakServer::SoakServer() {
    // An unreadable file reads as empty text, which the parser rejects by throwing, so
    // construction fails at once.
    nlohmann::json document =
        nlohmann::json::parse(fileText(fs::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/promoConfig.json"));
    auto& global = document["globalconfig"];
    global["urlBase"] = m_server.url("/xp/");
    global["dlcUrlBase"] = m_server.url("/dlc/");
    m_document = document.dump();
    const std::string documentPath = "/xp/" + global["configname"].get<std::string>();
    const std::string icons = "/xp/" + global["icons"].get<std::string>() + "/";
    // The path strings are locals and must be copied; the document is read through `this`, so the
    // object must stay where it was built.
    m_server.setHandler([=, this](const ReceivedRequest& request) -> Reply {
        const std::string path = request.path();
        if (path == documentPath) return {200, {{"Content-Type", "application/json"}}, m_document};
        if (path.rfind("/dlc/", 0) == 0)
            return fileReply(fs::path(JIGSAW_BINARY_DIR) / "packs", path.substr(5), "application/zip");
        if (path.rfind(icons, 0) == 0) {
            std::string name = path.substr(icons.size());
            // Both forms share one folder: "experiments/a.png" is served as "a.png".
            if (name.rfind("experiments/", 0) == 0) name = name.substr(12);
            return fileReply(fs::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/Images", name, "image/png");
        }
        // Must follow the document and image checks, which lie under the same prefix.
        if (path.rfind("/xp/", 0) == 0) return {404, {}, ""};
        return {204, {}, ""};  // analytics hits and error reports
    });
}

std::vector<std::string> SoakServer::settings() const {
    return {"setting promoUrlBase " + m_server.url("/xp/"), "setting analyticsEndpoint " + m_server.url(""),
            "setting errorReportHost " + m_server.url("")};
}

void SoakServer::writeCachedPromotion(const fs::path& caches) const {
    fs::create_directories(caches);
    std::ofstream(caches / "promoConfig.json", std::ios::binary) << m_document;
}

int SoakServer::packRequests() const {
    int n = 0;
    // Counts requests, not successes: a 404 or a repeat adds one too.
    for (const auto& request : m_server.requests()) n += request.path().rfind("/dlc/", 0) == 0;
    return n;
}

}  // namespace test
