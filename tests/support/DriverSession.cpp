/*
 * Feeds the game one command at a time through its standard input and reads its standard output
 * back up to the dump asked for.
 */
#include "support/DriverSession.hpp"

#include <fstream>
#include <string>

namespace test {

DriverSession::DriverSession(const std::filesystem::path& dir, const std::vector<std::string>& setup,
                             LineObserver observer)
    : m_process(JIGSAW_GAME_BINARY, {"--headless", "--script", "-", "--data-dir", "data"}, dir),
      m_observer(std::move(observer)) {
    for (const std::string& line : setup) send(line);
    send("start");
}

void DriverSession::send(const std::string& line) { m_process.writeLine(line); }

nlohmann::json DriverSession::dump(const std::string& name, int timeoutMs) {
    send("dump " + name);
    // The closing blank keeps a dump of "menu" from matching a line for "menuScene".
    const std::string prefix = "@@" + name + " ";
    while (auto line = m_process.readLine(timeoutMs)) {
        if (line->rfind(prefix, 0) == 0) return nlohmann::json::parse(line->substr(prefix.size()));
        if (m_observer) m_observer(*line);
    }
    m_ended = true;
    return nullptr;
}

double DriverSession::residentMb(const std::string& key) const {
    std::ifstream status("/proc/" + std::to_string(m_process.pid()) + "/status");
    std::string word;
    // The file is read as words, such as "VmRSS: 204800 kB": the one after the key is in
    // kilobytes, here 200 MB.
    while (status >> word) {
        if (word != key) continue;
        std::string kilobytes;
        status >> kilobytes;
        // stod throws when what follows the key is not a number.
        try {
            return std::stod(kilobytes) / 1024;
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

}  // namespace test
