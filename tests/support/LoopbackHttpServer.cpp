#include "support/LoopbackHttpServer.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <stdexcept>

namespace test {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const char* reasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

int boundSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket() failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname() below reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind() on 127.0.0.1 failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Reads one request: the head up to the blank line, then Content-Length bytes of body.
std::optional<ReceivedRequest> readRequest(int connection) {
    std::string data;
    std::size_t headEnd = std::string::npos;
    char buffer[16 * 1024];
    while (headEnd == std::string::npos) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return std::nullopt;
        data.append(buffer, static_cast<std::size_t>(n));
        // Searched from the start again, so a blank line split between two reads is still found.
        headEnd = data.find("\r\n\r\n");
    }
    ReceivedRequest request;
    std::size_t lineStart = data.find("\r\n");
    const std::string requestLine = data.substr(0, lineStart);
    const auto firstBlank = requestLine.find(' ');
    const auto secondBlank = requestLine.find(' ', firstBlank + 1);
    request.method = requestLine.substr(0, firstBlank);
    // "GET /a?b HTTP/1.1" has blanks at 3 and 8, so the target is the 4 characters from 4.
    request.target = requestLine.substr(firstBlank + 1, secondBlank - firstBlank - 1);
    // lineStart is the line break before the header to read. The last header's own break is at
    // headEnd, which ends the loop.
    while (lineStart < headEnd) {
        const std::size_t next = data.find("\r\n", lineStart + 2);
        const std::string line = data.substr(lineStart + 2, next - lineStart - 2);
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            const auto valueStart = line.find_first_not_of(' ', colon + 1);
            request.headers.emplace_back(line.substr(0, colon),
                                         valueStart == std::string::npos ? "" : line.substr(valueStart));
        }
        lineStart = next;
    }
    const std::string lengthText = request.header("Content-Length");
    const std::size_t length = lengthText.empty() ? 0 : std::stoul(lengthText);
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < length) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return std::nullopt;
        request.body.append(buffer, static_cast<std::size_t>(n));
    }
    // What follows the body is the client's next request on this connection (which is closed
    // after the reply), not part of this one.
    request.body.resize(length);
    return request;
}

bool sendAll(int connection, std::string_view data) {
    while (!data.empty()) {
        // send() may take a part of the data, and MSG_NOSIGNAL turns a closed peer into an error
        // return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(connection, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string ReceivedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameIgnoringCase(key, name)) return value;
    return {};
}

LoopbackHttpServer::LoopbackHttpServer() {
    // The port is bound and listening before the thread starts, so a client may connect as soon as
    // the constructor returns.
    m_listener = boundSocket(m_port);
    if (::listen(m_listener, 64) != 0 || ::pipe2(m_wakePipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot start the loopback server");
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Set under the lock, so that a thread between testing m_stop and going to sleep cannot
        // miss the notification.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_stopping.notify_all();
    m_work.notify_all();
    [[maybe_unused]] const auto written = ::write(m_wakePipe[1], "x", 1);
    // The acceptor goes first: it is the thread that adds to m_workers, so the list no longer
    // changes while the workers are joined. Connections no worker took are closed after that.
    m_acceptor.join();
    for (auto& worker : m_workers) worker.join();
    for (const int connection : m_waiting) ::close(connection);
    ::close(m_listener);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
}

std::string LoopbackHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

void LoopbackHttpServer::route(const std::string& path, Reply reply) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(reply);
}

void LoopbackHttpServer::setHandler(Handler handler) {
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

std::vector<ReceivedRequest> LoopbackHttpServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

int LoopbackHttpServer::abandonedReplies() const {
    std::lock_guard lock(m_mutex);
    return m_abandoned;
}

int LoopbackHttpServer::refusedPort() {
    int port = 0;
    const int fd = boundSocket(port);  // bound but never listening: connections are refused
    ::close(fd);
    return port;
}

void LoopbackHttpServer::acceptLoop() {
    while (true) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Tested before the listener, so a stop wins over a client still waiting to be accepted.
        if (fds[1].revents) return;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(m_mutex);
        m_waiting.push_back(connection);
        // m_idle still counts workers that were notified but have not run yet, so it is held
        // against the whole queue: 1 idle and 2 waiting starts a thread, 2 idle and 2 waiting does
        // not.
        if (m_idle < m_waiting.size()) m_workers.emplace_back([this] { work(); });
        m_work.notify_one();
    }
}

void LoopbackHttpServer::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        ++m_idle;
        // The condition is tested before sleeping, so a new worker takes a connection queued
        // before it ran without needing a notification.
        m_work.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
        --m_idle;
        if (m_stop) return;
        const int connection = m_waiting.front();
        m_waiting.pop_front();
        // serve() locks m_mutex itself and may wait long on the client.
        lock.unlock();
        serve(connection);
        ::close(connection);
        lock.lock();
    }
}

void LoopbackHttpServer::serve(int connection) {
    const auto request = readRequest(connection);
    if (!request) return;
    {
        // Recorded before the reply goes out, so a client that has its answer finds the request in
        // requests().
        std::lock_guard lock(m_mutex);
        m_requests.push_back(*request);
    }
    if (!sendReply(connection, replyFor(*request))) {
        std::lock_guard lock(m_mutex);
        ++m_abandoned;
    }
}

Reply LoopbackHttpServer::replyFor(const ReceivedRequest& request) {
    // The handler is copied and called outside the lock, so it may call route() or requests()
    // itself; several workers may run it at once.
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        if (const auto it = m_routes.find(request.path()); it != m_routes.end()) return it->second;
        handler = m_handler;
    }
    if (handler) return handler(request);
    return Reply{404, {{"Content-Type", "text/plain"}}, "not found: " + request.path()};
}

bool LoopbackHttpServer::pause(int ms) {
    std::unique_lock lock(m_mutex);
    // True when the full time has passed, false when the server is stopping, which cuts the wait
    // short.
    return !m_stopping.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop; });
}

bool LoopbackHttpServer::sendReply(int connection, const Reply& reply) {
    if (reply.delayMs > 0 && !pause(reply.delayMs)) return false;
    if (reply.raw) return sendAll(connection, reply.body);
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    if (reply.sendContentLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!sendAll(connection, head)) return false;
    // Kept above 0, as the loop advances by it. A 10 byte body with pieceBytes 4 goes out as 4, 4
    // and 2, each after its own delay.
    const std::size_t piece = reply.pieceBytes ? reply.pieceBytes : std::max<std::size_t>(reply.body.size(), 1);
    for (std::size_t at = 0; at < reply.body.size(); at += piece) {
        if (reply.pieceDelayMs > 0 && !pause(reply.pieceDelayMs)) return false;
        if (!sendAll(connection, std::string_view(reply.body).substr(at, piece))) return false;
    }
    return true;
}

}  // namespace test
