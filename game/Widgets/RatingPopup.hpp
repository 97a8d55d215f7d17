#pragma once
// The rate-the-app prompt: a character popup (CharacterPopup.hpp) asking "Do you like this
// game? Would you rate it for us?" with the buttons Yes (right, green) and No (left, white).
// On a screen taller than wide a native alert asks the same question instead.
//
// The character follows the device's local date when the popup is made: any day of December
// the winter gift-bringer, 10 October to 3 November the Halloween cat, else the unicorn.
//
// What each answer does (player-record fields are globals, Globals.hpp; "event" is the analytics
// event "Rating" / "Yes" / "" / value of the global `ga`, sent only when `ga` exists):
//   Yes: event value 1, rateApp = true, the market's review page opens, the popup goes down
//        without a second event; numberOfLaunches = 1.
//   No:  noRatingSecondsPlayed = -300, ratingTimeStamp = now (s), the popup goes down with the
//        event value 0; numberOfLaunches = 1.
//   cancel() while the bubble shows: numberOfLaunches = 1, no event.
//   Alert form, first button: as Yes without touching numberOfLaunches; second button: nothing.

#include <ctime>
#include <memory>

#include <nlohmann/json.hpp>

#include "Widgets/CharacterPopup.hpp"

class RatingPopup : public CharacterPopup {
public:
    // A new popup, parked; the caller adds it to its screen's group. `ps` is not read.
    static std::unique_ptr<RatingPopup> create(const nlohmann::json& ps = nullptr);

    // The character for a local date (month 1-12, day of month 1-31).
    static Character characterFor(int month, int day);
    // The character for a moment, seconds since the epoch, in the machine's local time.
    static Character characterAt(std::time_t localTime);

    // On a screen taller than wide, show(true) puts up the native alert and runs the close
    // callback at once; otherwise as CharacterPopup::show.
    void show(bool show = false, bool skipTracking = false) override;
    void cancel() override;

    // Opens the store's review page for the market `Market`: Google Play's store page for
    // `packageName`, the Amazon address `urlAppAmazon` + `packageName`, the App Store's write-review
    // page for `appleID` (host: build setting "appStoreWebHost"); nothing on any other market.
    static void openReviewPage();

    // The native alert put up by the alert form; 0 when none was.
    std::uint64_t alertId() const { return m_alert; }

private:
    explicit RatingPopup(const Character& character);
    static void rateAction();
    void onYes();
    void onNo();
    void onGoingDown(bool skipTracking) override;

    std::uint64_t m_alert = 0;
};
