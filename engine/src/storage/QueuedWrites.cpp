// writeFileQueued: one worker thread, started by the first queued write, writes the queue in
// order with writeFile's temporary file, flush and rename. The queue is never destroyed, so
// storage calls from other objects' destructors at exit still find it; at exit (atexit) the
// worker finishes every queued write and stops, and writes queued after that are made at once.

#include "QueuedWrites.hpp"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/storage/Files.hpp"

namespace engine::storage {

namespace {

namespace fs = std::filesystem;

class WriteQueue {
public:
    static WriteQueue& instance() {
        static WriteQueue* const queue = [] {
            auto* made = new WriteQueue;
            std::atexit([] { instance().stop(); });
            return made;
        }();
        return *queue;
    }

    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    void push(const fs::path& file, std::string contents) {
        const fs::path key = file.lexically_normal();
        std::unique_lock lock(m_mutex);
        if (m_stopping) {
            lock.unlock();
            writeAtOnce(key, contents);
            return;
        }
        for (Entry& waiting : m_waiting)
            if (waiting.file == key) {
                waiting.contents = std::move(contents);  // only the newest contents matter
                return;
            }
        m_waiting.push_back({key, std::move(contents)});
        if (!m_worker.joinable()) m_worker = std::thread([this] { run(); });
        m_wake.notify_all();
    }

    void waitFor(const fs::path& path) {
        std::unique_lock lock(m_mutex);
        if (!m_running && m_waiting.empty()) return;  // nearly always: nothing to wait for
        const fs::path key = path.lexically_normal();
        m_landed.wait(lock, [&] { return !involves(key); });
    }

    void waitForAll() {
        std::unique_lock lock(m_mutex);
        m_landed.wait(lock, [&] { return m_waiting.empty() && !m_running; });
    }

    std::vector<fs::path> takeFailed() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_failed, {});
    }

private:
    struct Entry {
        fs::path file;
        std::string contents;
    };

    WriteQueue() = default;

    // Lets the worker write what is queued, then ends it.
    void stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_worker.joinable()) m_worker.join();
    }

    void writeAtOnce(const fs::path& file, const std::string& contents) {
        if (detail::writeFileNow(file, contents)) return;
        std::lock_guard lock(m_mutex);
        m_failed.push_back(file);
    }

    bool involves(const fs::path& key) const {
        if (m_running && m_runningFile == key) return true;
        for (const Entry& waiting : m_waiting)
            if (waiting.file == key) return true;
        return false;
    }

    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || !m_waiting.empty(); });
            if (m_waiting.empty()) return;  // stopping, and nothing left to write
            Entry next = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_running = true;
            m_runningFile = next.file;
            lock.unlock();
            const bool written = detail::writeFileNow(next.file, next.contents);
            lock.lock();
            m_running = false;
            if (!written) m_failed.push_back(next.file);
            m_landed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;    // the worker: something to write, or stop
    std::condition_variable m_landed;  // waiters: a write finished
    std::deque<Entry> m_waiting;
    bool m_running = false;
    fs::path m_runningFile;
    std::vector<fs::path> m_failed;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace

void writeFileQueued(const fs::path& file, std::string contents) {
    WriteQueue::instance().push(file, std::move(contents));
}

void finishQueuedWrites() { WriteQueue::instance().waitForAll(); }

std::vector<fs::path> takeFailedQueuedWrites() { return WriteQueue::instance().takeFailed(); }

namespace detail {

void waitForQueuedWrite(const fs::path& path) { WriteQueue::instance().waitFor(path); }

void waitForAllQueuedWrites() { WriteQueue::instance().waitForAll(); }

}  // namespace detail

}  // namespace engine::storage
