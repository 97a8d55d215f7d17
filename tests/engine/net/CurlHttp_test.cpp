// The real client against a loopback server started by each test.
#include "sdl/CurlHttp.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Loop.hpp"
#include "support/ChildProcess.hpp"
#include "support/HangGuard.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/ScratchDir.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs the HTTP client against a real local server and checks three sides of each exchange where
// they matter: the events a caller receives, the requests the server saw and the files left on
// disk. `start` only begins a request; its events gather in `events` while `runUntil` alternates
// between the network and the loop. `ended` looks at the newest event alone, so tests that send
// one request after another clear `events` in between, or an old end would stop the next wait at
// once. Downloads go to a scratch folder, whose listing shows whether a temporary file was left
// behind.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the next line runs. An existing file is replaced.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Directory order is unspecified, so the names are sorted to make lists comparable. Hidden names
// are included, which lets a leftover temporary file show up.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CurlHttpTest : public testing::Test {
protected:
    // Runs frames while letting real time pass for the network, until `done` or a hang.
    bool runUntil(const std::function<bool()>& done) {
        // The guard lives as long as the loop, and `done` is tested before the first step, so a
        // condition that already holds costs no time. A hang returns false, which makes the
        // caller's ASSERT_TRUE fail instead of blocking the run.
        for (const test::HangGuard guard; !done();) {
            if (guard.expired()) return false;
            http.waitForActivity(10);
            // Each turn moves the loop by one frame, however long the wait before it really took,
            // so loop time and real time differ here.
            loop.advance(Loop::kFramePeriod);
        }
        return true;
    }

    // Starts a request whose events go to `events`; `ended` tells when its end arrived.
    net::RequestHandle start(const std::string& url, net::RequestOptions options = {}) {
        // The listener captures the fixture and copies every event. Dropping the returned handle
        // does not cancel the request; many tests ignore it and still get their end.
        return http.request(url, std::move(options), [this](const net::HttpEvent& e) { events.push_back(e); });
    }
    bool ended() const { return !events.empty() && events.back().phase == net::Phase::ended; }
    // Needs at least one event, as back() on an empty vector is undefined. Tests call it after a
    // wait for `ended`.
    const net::HttpEvent& last() const { return events.back(); }

    Loop loop;
    // Built from `loop` and declared after it, so it is also destroyed first, while the loop still
    // exists.
    sdl::CurlHttp http{loop};
    test::LoopbackHttpServer server;
    test::ScratchDir dir{"net"};
    std::vector<net::HttpEvent> events;
};

TEST_F(CurlHttpTest, getDeliversStatusBodyAndHeadersOnTheLoop) {
    server.route("/hello", {200, {{"X-Answer", "42"}}, "hi there"});
    net::RequestOptions options;
    options.headers = {{"X-Client", "jigsaw"}, {"Accept", "text/plain"}};
    const std::string url = server.url("/hello?x=1#payloadID7");
    auto handle = start(url, options);
    EXPECT_TRUE(events.empty());  // never inside the call
    EXPECT_TRUE(handle.active());
    ASSERT_TRUE(runUntil([&] { return ended(); }));

    EXPECT_FALSE(last().isError()) << last().errorMessage;
    EXPECT_EQ(last().status, 200);
    EXPECT_EQ(last().response, "hi there");
    EXPECT_EQ(last().url, url);  // as requested, fragment kept for matching replies
    // Asked for in lower case though the server sends "X-Answer": the lookup ignores case. It
    // yields a pointer, so null is ruled out before the next line dereferences it.
    ASSERT_NE(last().header("x-answer"), nullptr);
    EXPECT_EQ(*last().header("x-answer"), "42");
    EXPECT_EQ(events.size(), 1u);  // no progress events unless asked for
    EXPECT_FALSE(handle.active());
    EXPECT_EQ(http.inFlight(), 0u);

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/hello?x=1");  // the fragment is not sent
    EXPECT_EQ(seen[0].header("X-Client"), "jigsaw");
    EXPECT_EQ(seen[0].header("Accept"), "text/plain");
}

