#pragma once
// The user-agent step of the analytics client on Apple devices: a hidden 5 x 5 web view, one
// content height above the visible area, loads the page "Libs/GoogleAnalytics/ua.html" from
// the resources; the page's script makes the view ask for a URL ending in "userAgent=" and the
// browser's user-agent text, which is what the probe reports.
//
// Callbacks run on the loop, from the view's events, never inside start():
//   - `found` once, with all text after the last "userAgent=" of the first such URL; the view
//     is removed right after (on the next loop step, not inside its own event);
//   - `failed` for every event that reports an error code (the view stays, and a later URL
//     may still bring the user agent). A platform without web views fails at once, in start().

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Lifetime.hpp"
#include "engine/system/WebView.hpp"

namespace engine {
class Engine;
}

namespace analytics {

class UserAgentProbe {
public:
    static constexpr const char* kPage = "Libs/GoogleAnalytics/ua.html";
    static constexpr float kViewSize = 5;  // content units

    using Found = std::function<void(const std::string& userAgent)>;
    using Failed = std::function<void()>;

    UserAgentProbe(engine::Engine& engine, Found found, Failed failed);
    UserAgentProbe(const UserAgentProbe&) = delete;
    UserAgentProbe& operator=(const UserAgentProbe&) = delete;

    // Creates the view and loads the page. Throws engine::ScriptError "Google Analytics:
    // ERROR. Can't find local User Agent HTML file: Libs/GoogleAnalytics/ua.html" when the
    // page is missing from the resources: it is a required asset of every build.
    void start();

    bool hasView() const { return m_view != nullptr; }
    bool finished() const { return m_finished; }

private:
    void onViewEvent(const engine::system::WebView::Event& event);
    void removeViewLater();

    engine::Engine& m_engine;
    Found m_found;
    Failed m_failed;
    std::unique_ptr<engine::system::WebView> m_view;
    bool m_finished = false;
    engine::Lifetime m_lifetime;
};

}  // namespace analytics
