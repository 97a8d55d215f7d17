#pragma once
// Everything a long play of the game asks the network for, served on loopback: the promotion
// document (the built-in one, pointed at this server), its images, the picture packs of the
// build and a quiet 204 for analytics and error reports. So a soak downloads real packs and
// never waits on a host it cannot reach.

#include <filesystem>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.hpp"

namespace test {

class SoakServer {
public:
    SoakServer();
    // The `setting` lines that point the game at this server.
    std::vector<std::string> settings() const;
    // Writes the promotion document into the caches folder, as a previous run would have left it.
    void writeCachedPromotion(const std::filesystem::path& caches) const;
    // Pack archives asked for so far.
    int packRequests() const;

private:
    LoopbackHttpServer m_server;
    std::string m_document;
};

}  // namespace test
