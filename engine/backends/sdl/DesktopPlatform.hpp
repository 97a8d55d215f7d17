#pragma once
// The phone services as a Linux desktop offers them: URLs go to the desktop's browser through
// SDL_OpenURL; there is no store review prompt, no immersive mode and no web view (those
// requests are logged by SystemServices and answered false or null); the mute switch is off.

#include "engine/system/Platform.hpp"

namespace engine::sdl {

class DesktopPlatform final : public system::Platform {
public:
    std::string name() const override { return "desktop"; }
    bool openUrl(const std::string& url) override;
    bool requestReview() override { return false; }
    bool requestImmersive() override { return false; }
    bool isMuted() override { return false; }
    std::unique_ptr<system::WebView> createWebView(Rect) override { return nullptr; }
};

}  // namespace engine::sdl
