#pragma once
// The one contract the ad manager has over its four ad sources ("admob", "applovin", "kidoz",
// "house"). Each adapter is made by the manager the first time a waterfall names its network and
// lives for the whole run.
//
// - load(kind, options, listener): asks for an ad of a kind. An accepted load reports later, on
//   the loop, as listener(network, kind, success); an ignored load reports nothing.
// - show(kind, options) shows the ready ad; hide(kind) hides a shown one (the panel).
// - setCallback(callback) keeps a one-shot close callback, called when the next full-screen ad
//   of this adapter closes. Its argument: AdMob and AppLovin pass false after an interstitial
//   and, after a rewarded ad, whether the reward was skipped; Kidoz and the house interstitial
//   pass none (nullopt), which callers treat as not skipped.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

using AdLoadListener = std::function<void(const std::string& network, const std::string& kind, bool success)>;
using AdCloseCallback = std::function<void(std::optional<bool> skipped)>;
using AdStartCallback = std::function<void(bool success)>;

class AdAdapter {
public:
    virtual ~AdAdapter() = default;
    virtual bool isLoaded(const std::string& kind) = 0;
    virtual void load(const std::string& kind, const nlohmann::json& options, AdLoadListener listener) = 0;
    virtual void show(const std::string& kind, const nlohmann::json& options = nullptr) = 0;
    virtual void hide(const std::string& kind) = 0;
    virtual void setCallback(AdCloseCallback callback) = 0;
    // The adapter's state for the "ads" dump.
    virtual nlohmann::json describe() const = 0;
};
