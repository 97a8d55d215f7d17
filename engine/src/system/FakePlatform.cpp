#include "engine/system/FakePlatform.hpp"

#include <system_error>

#include "engine/core/Loop.hpp"

namespace engine::system {

Platform::~Platform() = default;
WebView::~WebView() = default;

FakeWebView::FakeWebView(Loop& loop, Rect frame, std::string userAgent)
    : m_loop(loop), m_frame(frame), m_userAgent(std::move(userAgent)) {}

FakeWebView::~FakeWebView() = default;

void FakeWebView::requestPage(const std::string& path, BaseDir base) {
    const std::filesystem::path file = directories().resolve(path, base);
    m_pages.push_back(file.string());
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(file, ec);
    std::weak_ptr<char> alive = m_alive;
    m_loop.post([this, alive, exists, url = "file://" + file.string()] {
        if (alive.expired()) return;
        if (!exists) {
            notify({Event::Type::failed, url, 404, "no such page"});
            return;
        }
        notify({Event::Type::loaded, url, 0, {}});
        // The listener may have destroyed the view on `loaded`.
        if (!alive.expired() && !m_userAgent.empty())
            notify({Event::Type::urlRequest, "about:blank#userAgent=" + m_userAgent, 0, {}});
    });
}

std::unique_ptr<WebView> FakePlatform::createWebView(Rect frame) {
    auto view = std::make_unique<FakeWebView>(m_loop, frame, m_userAgent);
    std::erase_if(m_views, [](const Handle<WebView>& h) { return !h; });
    m_views.emplace_back(view.get());
    return view;
}

std::vector<FakeWebView*> FakePlatform::webViews() const {
    std::vector<FakeWebView*> out;
    for (const auto& h : m_views)
        if (auto* v = h.get()) out.push_back(static_cast<FakeWebView*>(v));
    return out;
}

}  // namespace engine::system