TEST_F(CurlHttpTest, anHttpErrorStatusIsAReplyNotANetworkError) {
    server.route("/gone", {404, {}, "no such page"});
    server.route("/broken", {500, {}, "oops"});
    // The last value turns Content-Length off. A 204 has no body by definition, so the client must
    // finish after the headers instead of waiting for more.
    server.route("/empty", {204, {}, "", 0, 0, 0, false});
    for (const auto& [path, status, body] : {std::tuple{"/gone", 404, "no such page"},
                                             std::tuple{"/broken", 500, "oops"}, std::tuple{"/empty", 204, ""}}) {
        events.clear();
        start(server.url(path));
        ASSERT_TRUE(runUntil([&] { return ended(); })) << path;
        EXPECT_FALSE(last().isError()) << path << ": " << last().errorMessage;
        EXPECT_EQ(last().status, status) << path;
        EXPECT_EQ(last().response, body) << path;
    }
}

TEST_F(CurlHttpTest, postSendsItsBodyAndHeadersAsGiven) {
    server.route("/collect", {200, {}, "ok"});
    const std::string form = "v=1&tid=UA-1&t=event&ec=Statistics";
    std::string large(3 * 1024 * 1024 + 17, 'x');
    // Marks every 997th byte with a letter that depends on its position: 'a' at 0, 'j' at 997 (997
    // % 26 = 9), 's' at 1994. A lost or swapped piece then changes the comparison, which a body of
    // plain 'x' would not show.
    for (std::size_t i = 0; i < large.size(); i += 997) large[i] = static_cast<char>('a' + i % 26);
    for (const std::string& body : {form, large}) {
        events.clear();
        net::RequestOptions options;
        options.method = net::Method::post;
        options.body = body;
        options.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        start(server.url("/collect#payloadID3"), options);
        ASSERT_TRUE(runUntil([&] { return ended(); }));
        EXPECT_EQ(last().status, 200) << last().errorMessage;
    }
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/collect");
    EXPECT_EQ(seen[0].body, form);
    EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[1].body.size(), large.size());
    // Compared inside EXPECT_TRUE so that a failure does not print two bodies of 3 MB.
    EXPECT_TRUE(seen[1].body == large);
}

TEST_F(CurlHttpTest, eachMethodIsSentWithItsBody) {
    server.route("/item", {200, {}, "reply"});
    const std::tuple<net::Method, std::string, std::string, std::string> cases[] = {
        {net::Method::put, "PUT", "new content", "reply"},
        {net::Method::del, "DELETE", "", "reply"},
        {net::Method::head, "HEAD", "", ""},
        {net::Method::get, "GET", "", "reply"},
    };
    for (const auto& [method, name, body, response] : cases) {
        events.clear();
        net::RequestOptions options;
        options.method = method;
        options.body = body;
        start(server.url("/item"), options);
        ASSERT_TRUE(runUntil([&] { return ended(); })) << name;
        EXPECT_EQ(last().status, 200) << name << ": " << last().errorMessage;
        // The route answers every method with "reply", but a HEAD reply carries no body, so an
        // empty response is expected there.
        EXPECT_EQ(last().response, response) << name;
        // The server's record grows over the loop; the last entry belongs to the method just sent.
        const auto seen = server.requests().back();
        EXPECT_EQ(seen.method, name);
        EXPECT_EQ(seen.body, body) << name;
    }
}

TEST_F(CurlHttpTest, aRefusedConnectionEndsWithANetworkErrorAndNoStatus) {
    start("http://127.0.0.1:" + std::to_string(test::LoopbackHttpServer::refusedPort()) + "/x");
    ASSERT_TRUE(runUntil([&] { return ended(); }));
    EXPECT_EQ(last().error, net::NetError::connectFailed);
    EXPECT_FALSE(last().errorMessage.empty());
    // Status 0 stands for no HTTP reply at all, which separates this case from an error status
    // such as 404.
    EXPECT_EQ(last().status, 0);
    EXPECT_EQ(last().response, "");
}

TEST_F(CurlHttpTest, aSlowReplyCancelledDeliversNothingMore) {
    server.route("/slow", {200, {}, "late", 10000});
    net::RequestOptions options;
    options.progress = true;
    auto handle = start(server.url("/slow"), options);
    EXPECT_TRUE(loop.busy());
    // Waits until the server has the request, so that the cancel meets one that is under way, its
    // reply held back for 10 seconds, and not one still connecting.
    ASSERT_TRUE(runUntil([&] { return !server.requests().empty(); }));
    handle.cancel();
    EXPECT_FALSE(handle.active());
    EXPECT_EQ(http.inFlight(), 0u);
    EXPECT_FALSE(loop.busy());
    handle.cancel();  // a second cancel is harmless
    loop.advance(1000);
    // Progress was asked for and may have arrived before the cancel, so `events` need not be
    // empty; only an end is ruled out.
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const auto& e) { return e.phase == net::Phase::ended; }));
}

