#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: it listens on a free port, answers each
// connection on a thread of its own while it lasts (a thread that has served one waits for the
// next, so a server kept over many runs does not start one per request) with a reply chosen by
// route or handler, closes the connection after every reply, and records every request it read. Replies can be slowed down (a delay
// before anything is sent, or a body sent in timed pieces) to test progress, time-outs and
// cancels. Destroying the server interrupts every delay and joins its threads.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace test {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct ReceivedRequest {
    std::string method;
    std::string target;  // path and query as sent
    HeaderList headers;
    std::string body;
    // Path without the query.
    std::string path() const { return target.substr(0, target.find('?')); }
    // First header of that name, any case; empty when absent.
    std::string header(std::string_view name) const;
};

struct Reply {
    int status = 200;
    HeaderList headers;
    std::string body;
    int delayMs = 0;             // real time before the status line is sent
    std::size_t pieceBytes = 0;  // 0: the body in one go; else in pieces of this size ...
    int pieceDelayMs = 0;        // ... with this pause before each piece
    bool sendContentLength = true;
    bool raw = false;  // the body alone, no status line or headers: a server that speaks no HTTP
};

class LoopbackHttpServer {
public:
    using Handler = std::function<Reply(const ReceivedRequest&)>;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(std::string_view path) const;

    // A fixed reply for requests whose path (query ignored) is `path`.
    void route(const std::string& path, Reply reply);
    // Called, on a server thread, for requests that match no route. Default: 404.
    void setHandler(Handler handler);

    std::vector<ReceivedRequest> requests() const;
    // Forgets the requests received so far (a server kept over many runs).
    void clearRequests();
    // Connections whose reply was cut short because the client went away.
    int abandonedReplies() const;

    // A port on 127.0.0.1 where nothing listens (connections are refused).
    static int refusedPort();

private:
    void acceptLoop();
    void work();
    void serve(int connection);
    Reply replyFor(const ReceivedRequest& request);
    bool sendReply(int connection, const Reply& reply);
    bool pause(int ms);  // false when the server is stopping

    int m_listener = -1;
    int m_wakePipe[2] = {-1, -1};
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stop = false;
    std::map<std::string, Reply> m_routes;
    Handler m_handler;
    std::vector<ReceivedRequest> m_requests;
    int m_abandoned = 0;
    // Accepted connections wait here for a worker; a new worker starts when none is idle.
    std::condition_variable m_work;
    std::deque<int> m_waiting;
    std::size_t m_idle = 0;
    std::vector<std::thread> m_workers;
    std::thread m_acceptor;
};

}  // namespace test
