#pragma once
// The game's service modules, owned for the run and reached by the rest of the game as
// G().services.NAME. Start-up (main.cpp) makes most of them; the board and the parental gate
// are made on first use (Manager::get, ParentLock::module). A test makes the ones it needs
// and puts them all back with resetGlobals().
//
// Each is held as a Service<T>: a unique pointer whose deleter is taken where the object is
// made (from the std::unique_ptr it is assigned from). So this header, and the shared state that
// owns them, need only the services' names, and a service module may include Globals.hpp
// without the shared state including it back.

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

struct Services {
    Service<Logger> LOGGER = std::make_unique<Logger>();
    Service<Translation> translation;  // the Translation module, loaded in start-up
    Service<AdManagerNew> adManager;   // null until start-up makes it (and offline)
    Service<GDPRManager> gdpr;         // the consent module, made by start-up (step 6)
    // The analytics clients (Libs/GoogleAnalytics/ga.hpp): the game's, made by start-up only online
    // with a production tracking id, and the promotion's, made by the promotion loader; null when off.
    Service<GameGoogleAnalytics> ga;
    Service<PromoGoogleAnalytics> PromoAnalytics;
    Service<Manager> manager;             // the puzzle board, made on first use (Manager::get)
    Service<ParentLock> parentLock;       // the parental gate, made on first use
    engine::widgets::Gui* GUI = nullptr;  // the engine's widget and window kit, theme 7 (the engine owns it)
};
