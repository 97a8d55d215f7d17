/*
 * Runs HTTP requests on one curl multi handle, driven from the loop's frames without a thread of
 * its own. request() puts a transfer in m_transfers and in the multi handle; pump() lets curl
 * work, marks finished transfers and then calls the listeners. Membership in m_transfers means the
 * request has been neither ended nor cancelled, and it also keeps the loop's activity check true.
 * Listeners may start or cancel requests, so deliveries are gathered before the first one is made.
 * m_pumping keeps a listener from entering the pump again.
 */
#include "CurlHttp.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "CurlTransfer.hpp"
#include "engine/core/Loop.hpp"

namespace engine::sdl {

namespace {

CURLM* multiOf(void* multi) { return static_cast<CURLM*>(multi); }

void initCurlOnce() {
    static std::once_flag once;
    // curl's global setup is per process, so several CurlHttp objects share one call.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Sets the flag for the lifetime of a scope, so that a listener cannot re-enter the pump.
class PumpGuard {
public:
    explicit PumpGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    // Also runs when a listener throws; otherwise the flag would stay set and every later pump()
    // would return at once.
    ~PumpGuard() { m_flag = false; }
    PumpGuard(const PumpGuard&) = delete;
    PumpGuard& operator=(const PumpGuard&) = delete;

private:
    bool& m_flag;
};

}  // namespace

CurlHttp::CurlHttp(Loop& loop) : m_loop(loop) {
    initCurlOnce();
    m_multi = curl_multi_init();
    m_frame = m_loop.onFrame([this](double) { pump(); });
    m_activity = m_loop.addActivity([this] { return !m_transfers.empty(); });
}

CurlHttp::~CurlHttp() {
    // The easy handles have to leave the multi handle before it is cleaned up.
    cancelAll();
    curl_multi_cleanup(multiOf(m_multi));
}

net::RequestHandle CurlHttp::request(std::string url, net::RequestOptions options, net::Listener listener,
                                     Lifetime::Watch owner) {
    const std::uint64_t id = m_nextId++;
    auto transfer =
        std::make_shared<CurlTransfer>(*this, id, std::move(url), std::move(options), std::move(listener), owner);
    m_transfers.emplace(id, transfer);
    if (transfer->prepare() && curl_multi_add_handle(multiOf(m_multi), transfer->easy()) == CURLM_OK) {
        transfer->setInMulti(true);
    } else {
        // Ends on the next loop step, never inside this call.
        std::weak_ptr<CurlTransfer> weak = transfer;
        // An outcome that prepare() has already recorded is kept; the general code is for a
        // transfer that has none.
        if (!transfer->done()) transfer->markDone(CURLE_FAILED_INIT);
        transfer->setEndsByPost();
        m_loop.post([this, weak] {
            // The request may be cancelled before the posted step runs. The weak pointer does not
            // keep it alive, and the active() check stops a cancelled one from being reported.
            if (auto t = weak.lock(); t && t->active()) deliverEnd(t);
        });
    }
    return net::RequestHandle(transfer, id);
}

void CurlHttp::cancelTransfer(std::uint64_t id) {
    const auto it = m_transfers.find(id);
    if (it == m_transfers.end()) return;
    // This copy keeps the transfer alive after the erase, since the steps below still use it and
    // its easy handle.
    TransferPtr transfer = it->second;
    m_transfers.erase(it);
    transfer->detach();
    if (transfer->inMulti()) {
        curl_multi_remove_handle(multiOf(m_multi), transfer->easy());
        transfer->setInMulti(false);
    }
    transfer->discard();
}

void CurlHttp::cancelAll() {
    while (!m_transfers.empty()) cancelTransfer(m_transfers.begin()->first);
}

void CurlHttp::cancelOrphans() {
    // Ids are collected first, because cancelTransfer erases from the map this loop walks.
    std::vector<std::uint64_t> orphans;
    for (const auto& [id, transfer] : m_transfers)
        if (!transfer->ownerAlive()) orphans.push_back(id);
    for (const auto id : orphans) cancelTransfer(id);
}

void CurlHttp::waitForActivity(double maxRealMs) {
    if (m_transfers.empty() || m_pumping) return;
    // A transfer that is done already has its end due now; there is nothing to wait for.
    const bool somethingDue = std::any_of(m_transfers.begin(), m_transfers.end(), [this](const auto& entry) {
        return entry.second->done() && !held(*entry.second);
    });
    if (!somethingDue) {
        // Rounded up, so that a wait for a fraction of a millisecond does not spin.
        const int ms = static_cast<int>(std::ceil(std::clamp(maxRealMs, 0.0, 60000.0)));
        curl_multi_poll(multiOf(m_multi), nullptr, 0, ms, nullptr);
    }
    pump();
}

// While local transfers are being held, a finished one waits here until finishLocal releases it.
// Others are never held.
bool CurlHttp::held(const CurlTransfer& transfer) const {
    return m_holdLocal && transfer.local() && !transfer.released();
}

bool CurlHttp::localUnfinished() const {
    return std::any_of(m_transfers.begin(), m_transfers.end(), [](const auto& entry) {
        return entry.second->local() && entry.second->inMulti() && !entry.second->done();
    });
}

bool CurlHttp::onlyLocalInFlight() const {
    // Also true when there are no transfers at all.
    return std::all_of(m_transfers.begin(), m_transfers.end(), [](const auto& entry) { return entry.second->local(); });
}

void CurlHttp::finishLocal(double maxRealMs) {
    // Set before the early return, so holding takes effect even when a listener makes this call
    // during a pump.
    m_holdLocal = true;
    if (m_pumping) return;
    using namespace std::chrono;
    const auto deadline =
        steady_clock::now() + duration_cast<steady_clock::duration>(duration<double, std::milli>(maxRealMs));
    // Curl gets at least one round, even with a limit of 0. Waits are cut into slices of at most
    // 100 ms, so 250 ms left means several polls, each followed by a new look at the transfers.
    while (true) {
        int running = 0;
        curl_multi_perform(multiOf(m_multi), &running);
        collectFinished();
        if (!localUnfinished()) break;
        const double left = duration<double, std::milli>(deadline - steady_clock::now()).count();
        if (left <= 0) break;
        curl_multi_poll(multiOf(m_multi), nullptr, 0, static_cast<int>(std::ceil(std::min(left, 100.0))), nullptr);
    }
    // Releasing calls no listener; the ends are delivered by a later pump(). Transfers that missed
    // the deadline stay held until another call finds them done.
    for (const auto& [id, transfer] : m_transfers)
        if (transfer->local() && transfer->done()) transfer->release();
}

void CurlHttp::pump() {
    if (m_pumping || m_transfers.empty()) return;
    PumpGuard guard(m_pumping);
    // Comes first, so requests whose owner is gone get no event from this round.
    cancelOrphans();
    int running = 0;
    curl_multi_perform(multiOf(m_multi), &running);
    collectFinished();
    for (const Delivery& delivery : dueDeliveries()) deliver(delivery);
}

void CurlHttp::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CurlTransfer* transfer = nullptr;
        // The transfer is found through the private pointer on its easy handle, so no search by id
        // is needed.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode result = message->data.result;  // read before the handle is removed
        curl_multi_remove_handle(multiOf(m_multi), message->easy_handle);
        if (!transfer) continue;
        transfer->setInMulti(false);
        transfer->markDone(result);
    }
}