TEST_F(CurlHttpTest, aTimeoutEndsTheRequestWithTimedOut) {
    server.route("/slow", {200, {}, "late", 10000});
    net::RequestOptions options;
    options.timeoutMs = 200;
    start(server.url("/slow"), options);
    ASSERT_TRUE(runUntil([&] { return ended(); }));
    EXPECT_EQ(last().error, net::NetError::timedOut);
}

TEST_F(CurlHttpTest, aReplyThatStallsEndsWithTimedOut) {
    // A byte every three seconds: the body never finishes, yet the request has no overall limit.
    server.route("/stalled", {200, {}, std::string(1000, 'x'), 0, 1, 3000});
    net::RequestOptions options;
    // The limit applies to the gap between bytes: 1000 ms is shorter than the 3000 ms between two
    // pieces, so the request ends although data keeps trickling in.
    options.stallTimeoutMs = 1000;
    start(server.url("/stalled"), options);
    ASSERT_TRUE(runUntil([&] { return ended(); }));
    EXPECT_EQ(last().error, net::NetError::timedOut);
}

TEST_F(CurlHttpTest, redirectsAreFollowedUnlessTurnedOff) {
    server.route("/old", {302, {{"Location", "/new"}}, "moved"});
    server.route("/new", {200, {}, "here"});
    start(server.url("/old"));
    ASSERT_TRUE(runUntil([&] { return ended(); }));
    EXPECT_EQ(last().status, 200);
    EXPECT_EQ(last().response, "here");

    events.clear();
    net::RequestOptions options;
    // The 302 is now the final reply and is delivered with its own body, "moved", not that of the
    // page it points to.
    options.followRedirects = false;
    start(server.url("/old"), options);
    ASSERT_TRUE(runUntil([&] { return ended(); }));
    EXPECT_EQ(last().status, 302);
    EXPECT_EQ(last().response, "moved");
}

TEST_F(CurlHttpTest, aLargeDownloadReportsProgressAndAppearsWholeUnderItsName) {
    std::string body(6 * 1024 * 1024, '\0');
    // A pattern that depends on the position: i = 1 gives 131 >> 7 = 1, i = 100 gives 13100 >> 7 =
    // 102. 128 bytes further on, the value is 131 higher modulo 256, so neighbouring blocks differ
    // and a misplaced one is noticed.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 131) >> 7);
    // Sent in 256 KiB pieces with 5 ms between them: 24 pieces for 6 MiB, which leaves time to see
    // the temporary file and several progress events.
    server.route("/pack.zip", {200, {}, body, 0, 256 * 1024, 5});
    net::RequestOptions options;
    // `progress` is not set here, yet progress events are expected below: a download reports them
    // by itself.
    options.download = net::DownloadTarget{dir.path(), "pack.zip"};
    start(server.url("/pack.zip"), options);
    bool partSeenWhileRunning = false;
    ASSERT_TRUE(runUntil([&] {
        // Runs before each step of the wait. Something in the folder while the final name is
        // absent can only be the temporary file.
        if (!fs::exists(dir / "pack.zip") && !fs::is_empty(dir.path())) partSeenWhileRunning = true;
        return ended();
    }));

    ASSERT_FALSE(last().isError()) << last().errorMessage;
    EXPECT_EQ(last().status, 200);
    EXPECT_EQ(last().file, dir / "pack.zip");
    EXPECT_EQ(last().bytesTransferred, static_cast<std::int64_t>(body.size()));
    EXPECT_TRUE(readFile(dir / "pack.zip") == body);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"pack.zip"});
    EXPECT_TRUE(partSeenWhileRunning);  // written under a temporary name meanwhile

    // Everything but the last event, which is the end. The assertion before this has made sure
    // that `events` is not empty.
    std::vector<net::HttpEvent> progress(events.begin(), events.end() - 1);
    ASSERT_GE(progress.size(), 3u);
    std::int64_t previous = 0;
    for (const auto& e : progress) {
        EXPECT_EQ(e.phase, net::Phase::progress);
        // Equal counts are allowed, as two reports may come without new bytes between them; the
        // count must only never fall.
        EXPECT_GE(e.bytesTransferred, previous);
        previous = e.bytesTransferred;
        // The total is checked only once bytes have arrived; an earlier report is not required to
        // know it.
        if (e.bytesTransferred > 0) {
            EXPECT_EQ(e.bytesEstimated, static_cast<std::int64_t>(body.size()));
        }
    }
    EXPECT_EQ(progress.back().bytesTransferred, static_cast<std::int64_t>(body.size()));
}

