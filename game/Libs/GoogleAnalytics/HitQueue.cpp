/*
 * Tracks each hit between sending and delivery: a failed or timed-out request moves it from
 * pending to offline, and delivery or too many failed resends remove it. The queue sends nothing
 * and reads no clock, so the caller passes in the time and reports every send and reply. Each step
 * that adds an offline entry for a pending hit also erases the pending one, which keeps an id in
 * one map at most.
 */
#include "Libs/GoogleAnalytics/HitQueue.hpp"

#include <utility>

namespace analytics {

// Does not look in the offline map, so the caller checks isOffline first and uses markResent for a
// hit found there.
void HitQueue::addPending(const std::string& id, double sendTime, Params params) {
    m_pending[id] = PendingHit{sendTime, std::move(params)};
}

void HitQueue::park(const std::string& id, double now, Params params) {
    if (const auto it = m_offline.find(id); it != m_offline.end()) {
        it->second.params = std::move(params);
        return;
    }
    m_pending.erase(id);
    m_offline[id] = OfflineHit{now, std::move(params), std::nullopt, std::nullopt};
}

void HitQueue::markResent(const std::string& id, double now, Params params) {
    const auto it = m_offline.find(id);
    if (it == m_offline.end()) return;
    // The entry stays offline while the resend is under way; the new time puts it behind the other
    // waiting hits in nextOffline.
    it->second.params = std::move(params);
    it->second.lastSent = now;
}

HitQueue::Failure HitQueue::recordFailure(const std::string& id) {
    if (const auto it = m_offline.find(id); it != m_offline.end()) {
        // Failures of a sent hit run: pending to offline without a count, then 0 to 1, 1 to 2, 2
        // to 3; the next one finds 3 > 2 and drops it. A parked hit skips the first step.
        int& count = it->second.retryCount.emplace(it->second.retryCount.value_or(0));
        if (count > kMaxRetryCount) {
            m_offline.erase(it);
            return Failure::dropped;
        }
        ++count;
        return Failure::retryCounted;
    }
    const auto it = m_pending.find(id);
    if (it == m_pending.end()) return Failure::unknown;
    m_offline[id] = OfflineHit{it->second.sendTime, std::move(it->second.params), std::nullopt, std::nullopt};
    m_pending.erase(it);
    return Failure::movedOffline;
}

bool HitQueue::recordDelivery(const std::string& id) {
    // Both maps are tried because a timed-out hit is already offline when its first request is
    // answered late; erasing it there prevents another resend.
    const bool wasPending = m_pending.erase(id) != 0;
    const bool wasOffline = m_offline.erase(id) != 0;
    return wasPending || wasOffline;
}

std::vector<std::string> HitQueue::expirePending(double now, double timeoutMs) {
    std::vector<std::string> moved;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // With a timeout of 10000, a hit sent at 0 stays at 10000 and moves at 10001.
        if (now - it->second.sendTime <= timeoutMs) {
            ++it;
            continue;
        }
        moved.push_back(it->first);
        m_offline[it->first] =
            OfflineHit{it->second.sendTime, std::move(it->second.params), std::nullopt, std::nullopt};
        it = m_pending.erase(it);
    }
    return moved;
}

const std::string* HitQueue::nextOffline() const {
    const std::string* best = nullptr;
    const OfflineHit* bestHit = nullptr;
    // Last sends of 500, 300 and none, in id order, make each hit in turn the best, so the third
    // wins.
    for (const auto& [id, hit] : m_offline) {
        // Never resent beats any resend; among resent hits the earliest resend wins.
        const bool better = !bestHit || (bestHit->lastSent && (!hit.lastSent || *hit.lastSent < *bestHit->lastSent));
        if (better) {
            best = &id;
            bestHit = &hit;
        }
    }
    return best;
}

const PendingHit* HitQueue::pending(const std::string& id) const {
    const auto it = m_pending.find(id);
    return it == m_pending.end() ? nullptr : &it->second;
}

const OfflineHit* HitQueue::offline(const std::string& id) const {
    const auto it = m_offline.find(id);
    return it == m_offline.end() ? nullptr : &it->second;
}

nlohmann::json HitQueue::describe() const {
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& [id, hit] : m_pending) pending.push_back(id);
    nlohmann::json offline = nlohmann::json::array();
    // retryCount is null before the first failed resend, then 1 to 3.
    for (const auto& [id, hit] : m_offline)
        offline.push_back(
            {{"id", id}, {"retryCount", hit.retryCount ? nlohmann::json(*hit.retryCount) : nlohmann::json()}});
    return {{"pending", pending}, {"offline", offline}};
}

const char* toString(HitQueue::Failure failure) {
    switch (failure) {
        case HitQueue::Failure::movedOffline: return "moved to the offline hits";
        case HitQueue::Failure::retryCounted: return "resend failed";
        case HitQueue::Failure::dropped: return "dropped after its last resend";
        case HitQueue::Failure::unknown: return "no such hit";
    }
    return "?";
}

}  // namespace analytics
