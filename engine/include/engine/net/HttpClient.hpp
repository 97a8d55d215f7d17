#pragma once
// The network as the game sees it: HTTP requests and downloads whose events arrive on the loop.
//
// A client delivers every event from the loop's own thread, one at a time, through
// Loop::guard (a throwing listener is reported as an unhandled error; the other requests go on).
// The real client is pumped by the loop every frame; it keeps a loop activity registered while
// anything is in flight, and a headless driver, whose virtual clock could otherwise run far
// ahead of the network, asks inFlight() and lets real time pass with waitForActivity().
//
// The engine starts with an offline client (makeOfflineHttpClient) until the backend installs
// the real one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.hpp"
#include "engine/net/HttpRequest.hpp"

namespace engine {
class Loop;
}

namespace engine::net {

using Listener = std::function<void(const HttpEvent&)>;

// A request as its maker refers to it. Copyable; every copy controls the same request, and
// all of them do nothing once the request has ended.
class RequestHandle {
public:
    // What a client shares with the handles of one request.
    class Control {
    public:
        virtual ~Control() = default;
        virtual void cancel() = 0;
        virtual bool active() const = 0;
    };

    RequestHandle() = default;
    RequestHandle(std::weak_ptr<Control> control, std::uint64_t id) : m_control(std::move(control)), m_id(id) {}

    // Stops the request: from this call on none of its events is delivered, not even one that
    // is already due, and a download's temporary file is removed. Does nothing once it ended.
    void cancel();
    // True from request() until its ended event has been delivered, or until cancelled.
    bool active() const;
    // Number of the request within its client, from 1; 0 for an empty handle.
    std::uint64_t id() const { return m_id; }

private:
    std::weak_ptr<Control> m_control;
    std::uint64_t m_id = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a request. `listener` receives its events on the loop, never inside this call.
    // When `owner` dies the request is cancelled and its listener is not called again.
    virtual RequestHandle request(std::string url, RequestOptions options, Listener listener,
                                  Lifetime::Watch owner = {}) = 0;
    // Requests started and not yet ended or cancelled.
    virtual std::size_t inFlight() const = 0;
    // Blocks for at most `maxRealMs` real milliseconds, or until the network has something to
    // report, then delivers what the network brought. Returns at once when nothing is in
    // flight. Requests that could not start end on the loop's next step, not here.
    virtual void waitForActivity(double maxRealMs) = 0;
    // Cancels every request in flight (none of their events is delivered).
    virtual void cancelAll() = 0;
};

// What an offline client saw: one record per request() call, in order.
struct RecordedRequest {
    std::string url;
    RequestOptions options;
};

// A client for a device without network: it remembers every request and ends each with
// NetError::connectFailed on the next loop step. Tests read what was asked for through
// `recorded`, which must outlive the client when given.
std::unique_ptr<HttpClient> makeOfflineHttpClient(Loop& loop, std::vector<RecordedRequest>* recorded = nullptr);

}  // namespace engine::net
