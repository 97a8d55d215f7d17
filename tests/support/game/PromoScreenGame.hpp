#pragma once
// A headless game for the promotion's screens (More-games screen, inline tile): a chosen market
// and installed apps, the promotion settings loaded, a document in memory, translation, and
// the promotion's analytics client sending to a loopback collection server whose hits a test
// reads back as decoded fields.
//
//   test::PromoScreenGame promo({.store = "google"});
//   promo.setDocument(doc);
//   promo.startAnalytics();
//   promo.engine().scenes().gotoScene("Scenes.MoreGamesScene");

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Translation.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Promo/GoogleAnalytics/ga.hpp"
#include "Promo/PromoConfig.hpp"
#include "Widgets/ParentLock.hpp"
#include "engine/display/DisplayObject.hpp"
#include "support/HangGuard.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/game/HeadlessGame.hpp"
#include "support/game/ParentGate.hpp"

namespace test {

struct PromoDevice {
    std::string store = "google";
    std::vector<std::string> installedApps;
    int screenWidth = 1136;
    int screenHeight = 640;
    std::string deviceId = "desktop-device";
    engine::SafeAreaPixels safeArea;
};

using HitFields = std::map<std::string, std::string>;

class PromoScreenGame {
public:
    explicit PromoScreenGame(PromoDevice device = {}) : m_store(device.store) {
        m_game = std::make_unique<HeadlessGame>([&](engine::DeviceProfile& p) {
            p.store = device.store;
            p.installedApps = device.installedApps;
            p.screenWidth = device.screenWidth;
            p.screenHeight = device.screenHeight;
            p.deviceId = device.deviceId;
            p.safeArea = device.safeArea;
            p.seed = 7;
            p.settings["analyticsEndpoint"] = m_server.url("");
        });
        setUp();
    }

    // Makes the game fresh again on the same engine (HeadlessGame::reset) with the promotion's
    // globals set up as when it was made (the translation texts read when it was made); the
    // server keeps its earlier requests.
    void reset() {
        m_game->reset();
        setUp();
    }

    HeadlessGame& game() { return *m_game; }
    engine::Engine& engine() { return m_game->engine(); }
    LoopbackHttpServer& server() { return m_server; }

    void setDocument(const nlohmann::json& document) { PromoInfo::setConfig(document); }

    // The promotion's tracker, live, sending to the loopback server.
    void startAnalytics() {
        GameServices::current().PromoAnalytics = std::make_unique<PromoGoogleAnalytics>();
        GoogleAnalyticsInit init;
        init.isLive = true;
        init.testTrackingID = "UA-TEST-1";
        init.productionTrackingID = "UA-PROMO-1";
        init.clientID = "00000000-0000-4000-8000-000000000001";
        init.appID = G().config.packageName;
        GameServices::current().PromoAnalytics->init(init);
    }

    // Advances the game until the server has received `count` hits (or a hang), then gives
    // every hit's fields.
    std::vector<HitFields> hits(std::size_t count) {
        for (const test::HangGuard guard; m_server.requests().size() < count && !guard.expired();) {
            m_game->advance(17);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<HitFields> out;
        for (const auto& request : m_server.requests()) out.push_back(fields(request.body));
        return out;
    }

    // The first hit whose field `name` is `value`; empty when none came.
    static HitFields hitWith(const std::vector<HitFields>& hits, const std::string& name, const std::string& value) {
        for (const auto& hit : hits) {
            const auto it = hit.find(name);
            if (it != hit.end() && it->second == value) return hit;
        }
        return {};
    }

    // The URLs the game asked the system to open, oldest first.
    std::vector<std::string> openedUrls() {
        std::vector<std::string> urls;
        for (const auto& entry : engine().dumps().collect("urls"))
            if (entry.is_object() && entry.contains("url")) urls.push_back(entry["url"].get<std::string>());
        return urls;
    }

    // A grown-up answers the open parental gate rightly (a tap on the right digit): the gate
    // closes and the action waiting behind it runs. False, and nothing runs, when no gate is open.
    bool passGate() {
        if (!engine().gui().window(ParentLock::kWindowName) || !ParentLock::get().hasAction()) return false;
        test::tapParentGateAnswer(*m_game);
        return true;
    }

    // A touch that begins on the centre of `object`, moves by (dx, dy) and ends there.
    void press(const engine::DisplayObject& object, float dx = 0, float dy = 0) {
        const engine::Rect r = object.contentBounds();
        const engine::Vec2 from{r.x + r.width / 2, r.y + r.height / 2};
        if (dx == 0 && dy == 0)
            m_game->tap(from.x, from.y);
        else
            m_game->drag(from, {from.x + dx, from.y + dy}, 100);
    }

    static HitFields fields(const std::string& body) {
        HitFields out;
        std::size_t at = 0;
        while (at < body.size()) {
            const std::size_t end = std::min(body.find('&', at), body.size());
            const std::string pair = body.substr(at, end - at);
            const std::size_t eq = pair.find('=');
            if (eq != std::string::npos) out[pair.substr(0, eq)] = decoded(pair.substr(eq + 1));
            at = end + 1;
        }
        return out;
    }

private:
    void setUp() {
        G().session.Market = m_store;
        G().config.packageName = "org.example.jigsaw";
        G().session.random.seed(7);
        GameServices::current().LOGGER->setLogLevel(Logger::DUMP);
        if (!m_texts) m_texts = Translation::loadConfig();
        GameServices::current().translation =
            std::make_unique<Translation>(m_texts, "en_US", *GameServices::current().LOGGER);
        PromoConfig::load();
    }

    static std::string decoded(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    }

    std::string m_store;
    Translation::Texts m_texts;
    LoopbackHttpServer m_server;  // before the game: it outlives the game's requests
    std::unique_ptr<HeadlessGame> m_game;
};

// A promoted-app record shown on every market, whose images are not built in; `extra` replaces
// or adds fields.
inline nlohmann::json appRecord(int id, const std::string& package, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json record{{"id", id},
                          {"name", "App " + std::to_string(id)},
                          {"package", package},
                          {"icon", "icon_wild.png"},
                          {"promoicon", "promo_wild.jpg"},
                          {"appleid", 7000 + id},
                          {"google", 1},
                          {"amazon", 1},
                          {"apple", 1}};
    record.update(extra);
    return record;
}

}  // namespace test
