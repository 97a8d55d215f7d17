/*
 * Asks the player for a rating, either in a character's speech bubble or, on a tall screen, in a
 * native alert. The creation time picks the character, and the constructor fills the bubble with
 * the question and two buttons. Both buttons record their answer and then call show(false), whose
 * skipTracking argument tells onGoingDown whether an event is still owed. The alert bypasses the
 * bubble and shares only rateAction with it.
 */
#include "Widgets/RatingPopup.hpp"

#include <cmath>

#include "Classes/Translation.hpp"
#include "Configs/Settings.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Services/Analytics.hpp"
#include "engine/Engine.hpp"
#include "engine/system/Alerts.hpp"
#include "engine/system/SystemServices.hpp"

namespace {

// String ids of the question and its answers.
constexpr int kTitleText = 1;
constexpr int kQuestionText = 2;
constexpr int kYesText = 3;
constexpr int kNoText = 4;
// Seconds a No adds to the play-time count before the next question may come.
constexpr double kNoPostponement = -300;
// Button centres relative to the bubble body's centre.
constexpr float kButtonSpread = 60;

const CharacterPopup::Character kSanta{"Resource/Images/Buttons/winter_santa_256.png", 173, 256,
                                       "Resource/Sounds/santa.mp3"};
const CharacterPopup::Character kCat{"Resource/Images/Buttons/halloween_cat_256.png", 208, 256,
                                     "Resource/Sounds/lion1.mp3"};
const CharacterPopup::Character kUnicorn{"Resource/Images/Buttons/fairytale_unicorn_256.png", 256, 242,
                                         "Resource/Sounds/rate.mp3"};

const CharacterPopup::BubbleLayout kBubble{371.025f, 118.575f, 0.9f, 0.45f};

void sendRatingEvent(int value) {
    // Both outcomes use the same event name and differ only in the value.
    if (services::ga()) services::ga()->event("Rating", "Yes", "", value);
}

}  // namespace

RatingPopup::Character RatingPopup::characterFor(int month, int day) {
    if (month == 12) return kSanta;
    // So 10 October and 3 November still give the cat, while 9 October and 4 November give the
    // unicorn.
    if ((month == 10 && day >= 10) || (month == 11 && day <= 3)) return kCat;
    return kUnicorn;
}

RatingPopup::Character RatingPopup::characterAt(std::time_t localTime) {
    std::tm parts{};
    localtime_r(&localTime, &parts);
    // tm_mon counts from 0, hence the 1 added; tm_mday already starts at 1.
    return characterFor(parts.tm_mon + 1, parts.tm_mday);
}

std::unique_ptr<RatingPopup> RatingPopup::create(const nlohmann::json&) {
    const auto now = static_cast<std::time_t>(engine::current().loop().systemTime());
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<RatingPopup>(new RatingPopup(characterAt(now)));
}

RatingPopup::RatingPopup(const Character& character) : CharacterPopup(character, kBubble, Timings{}) {
    name = "RatingPopup";
    addBubbleText(textOf(kTitleText) + " " + textOf(kQuestionText), true, 10);
    addButton({textOf(kNoText), false, 12, [this] { onNo(); }}, -kButtonSpread);
    addButton({textOf(kYesText), true, 12, [this] { onYes(); }}, kButtonSpread);
}

void RatingPopup::show(bool showIt, bool skipTracking) {
    const engine::ContentArea& area = engine::current().contentArea();
    // Only a request to show is diverted; hiding goes to the base class in either orientation. A
    // square screen gets the bubble.
    if (showIt && area.height > area.width) {
        m_alert = engine::current().system().alerts().show(textOf(kTitleText), textOf(kQuestionText),
                                                           {textOf(kYesText), textOf(kNoText)}, [](int button) {
                                                               // Buttons count from 1 in the order listed, so 1 is
                                                               // Yes. The callback captures nothing and may run
                                                               // after the popup is gone.
                                                               if (button == 1) rateAction();
                                                           });
        // This does not wait for the player's answer.
        runCloseCallback();
        return;
    }
    CharacterPopup::show(showIt, skipTracking);
}

void RatingPopup::onGoingDown(bool skipTracking) {
    if (!skipTracking) sendRatingEvent(0);
    G().record.numberOfLaunches = 1;
}

void RatingPopup::cancel() {
    // Visibility is read before the base class cancels, as it must tell whether the bubble was up
    // when the call came.
    if (isBubbleVisible()) G().record.numberOfLaunches = 1;
    CharacterPopup::cancel();
}

void RatingPopup::onYes() {
    rateAction();
    // True suppresses the 0 event, since rateAction has already sent 1.
    show(false, true);
}

void RatingPopup::onNo() {
    // The count is replaced, not reduced: 900 becomes -300 just as 20 does.
    G().record.noRatingSecondsPlayed = kNoPostponement;
    G().session.ratingTimeStamp = std::floor(engine::current().loop().systemTime());
    show(false);
}

void RatingPopup::rateAction() {
    sendRatingEvent(1);
    // Set on the answer alone, whether or not a page opens.
    G().record.rateApp = true;
    openReviewPage();
}

void RatingPopup::openReviewPage() {
    Globals& g = G();
    engine::system::SystemServices& system = engine::current().system();
    if (g.session.Market == g.config.MarketSet["google"]) {
        system.showStorePage(g.config.packageName, {"google"});
    } else if (g.session.Market == g.config.MarketSet["amazon"]) {
        system.openUrl(g.config.urlAppAmazon + g.config.packageName);
    } else if (g.session.Market == g.config.MarketSet["apple"]) {
        // Without an appleID nothing opens.
        if (g.config.appleID)
            system.openUrl(Settings::text("appStoreWebHost") + "/app/id" + *g.config.appleID +
                           "?action=write-review&mt=8");
    }
}
