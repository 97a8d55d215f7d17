#pragma once
// The pack grid's way from a tap on a pack that is not ready to an installed pack: the gate with
// its one-time ad prompt, the ad shown first, the wait rule when no ad is ready, and the
// download itself (ContentHandler::downloadRemoteContent, behind the progress overlay), which
// opens the new pack once it is installed. Everything runs on the engine's loop; the prompt,
// the ad and the overlay are modal, so no second gate starts meanwhile. Log lines use the tag
// "DLC"; analytics events go to services::ga() when it exists.

#include <optional>
#include <string>

#include "Dynamic_Content/Classes/DlcView.hpp"
#include "Services/Analytics.hpp"

namespace DlcView {

// A pack tile to download: its identifier and its address (the promotion document's
// dlcUrlBase, the package and ".zip").
struct PackDownload {
    std::string package;
    std::string url;
};

// Seconds the wait rule asks for after start-up and after the last completed download.
inline constexpr double kWaitSeconds = 15;

// The bucket of whole seconds since start-up: "<5", "5-10", "10-15", "15-20", "20-25", "25-30",
// "30+".
std::string sessionBucket(double seconds);

// The gate: when ads are on, a network has an interstitial or else a rewarded ad ready and the
// player never accepted the prompt (didShowVideoPrompt), a native alert asks first (string ids
// 93, 94; buttons 3 "yes" and 4 "no"); "yes" sets didShowVideoPrompt and runs the download
// step, "no" does nothing. Otherwise the download step runs at once.
void downloadGate(const PackDownload& pack, const DynamicUiConfig& config);

// The download step: pauses channel 1 and clears the touch focus; then a ready rewarded ad, else
// a ready interstitial, is shown with startDownload as its close callback. With no ad ready:
// less than kWaitSeconds after start-up or after the last download, the music resumes and the
// please-wait toast (string 98) shows; otherwise the download starts at once. The
// "PackAdTypeShown" event carries the label of what happened ("Rewarded - <network>",
// "Interstitial - <network>", "None - lost impression (pack <n>, <bucket>s sessionTime)"; in the
// simulator "None - simulator" whenever no ad was ready); a wait outside the simulator sends none.
void downloadStep(const PackDownload& pack, const DynamicUiConfig& config);

// The ad's close callback: resumes channel 1; `didSkip` true (a rewarded ad closed before its
// reward) stops there. Otherwise downloads the pack: on success the "PackDownload" event,
// DlcPacksLoaded + 1, lastDownloadTime = now, and the level grid of the new pack opens; on a
// failure the "PackDownloadFailed" event and the toast of string 29 followed by "?".
void startDownload(const PackDownload& pack, const DynamicUiConfig& config, std::optional<bool> didSkip = std::nullopt);

}  // namespace DlcView
