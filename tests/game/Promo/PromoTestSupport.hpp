#pragma once
// What the promotion tests share: a headless game on a chosen day and market with the promotion
// settings loaded, a complete promotion document, and writers for the cached copy.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "GameServices.hpp"
#include "Globals.hpp"
#include "Promo/PromoConfig.hpp"
#include "engine/core/Directories.hpp"
#include "engine/net/HttpClient.hpp"
#include "support/PromoGlobalConfig.hpp"
#include "support/game/HeadlessGame.hpp"

namespace promotest {

using nlohmann::json;

struct Device {
    std::string store = "google";
    std::string date = "2027-01-28";  // local date of the start
    std::string environment = "device";
    std::string locale = "en_US";
    std::vector<std::string> installedApps;
    std::string promoUrlBase;       // build setting; empty: the settings file's
    std::string analyticsEndpoint;  // build setting; empty: the settings file's
};

// A headless game with the promotion's settings loaded, as its start-up leaves them before
// the document is read. Market and packageName are set as start-up sets them.
class PromoGame {
public:
    explicit PromoGame(Device device = {}) : m_device(std::move(device)) {
        m_game = std::make_unique<test::HeadlessGame>([this](engine::DeviceProfile& p) {
            p.store = m_device.store;
            p.environment = m_device.environment;
            p.locale = m_device.locale;
            p.installedApps = m_device.installedApps;
            p.startTime = engine::parseLocalTime(m_device.date + "T10:00:00");
            p.seed = 7;
            if (!m_device.promoUrlBase.empty()) p.settings["promoUrlBase"] = m_device.promoUrlBase;
            if (!m_device.analyticsEndpoint.empty()) p.settings["analyticsEndpoint"] = m_device.analyticsEndpoint;
        });
        G().session.Market = m_device.store == "none" ? "google" : m_device.store;
        G().config.packageName = "org.example.jigsaw";
        G().record.UUID = "00000000-0000-4000-8000-000000000001";
        GameServices::current().LOGGER->setLogLevel(Logger::DUMP);
        PromoConfig::load();
    }

    test::HeadlessGame& game() { return *m_game; }
    engine::Engine& engine() { return m_game->engine(); }

    // Replaces the network by one that records every request and fails it.
    std::vector<engine::net::RecordedRequest>& recordRequests() {
        engine().setHttp(engine::net::makeOfflineHttpClient(engine().loop(), &m_recorded));
        return m_recorded;
    }

    std::filesystem::path caches() const { return engine::directories().caches; }
    std::filesystem::path documents() const { return engine::directories().documents; }
    void writeCaches(const std::string& name, const std::string& bytes) const { write(caches() / name, bytes); }
    void writeCachedDocument(const json& document) const { writeCaches("promoConfig.json", document.dump()); }
    void writeDocuments(const std::string& name, const std::string& bytes) const { write(documents() / name, bytes); }

    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    Device m_device;
    std::vector<engine::net::RecordedRequest> m_recorded;  // declared before the game: outlives its client
    std::unique_ptr<test::HeadlessGame> m_game;
};

// A form body with its percent escapes and "+" decoded, for matching hit texts.
inline std::string decodedForm(const std::string& body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '+')
            out += ' ';
        else if (body[i] == '%' && i + 2 < body.size()) {
            out += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += body[i];
    }
    return out;
}

// Bytes of a small picture that the engine decodes.
inline std::string pictureBytes() {
    return PromoGame::read(std::filesystem::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/Images/defaulticon.png");
}

// A document holding every core value, with three apps and none of their images built in.
inline json completeDocument(const std::string& urlBase) {
    return json{
        {"globalconfig", test::promoGlobalConfig(urlBase)},
        {"appconfig", {{"thankyou", 0}, {"moregamesscene", 1}, {"gridinterstitial", 1}}},
        {"apps", json::array({
                     {{"id", 101},
                      {"name", "Alpha"},
                      {"package", "org.test.alpha"},
                      {"icon", "alpha.png"},
                      {"promoicon", "alpha_wide.jpg"},
                      {"appleid", 5001},
                      {"google", 1},
                      {"amazon", 1},
                      {"apple", 1},
                      {"override", ""},
                      {"pubid", 1}},
                     {{"id", 102},
                      {"name", "Beta"},
                      {"package", "org.test.beta"},
                      {"icon", "beta.png"},
                      {"promoicon", ""},
                      {"appleid", 5002},
                      {"google", 1},
                      {"amazon", 1},
                      {"apple", 1}},
                     {{"id", 103},
                      {"name", "Gamma"},
                      {"package", "org.test.gamma"},
                      {"icon", "gamma.png"},
                      {"experiment", {{"name", "x"}, {"icon1", "gamma_v1.png"}}}},
                 })},
        {"mainmenu", {{"apps", {101, 102, 103}}, {"heading", "More fun"}}},
        {"moregames", {{"apps", {101, 102, 103}}, {"background", "bg.jpg"}}},
    };
}

}  // namespace promotest
