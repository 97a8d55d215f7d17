#pragma once
// The house adapter ("house"): the game's own More-games screen shown as an interstitial. It is
// always ready for "interstitial"; a load reports ("house", "interstitial", true) at once to its
// listener. show opens "Scenes.MoreGamesScene" as an overlay (effect slideUp, 500 ms) with the
// params {actAsInterstitial: true} and the stored close callback as the scene callback
// "callback" (the screen's close button calls it, without argument); the adapter then forgets
// the callback, so it serves one show only. hide does nothing.

#include "Classes/AdNetworks/AdAdapter.hpp"

class HouseAdManager final : public AdAdapter {
public:
    static constexpr const char* kScene = "Scenes.MoreGamesScene";

    // `key` is not read; the start callback gets true at once.
    void init(const std::string& key, const AdStartCallback& startCallback);
    bool isLoaded(const std::string& kind) override { return kind == "interstitial"; }
    void load(const std::string& kind, const nlohmann::json& options, AdLoadListener listener) override;
    void show(const std::string& kind, const nlohmann::json& options = nullptr) override;
    void hide(const std::string&) override {}
    void setCallback(AdCloseCallback callback) override { m_callback = std::move(callback); }
    nlohmann::json describe() const override { return {{"hasCallback", static_cast<bool>(m_callback)}}; }

private:
    AdCloseCallback m_callback;
};
