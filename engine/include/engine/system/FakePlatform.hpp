#pragma once
// A platform without a system behind it, for tests and the headless backend: it opens no
// browser and shows no prompt, but answers like a phone would and lets a test script it.
//   - openUrl: takes every non-empty URL (SystemServices records it for the "urls" dump).
//   - requestReview, requestImmersive: nothing to show; answer false.
//   - isMuted: what setMuted set (default not muted).
//   - createWebView: a FakeWebView. It runs no script: a page file that exists reports
//     `loaded`, then asks to load "about:blank#userAgent=" followed by the fake's user agent
//     (what a page that reports the browser's user agent does); a missing page reports
//     `failed` with code 404. A test may also deliver any event by hand.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.hpp"
#include "engine/system/Platform.hpp"
#include "engine/system/WebView.hpp"

namespace engine {
class Loop;
}

namespace engine::system {

class FakeWebView final : public WebView {
public:
    FakeWebView(Loop& loop, Rect frame, std::string userAgent);
    ~FakeWebView() override;

    void requestPage(const std::string& path, BaseDir base = BaseDir::resource) override;
    Rect frame() const override { return m_frame; }

    // The pages asked for so far, as full paths.
    const std::vector<std::string>& requestedPages() const { return m_pages; }
    // Delivers `event` to the listener now, as the view would.
    void deliver(const Event& event) const { notify(event); }

private:
    Loop& m_loop;
    Rect m_frame;
    std::string m_userAgent;
    std::vector<std::string> m_pages;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

class FakePlatform final : public Platform {
public:
    static constexpr const char* kUserAgent = "Mozilla/5.0 (X11; Linux x86_64) EngineFakeWebView/1.0";

    explicit FakePlatform(Loop& loop) : m_loop(loop) {}

    std::string name() const override { return "fake"; }
    bool openUrl(const std::string& url) override { return !url.empty(); }
    bool requestReview() override { return false; }
    bool requestImmersive() override { return false; }
    bool isMuted() override { return m_muted; }
    std::unique_ptr<WebView> createWebView(Rect frame) override;

    void setMuted(bool muted) { m_muted = muted; }
    // The user agent new web views report; empty: they report none.
    void setUserAgent(std::string userAgent) { m_userAgent = std::move(userAgent); }
    // The web views made so far that still exist, oldest first.
    std::vector<FakeWebView*> webViews() const;

private:
    Loop& m_loop;
    bool m_muted = false;
    std::string m_userAgent = kUserAgent;
    std::vector<Handle<WebView>> m_views;
};

}  // namespace engine::system
