// The game binary under the scripted driver sends its session hits to a local collector, with
// the install's UUID as client id.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.hpp"
#include "engine/system/FakePlatform.hpp"
#include "support/DriverRun.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/ScratchDir.hpp"

namespace {

using Fields = std::map<std::string, std::string>;

// Turns each %XX into one byte, for example %3A into 3 * 16 + 10 = 58, a colon. A percent sign
// without two characters after it is copied as it is, and so is a plus.
std::string percentDecoded(const std::string& text) {
    // Setting bit 0x20 folds upper case onto lower case, so 'A' and 'a' both give 10.
    const auto hex = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits a form body at the ampersands. Only values are decoded, a part without an equals sign is
// dropped, and of a repeated key the last value stays.
Fields fieldsOf(const std::string& body) {
    Fields fields;
    std::size_t at = 0;
    while (at < body.size()) {
        const std::size_t end = body.find('&', at);
        // For the last pair `end` is npos, and substr then cuts the huge length down to the rest
        // of the body.
        const std::string pair = body.substr(at, end - at);
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos) fields[pair.substr(0, eq)] = percentDecoded(pair.substr(eq + 1));
        at = end == std::string::npos ? body.size() : end + 1;
    }
    return fields;
}

// The session hits the collector received ("start" or "end" with their value), in order.
std::vector<Fields> sessionHits(const test::LoopbackHttpServer& server) {
    std::vector<Fields> hits;
    for (const auto& r : server.requests()) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target, "/collect");
        const Fields f = fieldsOf(r.body);
        // The count comes first because at() throws on a missing key; hits of other categories are
        // skipped.
        if (f.count("ec") && f.at("ec") == "Sessions") hits.push_back(f);
    }
    return hits;
}

std::string script(const test::LoopbackHttpServer& server, const std::string& device) {
    // The device lines must precede `start` and each end in a newline; an empty string keeps the
    // default device.
    return device +
           "set time 2024-05-01T09:30:00\n"
           "set setting googleAnalyticsID UA-12345-6\n"
           "set setting analyticsEndpoint http://127.0.0.1:" +
           std::to_string(server.port()) +
           "\n"
           "start\n"
           "settle 3000\n"
           "advance 4000\n"
           "system suspend\n"
           "settle 3000\n"
           "system resume\n"
           "settle 3000\n"
           "dump globals\n";
}

// GoogleTest builds a new fixture for each test, so server and folder start empty and the hit
// count below can be exact.
class AnalyticsRun : public testing::Test {
protected:
    // Runs the script, then checks the three session hits: start at 09, end, start again.
    std::vector<Fields> runSessions(const std::string& device) {
        const auto r = test::runScript(dir.path(), script(server, device));
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        const nlohmann::json globals = test::lastDump(r.out, "globals");
        uuid = globals.value("UUID", "");
        const auto stored = engine::storage::readJson(dir / "data/documents/data.json");
        EXPECT_TRUE(stored.has_value());
        if (stored) {
            EXPECT_EQ(stored->value("uuid", ""), uuid);
        }
        EXPECT_EQ(globals["ga"]["trackingID"], "UA-12345-6") << globals["ga"];

        const auto hits = sessionHits(server);
        // An ASSERT cannot be used in a function that returns a value, so the size is tested again
        // before the hits are indexed.
        EXPECT_EQ(hits.size(), 3u);
        for (const Fields& f : hits) {
            EXPECT_EQ(f.at("cid"), uuid);
            EXPECT_EQ(f.at("tid"), "UA-12345-6");
            EXPECT_EQ(f.at("aid"), "org.example.jigsaw");
            EXPECT_EQ(f.at("ea"), "Session control");
        }
        if (hits.size() == 3) {
            EXPECT_EQ(hits[0].at("el"), "start");
            // The start hit carries the hour of the scripted clock, 09:30, with its leading zero.
            EXPECT_EQ(hits[0].at("ev"), "09");
            EXPECT_EQ(hits[1].at("el"), "end");
            // The script advances 4000 ms between start and suspend, so the end value must be at
            // least 4.
            EXPECT_GE(std::stoi(hits[1].at("ev")), 4);
            EXPECT_EQ(hits[2].at("el"), "start");
        }
        return hits;
    }

    test::LoopbackHttpServer server;
    test::ScratchDir dir{"analytics"};
    // Empty until runSessions has read it from the globals dump.
    std::string uuid;
};

TEST_F(AnalyticsRun, sessionHitsReachTheCollectorWithTheInstallsUuid) {
    const auto hits = runSessions("");
    // The text form of a UUID: 32 hex digits and 4 hyphens. This also rules out that two empty
    // strings matched in runSessions.
    EXPECT_EQ(uuid.size(), 36u);
    for (const Fields& f : hits) EXPECT_EQ(f.count("ua"), 0u);
}

TEST_F(AnalyticsRun, onAnAppleModelTheHitsCarryTheWebViewsUserAgent) {
    const auto hits = runSessions("set model iPad7,3\nset platform ios\n");
    for (const Fields& f : hits) {
        // Stops the test here if the key is missing, before at() would throw.
        ASSERT_EQ(f.count("ua"), 1u);
        EXPECT_EQ(f.at("ua"), engine::system::FakePlatform::kUserAgent);
    }
}

}  // namespace