// Links planted under every name the temporary could have had in the numbered scheme, and one
// under the final name: the body never goes through a link, the files they point at stay as
// they were, and the download lands under its own name. A long name still fits.
TEST_F(CurlHttpTest, aDownloadNeverWritesThroughALinkPlantedInItsFolder) {
    const fs::path outside = dir.path() / "outside";
    const fs::path folder = dir.path() / "caches";
    fs::create_directories(outside);
    fs::create_directories(folder);
    std::ofstream(outside / "victim.txt") << "precious";
    for (int n = 1; n <= 3000; ++n)
        fs::create_symlink(outside / "victim.txt", folder / (".promoConfig.json.part" + std::to_string(n)));
    fs::create_symlink(outside / "victim.txt", folder / "promoConfig.json");
    // File systems commonly allow 255 bytes for a name. This one fits, but a temporary called "."
    // + name + ".part1" would need 1 + 250 + 6 = 257, so the temporary name cannot simply extend
    // the final one.
    const std::string longName(250, 'p');
    server.route("/doc", {200, {}, "{\"served\": true}"});
    for (const std::string& name : {std::string("promoConfig.json"), longName}) {
        SCOPED_TRACE(name.size());
        events.clear();
        net::RequestOptions options;
        options.download = net::DownloadTarget{folder, name};
        start(server.url("/doc"), options);
        ASSERT_TRUE(runUntil([&] { return ended(); }));
        ASSERT_FALSE(last().isError()) << last().errorMessage;
        // The planted link itself must be replaced by a regular file. Writing through it would
        // give the same text when read back, so the content check alone is not enough.
        EXPECT_FALSE(fs::is_symlink(folder / name));
        EXPECT_EQ(readFile(folder / name), "{\"served\": true}");
    }
    EXPECT_EQ(readFile(outside / "victim.txt"), "precious");
    // Also rules out a new file created beside the victim.
    EXPECT_EQ(namesIn(outside), std::vector<std::string>{"victim.txt"});
}

// An HTTPS server whose certificate no authority signed (made here, for 127.0.0.1) is refused:
// the certificate is checked, and nothing of the reply is taken.
TEST_F(CurlHttpTest, anHttpsServerWithACertificateNobodySignedIsRefused) {
    const test::ProcessResult made = test::ChildProcess::run(
        "/bin/sh",
        {"-c", "exec openssl \"$@\"", "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "key.pem",
         "-out", "cert.pem", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
        dir.path());
    ASSERT_EQ(made.exitStatus, 0) << made.err;
    // One connection at most, then it stops by itself (or after 20 s without one).
    const std::string server = R"(
import socket, ssl
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain("cert.pem", "key.pem")
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(1)
listener.settimeout(20)
print(listener.getsockname()[1], flush=True)
try:
    connection, _ = listener.accept()
    secure = context.wrap_socket(connection, server_side=True)
    secure.recv(4096)
    secure.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\ntaken!")
    secure.close()
except Exception:
    pass
)";
    std::ofstream(dir / "tls_server.py") << server;
    test::ChildProcess tls("/bin/sh", {"-c", "exec python3 tls_server.py"}, dir.path());
    // Reading the port is also the synchronisation: the line appears once the socket is listening,
    // so the request cannot come too early.
    const std::optional<std::string> port = tls.readLine(test::kHangMs);
    ASSERT_TRUE(port) << tls.takeErrorOutput();
    start("https://127.0.0.1:" + *port + "/doc");
    ASSERT_TRUE(runUntil([&] { return ended(); }));
    EXPECT_EQ(last().error, net::NetError::transferFailed);
    EXPECT_NE(last().errorMessage.find("certificate"), std::string::npos) << last().errorMessage;
    // The server would answer "taken!" after a completed handshake; an empty response shows that
    // none of it came through.
    EXPECT_TRUE(last().response.empty());
    tls.finish(test::kHangMs);
}

