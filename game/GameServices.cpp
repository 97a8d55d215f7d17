#include "GameServices.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Services/Ads.hpp"
#include "Services/Analytics.hpp"
#include "Services/Consent.hpp"
#include "Services/Log.hpp"
#include "Services/PromoAnalytics.hpp"
#include "Services/Texts.hpp"
#include "Services/Widgets.hpp"

namespace {

// The owners alive, oldest first; the last is the run's. A list rather than one pointer, so
// that owners may end in any order (two test games, one reset while the other lives).
std::vector<GameServices*>& owners() {
    static std::vector<GameServices*> alive;
    return alive;
}

}  // namespace

GameServices::GameServices() { owners().push_back(this); }

GameServices::~GameServices() {
    // While still installed, so that a service that logs as it goes finds the logger; the
    // board and the gate first, as they may use the others.
    parentLock.reset();
    manager.reset();
    PromoAnalytics.reset();
    ga.reset();
    adManager.reset();
    gdpr.reset();
    translation.reset();
    auto& alive = owners();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

GameServices* GameServices::installed() { return owners().empty() ? nullptr : owners().back(); }

GameServices& GameServices::current() {
    if (GameServices* s = installed()) return *s;
    throw std::logic_error("the game's services are used while no GameServices lives");
}

namespace {

// One slot of the run's services (their types may be incomplete here: only pointers pass).
template <class T>
T* slot(Service<T> GameServices::*member) {
    GameServices* s = GameServices::installed();
    return s ? (s->*member).get() : nullptr;
}

}  // namespace

namespace services {

Logger& LOGGER() { return *GameServices::current().LOGGER; }

Translation* translation() { return slot(&GameServices::translation); }
AdManagerNew* adManager() { return slot(&GameServices::adManager); }
GDPRManager* gdpr() { return slot(&GameServices::gdpr); }
GameGoogleAnalytics* ga() { return slot(&GameServices::ga); }
PromoGoogleAnalytics* PromoAnalytics() { return slot(&GameServices::PromoAnalytics); }
engine::widgets::Gui* GUI() {
    GameServices* s = GameServices::installed();
    return s ? s->GUI : nullptr;
}

}  // namespace services