std::vector<CurlHttp::Delivery> CurlHttp::dueDeliveries() const {
    // The list holds shared pointers, so a transfer survives being cancelled by an earlier
    // listener in the round.
    std::vector<Delivery> due;
    for (const auto& [id, transfer] : m_transfers) {
        // A request that could not start ends through its posted step, not here.
        if (transfer->endsByPost()) continue;
        if (held(*transfer)) continue;
        // Progress is queued before the end, so a request with both due reports its last progress
        // first.
        if (transfer->progressDue()) due.push_back({transfer, false});
        if (transfer->done()) due.push_back({transfer, true});
    }
    return due;
}

void CurlHttp::deliver(const Delivery& delivery) {
    // An earlier listener of this round may have cancelled this request.
    if (!delivery.transfer->active()) return;
    if (delivery.ended) {
        deliverEnd(delivery.transfer);
    } else {
        delivery.transfer->notify(delivery.transfer->takeProgress());
    }
}

void CurlHttp::deliverEnd(const TransferPtr& transfer) {
    // Removed before the listener is called, so from inside it the request is already over and a
    // new one can be started. The caller's shared pointer keeps the transfer alive until notify
    // returns.
    m_transfers.erase(transfer->id());
    transfer->detach();
    const net::HttpEvent event = transfer->finish();
    transfer->notify(event);
}

}  // namespace engine::sdl
