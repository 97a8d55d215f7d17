#include "Immersive.hpp"

#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/system/SystemServices.hpp"

void setAndroidImmersive() {
    if (!G().config.immersive) return;
    try {
        engine::current().system().requestImmersive();
    } catch (...) {
        // A platform without the mode, or a refused request, changes nothing.
    }
}
