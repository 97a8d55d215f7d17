#pragma once
// The promotion's analytics instance ("Promo/GoogleAnalytics/ga"), published as the global
// `PromoAnalytics` by the promotion loader. The same client as the game's (Libs/
// GoogleAnalytics/ga.hpp) with these differences: init may run again (the loader runs it
// once); `av` falls back to "Unknown" when no appVersion is given; no automatic session
// events and no ignore flag: the More-games screen sends sessions on demand.

#include <string>

#include "Libs/GoogleAnalytics/ga.hpp"

class PromoGoogleAnalytics final : public GoogleAnalytics {
public:
    PromoGoogleAnalytics();

    // Clears the current screen name: later hits carry no `cd` until enterScene sets one.
    void resetSceneName() { clearSceneName(); }
    // "enter" sends the session start event, "exit" the session end event (only once a start
    // was recorded); anything else does nothing.
    void customSessionControlEvent(const std::string& event);
};
