#include "Widgets/AdPopup.hpp"

#include "Classes/AdManagerNew.hpp"
#include "Classes/GDPRManager.hpp"
#include "Classes/Translation.hpp"
#include "Services/Ads.hpp"
#include "Services/Consent.hpp"
#include "engine/Engine.hpp"
#include "engine/system/SystemServices.hpp"

namespace {

// String ids of the consent texts and the data-policy address.
constexpr int kBodyText = 51;
constexpr int kAgreeText = 52;
constexpr int kLearnText = 53;
constexpr int kPolicyAddress = 54;
// Button centres relative to the bubble body's centre.
constexpr float kButtonSpread = 60;

const CharacterPopup::Character kUnicorn{"Resource/Images/Buttons/fairytale_unicorn_256.png", 256, 242,
                                         "Resource/Sounds/rate.mp3"};
const CharacterPopup::BubbleLayout kBubble{371.025f, 139.5f, 1.0f, 0.6f};
const CharacterPopup::Timings kTimings{.slideUp = 500, .slideDelay = 100, .grow = 100, .shrink = 100, .slideDown = 100};

}  // namespace

std::unique_ptr<AdPopup> AdPopup::create(const nlohmann::json&) { return std::unique_ptr<AdPopup>(new AdPopup()); }

AdPopup::AdPopup() : CharacterPopup(kUnicorn, kBubble, kTimings) {
    name = "AdPopup";
    addBubbleText(textOf(kBodyText), false, 10);
    addButton({textOf(kLearnText), false, 12, [this] { onLearnMore(); }}, -kButtonSpread);
    addButton({textOf(kAgreeText), true, 12, [this] { onAgree(); }}, kButtonSpread);
}

void AdPopup::onAgree() {
    if (services::gdpr()) services::gdpr()->set_consent(GDPRManager::kAgreed);
    // The player agreed: the ad manager starts again, now without the consent check.
    if (services::adManager()) services::adManager()->init(false);
    show(false);
}

void AdPopup::onLearnMore() { engine::current().system().openUrl(textOf(kPolicyAddress)); }