TEST_F(CurlHttpTest, aFailedOrCancelledDownloadLeavesThePreviousFileAndNoTemporaryOne) {
    writeFile(dir / "promoConfig.json", "previous");
    net::RequestOptions options;
    options.download = net::DownloadTarget{dir.path(), "promoConfig.json"};
    start("http://127.0.0.1:" + std::to_string(test::LoopbackHttpServer::refusedPort()) + "/promo", options);
    ASSERT_TRUE(runUntil([&] { return ended(); }));
    EXPECT_EQ(last().error, net::NetError::connectFailed);
    EXPECT_TRUE(last().file.empty());

    // 1 MiB in 64 KiB pieces, 20 ms apart, is 16 pieces over roughly 300 ms, long enough to cancel
    // in the middle.
    server.route("/promo", {200, {}, std::string(1024 * 1024, 'n'), 0, 64 * 1024, 20});
    events.clear();
    auto handle = start(server.url("/promo"), options);
    // Waits for the first bytes, so that the cancel happens with a transfer under way.
    ASSERT_TRUE(runUntil([&] { return !events.empty() && events.back().bytesTransferred > 0; }));
    EXPECT_EQ(events.back().phase, net::Phase::progress);
    handle.cancel();
    // Checked with no loop step after the cancel: the temporary file must be gone when cancel()
    // returns.
    EXPECT_EQ(readFile(dir / "promoConfig.json"), "previous");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"promoConfig.json"});
}

TEST_F(CurlHttpTest, anErrorPageDownloadedReplacesTheFileAndReportsItsStatus) {
    writeFile(dir / "icon.png", "old icon");
    net::RequestOptions options;
    options.download = net::DownloadTarget{dir.path(), "icon.png"};
    start(server.url("/icons/icon.png"), options);  // no route: the server answers 404
    ASSERT_TRUE(runUntil([&] { return ended(); }));
    EXPECT_FALSE(last().isError());
    EXPECT_EQ(last().status, 404);
    // An error status counts as a reply, so its body is stored like any other and the old icon is
    // lost. A caller has to look at `status` before using the file.
    EXPECT_EQ(readFile(dir / "icon.png"), "not found: /icons/icon.png");
}

