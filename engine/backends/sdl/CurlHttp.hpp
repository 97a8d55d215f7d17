#pragma once
// The real HTTP client: libcurl's multi interface, pumped on the loop. No thread of ours: the
// loop calls pump() once per frame, and waitForActivity() lets a headless driver spend real
// time while requests are in flight. Events reach the listeners only from pump(), each through
// Loop::guard; requests that cannot start end on the next loop step through Loop::post.
//
// Install it with engine.setHttp(std::make_unique<engine::sdl::CurlHttp>(engine.loop())).
// The loop must outlive the client. Destroying the client cancels everything in flight
// (no events, temporary download files removed).

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Subscription.hpp"
#include "engine/net/HttpClient.hpp"

namespace engine {
class Loop;
}

namespace engine::sdl {

class CurlTransfer;

class CurlHttp final : public net::HttpClient {
public:
    explicit CurlHttp(Loop& loop);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    net::RequestHandle request(std::string url, net::RequestOptions options, net::Listener listener,
                               Lifetime::Watch owner = {}) override;
    std::size_t inFlight() const override { return m_transfers.size(); }
    void waitForActivity(double maxRealMs) override;
    void cancelAll() override;

    // Moves every transfer on as far as the network allows and delivers what became due:
    // progress first, then ended events, in the order the transfers were started. Does
    // nothing when called from inside a listener.
    void pump();

private:
    friend class CurlTransfer;
    using TransferPtr = std::shared_ptr<CurlTransfer>;
    struct Delivery {
        TransferPtr transfer;
        bool ended;
    };

    void cancelTransfer(std::uint64_t id);
    void cancelOrphans();
    void collectFinished();
    std::vector<Delivery> dueDeliveries() const;
    void deliver(const Delivery& delivery);
    void deliverEnd(const TransferPtr& transfer);

    Loop& m_loop;
    void* m_multi = nullptr;     // CURLM*, kept opaque so this header reaches no curl header
    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, TransferPtr> m_transfers;   // by id = order of start
    bool m_pumping = false;
    Subscription m_frame;
    Subscription m_activity;
};

}  // namespace engine::sdl
