#pragma once
// The game's service modules and the object that owns them for a run.
//
// Owner and lifetime: the object that starts the game makes one GameServices before the first
// screen and destroys it after the engine has made its last write: the game binary's main()
// (entry.cpp), around the whole launch; a test's HeadlessGame, around its engine, and a fresh
// one at each HeadlessGame::reset. While it lives it is the run's services (installed(); the
// newest one when several live). Start-up (main.cpp) fills most slots; the board and the
// parental gate are made on first use (Manager::get, ParentLock::get), the promotion's
// analytics by the promotion loader. Destroying the owner destroys every service.
//
// Game modules do not include this header to use a service: each service has a narrow
// accessor header in Services/ (Services/Log.hpp for LOGGER, Services/Ads.hpp for adManager,
// ...), so a module that logs sees the logger and nothing else. This header is for the owners:
// start-up, the modules that make a service on first use, the `dump globals` reader and tests.
//
// Each service is held as a Service<T>: a unique pointer whose deleter is taken where the
// object is made (from the std::unique_ptr it is assigned from), so this header needs only the
// services' names and no service module's header.

#include <memory>
#include <utility>

#include "Classes/Logger.hpp"

class Translation;
class AdManagerNew;
class GDPRManager;
class GameGoogleAnalytics;
class PromoGoogleAnalytics;
class Manager;
class ParentLock;
namespace engine::widgets {
class Gui;
}

// Destroys a service of a type that may be incomplete where the owner is destroyed.
template <class T>
struct ServiceDeleter {
    void (*destroy)(T*) = nullptr;
    ServiceDeleter() = default;
    // Taken from a std::unique_ptr<T> where T is complete (make_unique's caller).
    ServiceDeleter(std::default_delete<T>) : destroy([](T* p) { delete p; }) {}
    void operator()(T* p) const {
        if (destroy) destroy(p);
    }
};

// Owns one service; assign it a std::unique_ptr<T> (std::make_unique<T>(...)).
template <class T>
using Service = std::unique_ptr<T, ServiceDeleter<T>>;

class GameServices {
public:
    // Installs the new services as the run's (until they are destroyed).
    GameServices();
    // Destroys the services, the logger last, and installs the ones made before, if any live.
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The run's services: the newest GameServices alive; null when none lives.
    static GameServices* installed();
    // The run's services; throws std::logic_error when none lives (a test that uses a service
    // without a HeadlessGame, or code run before main() made them).
    static GameServices& current();

    Service<Logger> LOGGER = std::make_unique<Logger>();
    Service<Translation> translation;  // the Translation module, loaded in start-up
    Service<AdManagerNew> adManager;   // null until start-up makes it (and offline)
    Service<GDPRManager> gdpr;         // the consent module, made by start-up (step 6)
    // The analytics clients (Libs/GoogleAnalytics/ga.hpp): the game's, made by start-up only online
    // with a production tracking id, and the promotion's, made by the promotion loader; null when off.
    Service<GameGoogleAnalytics> ga;
    Service<PromoGoogleAnalytics> PromoAnalytics;
    Service<Manager> manager;             // the puzzle board, made on first use (Manager::get)
    Service<ParentLock> parentLock;       // the parental gate, made on first use (ParentLock::get)
    engine::widgets::Gui* GUI = nullptr;  // the engine's widget and window kit, theme 7 (the engine owns it)
};