TEST_F(CurlHttpTest, requestsThatCannotStartEndOnTheNextStepWithTheReason) {
    struct Case {
        std::string url;
        std::optional<net::DownloadTarget> download;
        net::NetError error;
    };
    const Case cases[] = {
        {"", std::nullopt, net::NetError::invalidRequest},
        {"ftp://127.0.0.1/file", std::nullopt, net::NetError::invalidRequest},
        {server.url("/x"), net::DownloadTarget{dir.path(), "../escape.zip"}, net::NetError::invalidRequest},
        {server.url("/x"), net::DownloadTarget{dir.path(), ""}, net::NetError::invalidRequest},
        {server.url("/x"), net::DownloadTarget{dir / "missing", "a.zip"}, net::NetError::fileError},
    };
    for (const Case& c : cases) {
        events.clear();
        net::RequestOptions options;
        options.download = c.download;
        start(c.url, options);
        // Even a request refused at once must not call its listener from inside `request`; the end
        // comes with a later step, and exactly once.
        EXPECT_TRUE(events.empty()) << c.url;
        ASSERT_TRUE(runUntil([&] { return ended(); })) << c.url;
        EXPECT_EQ(events.size(), 1u) << c.url;
        EXPECT_EQ(last().error, c.error) << c.url << ": " << last().errorMessage;
    }
    // "../escape.zip" would have landed in the parent of the scratch folder, so that place is
    // checked as well.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.zip"));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(CurlHttpTest, theDeathOfItsOwnerCancelsARequest) {
    server.route("/slow", {200, {}, "late", 300});
    auto owner = std::make_unique<Lifetime>();
    int calls = 0;
    auto handle = http.request(
        server.url("/slow"), {}, [&](const net::HttpEvent&) { ++calls; }, owner->watch());
    // The request was tied to this object through `watch()`. After its death one loop step is
    // enough for the handle to be inactive, well before the reply due after 300 ms.
    owner.reset();
    loop.advance(Loop::kFramePeriod);
    EXPECT_FALSE(handle.active());
    EXPECT_EQ(http.inFlight(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(CurlHttpTest, aThrowingListenerIsReportedAndTheOtherRequestsGoOn) {
    server.route("/a", {200, {}, "a"});
    std::vector<std::string> errors;
    loop.setUnhandledErrorHandler([&](const UnhandledError& e) { errors.push_back(e.message); });
    // The exception must not travel up through `runUntil`; it ends in the loop's error handler,
    // which notes its message.
    http.request(server.url("/a"), {}, [](const net::HttpEvent&) { throw std::runtime_error("listener failed"); });
    start(server.url("/a"));
    // Both replies, in whichever order the server sends them.
    ASSERT_TRUE(runUntil([&] { return ended() && http.inFlight() == 0; }));
    EXPECT_EQ(last().response, "a");
    EXPECT_EQ(errors, std::vector<std::string>{"listener failed"});
}

TEST_F(CurlHttpTest, listenersMayCancelOthersAndStartNewRequests) {
    server.route("/a", {200, {}, "a"});
    server.route("/b", {200, {}, "b"});
    server.route("/slow", {200, {}, "slow", 10000});
    net::RequestHandle other;
    std::vector<std::string> order;
    // Captures `other` by reference before it is assigned. That works because no listener runs
    // inside `request`, so the handle is filled in by the time this one cancels it.
    http.request(server.url("/a"), {}, [&](const net::HttpEvent& e) {
        order.push_back(e.response);
        other.cancel();
        http.request(server.url("/b"), {}, [&](const net::HttpEvent& next) { order.push_back(next.response); });
    });
    other = start(server.url("/slow"));
    ASSERT_TRUE(runUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    // The slow request was made with `start`, so any event from it would show here.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(CurlHttpTest, destroyingTheClientCancelsItsDownloads) {
    server.route("/big", {200, {}, std::string(1024 * 1024, 'b'), 0, 16 * 1024, 20});
    int calls = 0;
    {
        sdl::CurlHttp scoped(loop);
        net::RequestOptions options;
        options.download = net::DownloadTarget{dir.path(), "big.bin"};
        // The comparison adds 1 for an end and 0 for progress, so progress events before the
        // destruction do not count.
        scoped.request(server.url("/big"), options,
                       [&](const net::HttpEvent& e) { calls += e.phase == net::Phase::ended; });
        // `runUntil` drives the fixture's client, not this one, so the wait is written out. It
        // ends once the server has the request, and the closing brace then destroys the client
        // with the download unfinished.
        for (const test::HangGuard guard; server.requests().empty() && !guard.expired();) scoped.waitForActivity(10);
    }
    // Anything the client had left on the loop would run in this step, after its destruction.
    loop.advance(100);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_EQ(calls, 0);
}

}  // namespace

// A reply body beyond the request's cap ends the request as tooLarge, whether the server
// announces its length or just keeps sending; a download then leaves the previous file alone
// and no temporary file behind. Within the cap (or with no cap) the body arrives whole.
TEST_F(CurlHttpTest, aBodyOverItsCapEndsAsTooLarge) {
    const std::string big(3 * 1024 * 1024, 'x');
    server.route("/announced", {200, {}, big});
    server.route("/unannounced", {200, {}, big, 0, 64 * 1024, 0, /*sendContentLength=*/false});
    server.route("/small", {200, {}, "fits"});
    writeFile(dir / "doc.json", "previous");
    struct Case {
        const char* path;
        std::int64_t cap;
        bool download;
        bool tooLarge;
    };
    // The cap is inclusive: "fits" has 4 bytes and passes with a cap of 4. Zero means no cap, so
    // the whole 3 MiB arrive. With 1 MiB the same body fails, both with a length known in advance
    // and with one that only shows while reading.
    const Case cases[] = {
        {"/announced", 1024 * 1024, false, true},
        {"/unannounced", 1024 * 1024, false, true},
        {"/announced", 1024 * 1024, true, true},
        {"/unannounced", 1024 * 1024, true, true},
        {"/small", 4, false, false},
        {"/announced", 0, false, false},
        {"/unannounced", 4 * 1024 * 1024, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap) + (c.download ? " download" : ""));
        events.clear();
        net::RequestOptions options;
        options.maxBodyBytes = c.cap;
        if (c.download) options.download = net::DownloadTarget{dir.path(), "doc.json"};
        start(server.url(c.path), options);
        ASSERT_TRUE(runUntil([&] { return ended(); }));
        if (c.tooLarge) {
            EXPECT_EQ(last().error, net::NetError::tooLarge) << last().errorMessage;
            EXPECT_TRUE(last().response.empty());
            // The count stays within the cap even when the server sends more, so the excess is not
            // reported as received.
            EXPECT_LE(last().bytesTransferred, c.cap);
            // Holds for the cases without a download too, because no case here replaces the file
            // written before the loop.
            EXPECT_EQ(readFile(dir / "doc.json"), "previous");
            EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"doc.json"});
        } else {
            EXPECT_FALSE(last().isError()) << last().errorMessage;
            EXPECT_EQ(last().response.size(), std::string(c.path) == "/small" ? 4u : big.size());
        }
    }
    EXPECT_EQ(net::RequestOptions{}.maxBodyBytes, net::kDefaultMaxBodyBytes);
    EXPECT_STREQ(net::toString(net::NetError::tooLarge), "reply too large");
}
