/*
 * Hands URLs to SDL, refusing an empty one, and turns its zero-for-success into true.
 */
#include "sdl/DesktopPlatform.hpp"

#include <SDL.h>

#include "engine/system/WebView.hpp"

namespace engine::sdl {

bool DesktopPlatform::openUrl(const std::string& url) {
    if (url.empty()) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine::sdl
