// The tests' loopback server, spoken to over raw sockets: what it records of a request, and
// that a reply held back on one connection does not hold up the next.
#include "support/LoopbackHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/HangGuard.hpp"

namespace {

// A connection to the server on 127.0.0.1 (closed when it goes away).
class Client {
public:
    explicit Client(int port) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { ::close(m_fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool send(const std::string& bytes) {
        return m_connected &&
               ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Everything the server sends until it closes the connection.
    std::string replyUntilClosed() {
        std::string reply;
        char buffer[4096];
        for (test::HangGuard guard; !guard.expired();) {
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            reply.append(buffer, static_cast<std::size_t>(n));
        }
        return reply;
    }

private:
    int m_fd;
    bool m_connected = false;
};

TEST(LoopbackHttpServerTest, aRequestsBodyIsItsContentLengthAndNoMore) {
    test::LoopbackHttpServer server;
    server.route("/hit", test::Reply{.body = "ok"});
    // A client that sends its next request on the same connection before the reply.
    const std::string next = "GET /next HTTP/1.1\r\nHost: x\r\n\r\n";
    for (const std::string& body : {std::string("a=1&"), std::string()}) {
        server.clearRequests();
        Client client(server.port());
        ASSERT_TRUE(client.send("POST /hit HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\n\r\n" + body + next));
        EXPECT_NE(client.replyUntilClosed().find("\r\n\r\nok"), std::string::npos);
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].body, body);
    }
}

TEST(LoopbackHttpServerTest, aHeldReplyDoesNotHoldUpTheNextConnections) {
    test::LoopbackHttpServer server;
    server.route("/held", test::Reply{.body = "late", .delayMs = test::kHangMs});  // until the server goes
    server.route("/now", test::Reply{.body = "now"});
    Client held(server.port());
    ASSERT_TRUE(held.send("GET /held HTTP/1.1\r\nHost: x\r\n\r\n"));
    for (test::HangGuard guard; server.requests().empty() && !guard.expired();) ::usleep(1000);
    ASSERT_EQ(server.requests().size(), 1u);  // read, and now held
    // One after another, so that each finds the worker of the one before idle.
    for (int i = 0; i < 5; ++i) {
        Client client(server.port());
        ASSERT_TRUE(client.send("GET /now HTTP/1.1\r\nHost: x\r\n\r\n"));
        EXPECT_NE(client.replyUntilClosed().find("\r\n\r\nnow"), std::string::npos) << "connection " << i;
    }
    EXPECT_EQ(server.requests().size(), 6u);
}

}  // namespace
