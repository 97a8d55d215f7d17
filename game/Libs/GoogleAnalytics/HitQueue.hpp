#pragma once
// The analytics client's two maps of hits that are not delivered yet, kept in memory only:
//   - pending: hits sent and not yet answered, with their send time;
//   - offline: hits waiting to be sent again, with their queue time and a retry count that
//     stays absent until the first failed resend.
// A hit is in at most one of them. Keys are payload ids ("pid1", "pid2", ...), ordered by
// their number, so the oldest hit comes first. Times are the loop clock's milliseconds.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Libs/GoogleAnalytics/Params.hpp"

namespace analytics {

struct PendingHit {
    double sendTime = 0;
    Params params;
};

struct OfflineHit {
    double queueTime = 0;
    Params params;
    std::optional<int> retryCount;   // absent until a resend failed
    std::optional<double> lastSent;  // when it was last sent from this map; absent: never
};

// Orders payload ids by length first, so "pid9" comes before "pid10".
struct PayloadOrder {
    bool operator()(const std::string& a, const std::string& b) const {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
};

class HitQueue {
public:
    // A failed resend is dropped when its retry count is already above this.
    static constexpr int kMaxRetryCount = 2;

    enum class Failure {
        movedOffline,  // it was only pending: now it waits in the offline map
        retryCounted,  // a failed resend; the count went up
        dropped,       // a failed resend with the count above kMaxRetryCount: gone
        unknown,       // in neither map (dropped before, or delivered by another request)
    };

    // A new hit, just sent.
    void addPending(const std::string& id, double sendTime, Params params);
    // A hit that waits before its first send (queue time `now`, no retry count). A hit already
    // in the offline map keeps its entry and only takes the new parameters.
    void park(const std::string& id, double now, Params params);
    // Records a send from the offline map: its parameters as sent, and the time.
    void markResent(const std::string& id, double now, Params params);

    // A reply with a network error, by the rules above.
    Failure recordFailure(const std::string& id);
    // Any reply without a network error: the hit leaves both maps. False when it was in neither.
    bool recordDelivery(const std::string& id);
    // Moves every pending hit sent more than `timeoutMs` before `now` to the offline map
    // (queue time = its send time, no retry count). Returns their ids, oldest first.
    std::vector<std::string> expirePending(double now, double timeoutMs);
    // The offline hit to send next: the one sent from the map longest ago, hits never resent
    // first, ties to the oldest id. Null when the map is empty.
    const std::string* nextOffline() const;

    bool isPending(const std::string& id) const { return m_pending.count(id) != 0; }
    bool isOffline(const std::string& id) const { return m_offline.count(id) != 0; }
    const PendingHit* pending(const std::string& id) const;
    const OfflineHit* offline(const std::string& id) const;
    std::size_t pendingCount() const { return m_pending.size(); }
    std::size_t offlineCount() const { return m_offline.size(); }

    // {"pending": [ids], "offline": [{"id", "retryCount"}]} for dumps.
    nlohmann::json describe() const;

private:
    std::map<std::string, PendingHit, PayloadOrder> m_pending;
    std::map<std::string, OfflineHit, PayloadOrder> m_offline;
};

const char* toString(HitQueue::Failure failure);

}  // namespace analytics
