/*
 * Checks that the offline client ends a request with connectFailed and delivers that end through
 * the loop, not from within request(). Each test makes its requests and then lets
 * `loop.drainPosted()` run what was posted. Until then a request counts as in flight, and
 * cancelling it, ending the Lifetime it watches or destroying the client keeps its callback from
 * running.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.hpp"
#include "engine/net/HttpClient.hpp"

using namespace engine;

TEST(OfflineHttpClient, recordsRequestsAndFailsEachOnTheNextStep) {
    Loop loop;
    std::vector<net::RecordedRequest> recorded;
    auto http = net::makeOfflineHttpClient(loop, &recorded);
    std::vector<net::HttpEvent> events;
    net::RequestOptions post;
    post.method = net::Method::post;
    post.body = "v=1";
    auto handle =
        http->request("http://example.invalid/collect", post, [&](const net::HttpEvent& e) { events.push_back(e); });

    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].url, "http://example.invalid/collect");
    EXPECT_EQ(recorded[0].options.body, "v=1");
    // A callback run inside request() would reach the caller before it holds `handle`.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(handle.active());
    EXPECT_EQ(http->inFlight(), 1u);

    loop.drainPosted();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, net::Phase::ended);
    EXPECT_EQ(events[0].error, net::NetError::connectFailed);
    // No response arrived, so there is no status code to report.
    EXPECT_EQ(events[0].status, 0);
    EXPECT_FALSE(handle.active());
    EXPECT_EQ(http->inFlight(), 0u);
}

TEST(OfflineHttpClient, cancelledOrOrphanedOrOutlivedRequestsStaySilent) {
    Loop loop;
    int calls = 0;
    auto http = net::makeOfflineHttpClient(loop);
    auto cancelled = http->request("http://a/", {}, [&](const net::HttpEvent&) { ++calls; });
    cancelled.cancel();
    auto owner = std::make_unique<Lifetime>();
    http->request(
        "http://b/", {}, [&](const net::HttpEvent&) { ++calls; }, owner->watch());
    owner.reset();
    loop.drainPosted();
    EXPECT_EQ(calls, 0);

    http->request("http://c/", {}, [&](const net::HttpEvent&) { ++calls; });
    http.reset();  // the posted end must not reach a destroyed client
    loop.drainPosted();
    EXPECT_EQ(calls, 0);
}
