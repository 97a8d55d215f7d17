#pragma once
// The phone services that differ per platform, behind one seam: handing a URL to the system,
// the store's in-app review prompt, immersive full-screen mode, the mute switch and hidden web
// views. The desktop backend installs its own (engine/backends/sdl/DesktopPlatform.hpp); tests
// and the headless backend run on FakePlatform.
//
// Game code does not call a Platform directly: SystemServices records and logs each request,
// then hands it on.

#include <memory>
#include <string>

#include "engine/core/Types.hpp"

namespace engine::system {

class WebView;

class Platform {
public:
    virtual ~Platform();

    // A short name for logs: "desktop", "fake".
    virtual std::string name() const = 0;
    // Hands `url` to the system (a browser, a store app). True when the system took it.
    virtual bool openUrl(const std::string& url) = 0;
    // Shows the store's in-app review prompt. False when the platform has none.
    virtual bool requestReview() = 0;
    // Asks for sticky immersive full-screen mode (system bars hidden). False when the platform
    // has no such mode. May throw when the request fails.
    virtual bool requestImmersive() = 0;
    // Whether the device's mute switch is on.
    virtual bool isMuted() = 0;
    // A hidden web view at `frame` (content units); null when the platform has none.
    virtual std::unique_ptr<WebView> createWebView(Rect frame) = 0;
};

}  // namespace engine::system
