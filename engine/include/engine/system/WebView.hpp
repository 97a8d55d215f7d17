#pragma once
// A hidden web view: a browser page the player never sees, which a game uses to learn what the
// platform's browser reports about itself (its user agent). Made by SystemServices::
// createWebView; where the platform has none (the desktop) no view is made at all.
//
// The owner destroys the view to remove it; no event arrives after that.

#include <functional>
#include <string>

#include "engine/core/Directories.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Types.hpp"

namespace engine::system {

class WebView {
public:
    struct Event {
        enum class Type {
            urlRequest,  // the page asks to load `url` (a link, a script's redirect)
            loaded,      // the page `url` has loaded
            failed,      // the page could not load: `errorCode`, `errorMessage`
        };
        Type type = Type::loaded;
        std::string url;
        int errorCode = 0;
        std::string errorMessage;
    };
    using Listener = std::function<void(const Event&)>;

    WebView() = default;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;
    virtual ~WebView();

    // Loads the page file `path` under `base`; its events follow on the loop, later.
    virtual void requestPage(const std::string& path, BaseDir base = BaseDir::resource) = 0;
    // Where the view stands, in content units (off screen for a hidden one).
    virtual Rect frame() const = 0;

    // Hears the view's events, on the loop; replaces the previous listener.
    void setListener(Listener listener) { m_listener = std::move(listener); }

    Lifetime& lifetime() { return m_lifetime; }

protected:
    void notify(const Event& event) const {
        if (m_listener) m_listener(event);
    }

private:
    Listener m_listener;
    Lifetime m_lifetime;
};

}  // namespace engine::system
