#pragma once
// The consent prompt: a character popup (CharacterPopup.hpp) with the unicorn in the bottom-right
// corner and a speech bubble asking the grown-ups to agree to ads, with two buttons:
//   agree (right, green):      set_consent(1) of `gdpr`, then init(false) of the ad manager (which
//                              starts the networks without the consent check), then the prompt goes
//                              down (100 ms bubble shrink, 100 ms slide).
//   learn more (left, white):  opens the data-policy address (string id 54); the prompt stays up.
// There is no decline: the main menu shows the prompt again on every entry until consent is given.
// Unlike the rate prompt it has no alert form, sends no analytics event and leaves
// numberOfLaunches alone. Coming up: 100 ms delay, 500 ms slide, 100 ms bubble growth.

#include <memory>

#include <nlohmann/json.hpp>

#include "Widgets/CharacterPopup.hpp"

class AdPopup : public CharacterPopup {
public:
    // A new prompt, parked; the caller adds it to its screen's group. `ps` is not read.
    static std::unique_ptr<AdPopup> create(const nlohmann::json& ps = nullptr);

private:
    AdPopup();
    void onAgree();
    void onLearnMore();
};
