/*
 * Learns the browser's user agent by watching the URLs a hidden web view asks for: start() creates
 * the view, onViewEvent() picks out the text, and the view is then destroyed from a posted loop
 * step.
 */
#include "Libs/GoogleAnalytics/UserAgentProbe.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/core/Directories.hpp"

namespace analytics {

namespace {
constexpr std::string_view kMarker = "userAgent=";
}  // namespace

UserAgentProbe::UserAgentProbe(engine::Engine& engine, Found found, Failed failed)
    : m_engine(engine), m_found(std::move(found)), m_failed(std::move(failed)) {}

void UserAgentProbe::start() {
    std::error_code ec;
    // The error-code overload makes a file system error count as a missing page instead of
    // throwing its own exception.
    if (!std::filesystem::is_regular_file(engine::directories().resolve(kPage, engine::BaseDir::resource), ec))
        throw engine::ScriptError(std::string("Google Analytics: ERROR. Can't find local User Agent HTML file: ") +
                                  kPage);
    const float contentHeight = m_engine.contentArea().height;
    m_view = m_engine.system().createWebView(engine::Rect{0, -contentHeight, kViewSize, kViewSize});
    if (!m_view) {
        // A platform without web views (the desktop) never learns a user agent.
        if (m_failed) m_failed();
        return;
    }
    const engine::Lifetime::Watch alive = m_lifetime.watch();
    // Set before the page is requested, so that no early event is missed. The watch guards the
    // captured `this` against events that arrive after the probe is gone.
    m_view->setListener([this, alive](const engine::system::WebView::Event& event) {
        if (alive.alive()) onViewEvent(event);
    });
    m_view->requestPage(kPage, engine::BaseDir::resource);
}

void UserAgentProbe::onViewEvent(const engine::system::WebView::Event& event) {
    using Type = engine::system::WebView::Event::Type;
    if (m_finished) return;
    // Checked before the type, so a URL request that carries an error code also counts as a
    // failure. m_finished stays false, which leaves room for a later success.
    if (event.type == Type::failed || event.errorCode != 0) {
        if (m_failed) m_failed();
        return;
    }
    if (event.type != Type::urlRequest) return;
    const auto at = event.url.rfind(kMarker);
    if (at == std::string::npos) return;
    // The view lives until the next loop step; the flag makes any event it raises until then, or
    // during m_found, do nothing.
    m_finished = true;
    removeViewLater();
    // The text is passed on undecoded: "x?userAgent=abc" has the marker at 2, so the text from 2 +
    // 10 on, "abc", is reported.
    if (m_found) m_found(event.url.substr(at + kMarker.size()));
}

// The view is the caller of onViewEvent: destroying it there would destroy the listener
// that is running.
void UserAgentProbe::removeViewLater() {
    const engine::Lifetime::Watch alive = m_lifetime.watch();
    m_engine.loop().post([this, alive] {
        if (alive.alive()) m_view.reset();
    });
}

}  // namespace analytics
