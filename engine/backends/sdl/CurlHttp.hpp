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

    // Lockstep for servers on this machine (a test's or the driver's): from the first call on,
    // a request to a loopback host reports nothing, neither progress nor its end, until a call
    // of this has run it to its end; everything it brought is then delivered by the next
    // pump(), as one step. Blocks for at most `maxRealMs` real milliseconds; a request still
    // unfinished then stays held for the next call. Called once before every frame, this makes
    // a local server's reply reach the game on the frame after its request, however loaded the
    // machine is. Delivers nothing itself.
    void finishLocal(double maxRealMs);
    // True when every request in flight goes to a loopback host.
    bool onlyLocalInFlight() const;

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
    bool held(const CurlTransfer& transfer) const;
    bool localUnfinished() const;

    Loop& m_loop;
    void* m_multi = nullptr;  // CURLM*, kept opaque so this header reaches no curl header
    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, TransferPtr> m_transfers;  // by id = order of start
    bool m_pumping = false;
    bool m_holdLocal = false;  // lockstep for loopback hosts, on from the first finishLocal
    Subscription m_frame;
    Subscription m_activity;
};

}  // namespace engine::sdl
