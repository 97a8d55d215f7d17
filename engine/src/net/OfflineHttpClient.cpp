// The client of a device without network: every request fails with connectFailed on the next
// loop step, as a real client does when no route exists, so game code takes its offline path.

#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/core/Loop.hpp"
#include "engine/net/HttpClient.hpp"

namespace engine::net {

namespace {

class OfflineHttpClient final : public HttpClient {
public:
    OfflineHttpClient(Loop& loop, std::vector<RecordedRequest>* recorded) : m_loop(loop), m_recorded(recorded) {}

    RequestHandle request(std::string url, RequestOptions options, Listener listener, Lifetime::Watch owner) override {
        if (m_recorded) m_recorded->push_back({url, options});
        const auto id = m_nextId++;
        auto pending = std::make_shared<Pending>(*this, id);
        m_pending[id] = pending;
        m_loop.post([pending, url = std::move(url), listener = std::move(listener), owner] {
            if (!pending->active()) return;
            pending->cancel();
            if (!owner.alive() || !listener) return;
            HttpEvent event;
            event.url = url;
            event.error = NetError::connectFailed;
            event.errorMessage = "network unavailable";
            listener(event);
        });
        return RequestHandle(pending, id);
    }

    ~OfflineHttpClient() override { cancelAll(); }

    std::size_t inFlight() const override { return m_pending.size(); }
    // Nothing travels: the ends are posted on the loop and arrive with its next step.
    void waitForActivity(double) override {}
    void cancelAll() override {
        for (auto& [id, pending] : m_pending) pending->client = nullptr;
        m_pending.clear();
    }

private:
    struct Pending final : RequestHandle::Control {
        Pending(OfflineHttpClient& c, std::uint64_t n) : client(&c), id(n) {}
        // The client forgets a request by erasing it; clearing `client` first keeps a posted
        // delivery that outlives the client from touching it.
        void cancel() override {
            if (auto* c = std::exchange(client, nullptr)) c->m_pending.erase(id);
        }
        bool active() const override { return client != nullptr; }
        OfflineHttpClient* client;
        std::uint64_t id;
    };

    Loop& m_loop;
    std::vector<RecordedRequest>* m_recorded;
    std::uint64_t m_nextId = 1;
    std::unordered_map<std::uint64_t, std::shared_ptr<Pending>> m_pending;
};

}  // namespace

std::unique_ptr<HttpClient> makeOfflineHttpClient(Loop& loop, std::vector<RecordedRequest>* recorded) {
    return std::make_unique<OfflineHttpClient>(loop, recorded);
}

}  // namespace engine::net
