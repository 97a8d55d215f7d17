#pragma once
// What the three plug-in adapters (AdMob, AppLovin, Kidoz) share: the one listener they register
// with their network's plug-in and its fixed order of handling, the start callback, the listener
// slot, the close callback and the analytics pause around full-screen ads.
//
// Every plug-in event is handled in this order: (1) an error while the start callback is pending
// reports false to it; (2) the network's own handling by phase (handlePhase); (3) the log line
// "<prefix>Response <kind> <name>: phase <phase>, isError <isError>" (absent values print
// "nil"), at ERROR for an error event, else at DUMP. Log lines use the tag "Ads".

#include <memory>
#include <string>

#include "Classes/AdNetworks/AdAdapter.hpp"
#include "engine/ads/AdNetworks.hpp"

class NetworkAdAdapter : public AdAdapter {
public:
    ~NetworkAdAdapter() override;
    void setCallback(AdCloseCallback callback) override { m_callback = std::move(callback); }
    nlohmann::json describe() const override;

    bool didInit() const { return m_didInit; }

protected:
    // `network` is the manager's name ("admob"), `logPrefix` starts every log line ("Admob: ").
    NetworkAdAdapter(std::string network, std::string logPrefix);

    engine::ads::AdPlugin& plugin() const { return *m_plugin; }
    // Starts the plug-in with this adapter's listener.
    void startPlugin(AdStartCallback startCallback, const nlohmann::json& options);
    virtual void handlePhase(const engine::ads::AdEvent& event) = 0;

    // The listener slot: set by an accepted load (emptied by one without listener). With
    // `counted`, loads that brought a listener are counted and the slot empties at zero.
    void fillSlot(AdLoadListener listener);
    void reportToSlot(const std::string& kind, bool success);
    // After every event: a counted slot with no load awaiting a report is emptied.
    void settleSlot();
    // The "init" phase: loads are accepted from now on; a pending start callback gets true.
    void onStarted();
    // Runs the close callback once with `argument` and forgets it.
    void runCloseCallback(std::optional<bool> argument);
    // The analytics session pause around full-screen ads (only while the game's analytics runs).
    static void pauseAnalytics(bool ignore);

    std::string m_network;
    std::string m_logPrefix;
    bool m_counted = false;
    bool m_didInit = false;
    bool m_didSkipReward = true;
    AdStartCallback m_startCallback;
    AdCloseCallback m_callback;
    AdLoadListener m_loadedListener;
    int m_listenerCount = 0;

private:
    void onEvent(const engine::ads::AdEvent& event);

    engine::ads::AdPlugin* m_plugin;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};
