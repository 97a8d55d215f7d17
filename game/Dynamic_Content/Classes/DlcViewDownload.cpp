/*
 * Carries a tapped pack to an open level grid through a chain of callbacks: downloadGate may ask
 * first, downloadStep picks an ad or the wait rule, startDownload fetches the pack and
 * onDownloaded records the result and opens it. The callbacks capture the pack and config by
 * value, because the caller's references may be gone when an alert, ad or download reports back.
 * Music paused in downloadStep must be resumed on each way out, by startDownload or by the wait
 * branch. Session values in G() written after one download steer the wait rule for the next.
 */
#include "Dynamic_Content/Classes/DlcViewDownload.hpp"

#include <cmath>
#include <utility>

#include "Classes/AdManagerNew.hpp"
#include "Classes/Translation.hpp"
#include "Dynamic_Content/Classes/ContentHandler.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Services/Ads.hpp"
#include "Services/Analytics.hpp"
#include "Services/Log.hpp"
#include "Widgets/toastMessagingService.hpp"
#include "engine/Engine.hpp"

namespace DlcView {
namespace {

constexpr int kMusicChannel = 1;
constexpr int kAlertTitle = 93;
constexpr int kAlertText = 94;
constexpr int kYes = 3;
constexpr int kNo = 4;
constexpr int kPleaseWait = 98;
constexpr int kConnectionToast = 29;

std::string wholeText(double seconds) { return std::to_string(static_cast<long long>(seconds)); }

// Whole seconds, so a difference can be almost one second off: from 100.9 to 115.1 counts as 15
// although 14.2 have passed.
double nowSeconds() { return std::floor(engine::current().loop().systemTime()); }

void sendEvent(const std::string& category, const std::string& action) {
    if (services::ga()) services::ga()->event(category, action, "", 1);
}

void toast(const std::string& message) { toastMessagingService::createMessage(message)->showDialogue(); }

// Without an ad manager the result is empty, the same as no ad being ready, so callers need no
// null check of their own.
std::optional<std::string> readyNetwork(const std::string& kind) {
    AdManagerNew* ads = services::adManager();
    return ads ? ads->getNetwork(kind) : std::nullopt;
}

// Shows the ready ad of `kind` on `network` with startDownload as its close callback; returns
// the analytics label.
std::string showAd(const std::string& kind, const std::string& network, const char* name, const PackDownload& pack,
                   const DynamicUiConfig& config) {
    services::LOGGER().debug("DLC", std::string(name) + " Ad: " + network);
    // The callback is set before show() so that it is in place when the ad closes. The manager is
    // not checked here: callers come with a network name from readyNetwork, which exists only when
    // there is a manager.
    services::adManager()->setCallback(
        network, [pack, config](std::optional<bool> skipped) { startDownload(pack, config, skipped); });
    services::adManager()->show(kind);
    return std::string(name) + " - " + network;
}

// No ad ready: the wait rule, else the download at once. Returns the analytics label.
std::string withoutAd(const PackDownload& pack, const DynamicUiConfig& config, double sessionSeconds) {
    Globals& g = G();
    // Before the first download the missing time counts as 0, which leaves the full clock value as
    // the gap.
    const double sinceDownload = nowSeconds() - g.session.lastDownloadTime.value_or(0);
    const std::string bucket = sessionBucket(sessionSeconds);
    services::LOGGER().debug("DLC", "No ad (pack " + std::to_string(g.session.DlcPacksLoaded) + ", " + bucket +
                                        "s after start. Last DL completed " + wholeText(sinceDownload) + "s ago)");
    const bool simulator = engine::current().system().isSimulator();
    // Either short gap is enough to wait: 40 s into the session but 10 s after a download still
    // waits, while exactly 15 s on both counts passes.
    if (sessionSeconds < kWaitSeconds || sinceDownload < kWaitSeconds) {
        // This branch never reaches startDownload, so it must undo the pause from downloadStep
        // itself.
        engine::current().audio().resume(kMusicChannel);
        toast(textOf(kPleaseWait));
        return simulator ? "None - simulator" : "";
    }
    // Built before the download starts, so the pack number counts only downloads completed earlier
    // in the session.
    std::string label = simulator ? "None - simulator"
                                  : "None - lost impression (pack " + std::to_string(g.session.DlcPacksLoaded) + ", " +
                                        bucket + "s sessionTime)";
    startDownload(pack, config);
    return label;
}

void onDownloaded(const PackDownload& pack, const DynamicUiConfig& config, bool ok, std::optional<int> index) {
    Globals& g = G();
    if (!ok) {
        services::LOGGER().error("DLC", "Download failed: " + pack.url);
        sendEvent("PackDownloadFailed", pack.package);
        toast(textOf(kConnectionToast) + "?");
        return;
    }
    sendEvent("PackDownload", pack.package);
    ++g.session.DlcPacksLoaded;
    services::LOGGER().debug("DLC", "Pack downloads this session: " + std::to_string(g.session.DlcPacksLoaded));
    g.session.lastDownloadTime = nowSeconds();
    std::optional<int> levelCount;
    // `index` counts from 1, so 3 reads element 2. A missing or out-of-range index leaves
    // levelCount empty, and openPack then works out the count itself.
    if (index && *index >= 1 && *index <= static_cast<int>(g.record.downloadedAppIDs.size()))
        levelCount = levelCountOf(g.record.downloadedAppIDs[static_cast<std::size_t>(*index - 1)]);
    openPack(pack.package, true, config, levelCount);
}

}  // namespace

std::string sessionBucket(double seconds) {
    static const std::pair<double, const char*> buckets[] = {{5, "<5"},     {10, "5-10"},  {15, "10-15"},
                                                             {20, "15-20"}, {25, "20-25"}, {30, "25-30"}};
    // Upper bounds are exclusive and the first match wins: 4 gives "<5", 5 gives "5-10" and 30
    // falls through to "30+".
    for (const auto& [below, name] : buckets)
        if (seconds < below) return name;
    return "30+";
}

void downloadGate(const PackDownload& pack, const DynamicUiConfig& config) {
    Globals& g = G();
    const bool adReady = services::adManager() && services::adManager()->areAdsEnabled() &&
                         (readyNetwork("interstitial") || readyNetwork("rewardedVideo"));
    if (!adReady || g.record.didShowVideoPrompt.value_or(false)) {
        downloadStep(pack, config);
        return;
    }
    engine::current().system().alerts().show(textOf(kAlertTitle), textOf(kAlertText), {textOf(kYes), textOf(kNo)},
                                             [pack, config](int button) {
                                                 // Buttons count from 1 in the order passed, so 1 is
                                                 // "yes". Any other result leaves the flag unset, and
                                                 // the prompt can appear again at the next tap.
                                                 if (button != 1) return;
                                                 G().record.didShowVideoPrompt = true;
                                                 downloadStep(pack, config);
                                             });
}

void downloadStep(const PackDownload& pack, const DynamicUiConfig& config) {
    Globals& g = G();
    auto& e = engine::current();
    e.audio().pause(kMusicChannel);
    e.input().clearFocus();
    const double sessionSeconds = nowSeconds() - g.session.sessionTimeStamp;
    std::string label;
    // Readiness is asked again here, since it may have changed while the alert was open; if
    // nothing is ready any more, withoutAd takes over.
    if (const auto rewarded = readyNetwork("rewardedVideo")) {
        label = showAd("rewardedVideo", *rewarded, "Rewarded", pack, config);
    } else if (const auto interstitial = readyNetwork("interstitial")) {
        label = showAd("interstitial", *interstitial, "Interstitial", pack, config);
    } else {
        label = withoutAd(pack, config, sessionSeconds);
    }
    if (!label.empty()) sendEvent("PackAdTypeShown", label);
}

void startDownload(const PackDownload& pack, const DynamicUiConfig& config, std::optional<bool> didSkip) {
    // Comes before the skip check so that the music returns after a skipped ad too. An empty
    // `didSkip` counts as not skipped.
    engine::current().audio().resume(kMusicChannel);
    if (didSkip.value_or(false)) return;
    services::LOGGER().debug("DLC", "Downloading " + pack.url);
    ContentHandler::downloadRemoteContent(pack.url, pack.package, [pack, config](bool ok, std::optional<int> index) {
        onDownloaded(pack, config, ok, index);
    });
}

}  // namespace DlcView
