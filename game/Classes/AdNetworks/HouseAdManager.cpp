/*
 * Presents a game screen as an ad without any plug-in, so start and load answer their callbacks
 * before returning.
 */
#include "Classes/AdNetworks/HouseAdManager.hpp"

#include "engine/Engine.hpp"
#include "engine/scene/SceneManager.hpp"

void HouseAdManager::init(const std::string&, const AdStartCallback& startCallback) {
    if (startCallback) startCallback(true);
}

void HouseAdManager::load(const std::string&, const nlohmann::json&, AdLoadListener listener) {
    if (listener) listener("house", "interstitial", true);
}

void HouseAdManager::show(const std::string&, const nlohmann::json&) {
    engine::scene::SceneOptions options;
    options.effect = engine::scene::Effect::slideUp;
    options.time = 500;
    options.params = {{"actAsInterstitial", true}};
    if (m_callback) {
        options.callbacks["callback"] = [callback = std::move(m_callback)] { callback(std::nullopt); };
    }
    // A moved-from std::function has an unspecified state; the explicit reset makes the callback
    // one-shot and lets describe report it as gone.
    m_callback = nullptr;
    engine::current().scenes().showOverlay(kScene, std::move(options));
}
