#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace kv::platform {

// Decodes compressed-texture files to RGBA on a thread of its own, in the order they were handed in, for uploads
// on a later turn: a frame that uploads an atlas then only copies its pixels. It touches no GPU state.
//
// An entry is found by the very bytes it was started for (the same buffer, alive, at the same offset). Uploads
// take their entries in the order they were started, so one taken drops those before it, whose uploads were
// dropped before their turn; nor does an entry keep its bytes alive once decoded, and it goes with them.
// What waits decoded is bounded: past `aheadBytes` of pixels not yet taken the worker waits for a turn, so a
// burst of posted atlases does not sit decoded all at once (a file may overshoot the bound by its own size).
class BlockDecodeWorker {
public:
    struct Decoded {
        // Every level of the file, largest first, straight-alpha RGBA; empty when the file could not be read.
        std::vector<std::vector<std::uint8_t>> levels;
    };

    static constexpr std::size_t kAheadBytes = 8u << 20;

    explicit BlockDecodeWorker(std::size_t aheadBytes = kAheadBytes)
        : m_aheadLimit(aheadBytes)
    {
    }
    // Waits for the file being decoded, if any; the rest is not decoded.
    ~BlockDecodeWorker();
    BlockDecodeWorker(const BlockDecodeWorker&) = delete;
    BlockDecodeWorker& operator=(const BlockDecodeWorker&) = delete;

    void start(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::size_t offset);
    // What an earlier start() for these bytes decoded, waiting for it if need be; null when none was started.
    // Entries started before it are dropped.
    std::shared_ptr<const Decoded> take(std::span<const std::uint8_t> bytes, std::size_t offset);
    // Until every file started is decoded, or the decoded ones fill the room.
    void waitIdle();
    // Entries started and not yet taken or let go, for tests.
    std::size_t entries();
    // Files decoded so far.
    std::int64_t decoded();
    // Pixels decoded and not yet taken or let go, bytes.
    std::size_t aheadBytes();

private:
    struct Entry {
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        std::size_t offset = 0;
        // Held while the file waits or is decoded; only watched after.
        std::shared_ptr<const std::vector<std::uint8_t>> held;
        std::weak_ptr<const std::vector<std::uint8_t>> watched;
        std::shared_ptr<Decoded> result;
        std::size_t resultBytes = 0;
        bool done = false;
        // In m_entries: only then do its decoded pixels count against the room.
        bool listed = true;
    };

    void run();
    // Drops the decoded entries whose bytes are gone.
    void prune();
    // An entry leaves m_entries: its decoded pixels no longer count against the room.
    void forget(Entry& entry);
    bool roomAhead() const { return m_ahead < m_aheadLimit; }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Entry>> m_entries;
    // Entries not yet decoded, oldest first.
    std::deque<std::shared_ptr<Entry>> m_queue;
    std::int64_t m_decoded = 0;
    const std::size_t m_aheadLimit;
    std::size_t m_ahead = 0;
    bool m_stopping = false;
    bool m_busy = false;
    std::thread m_thread;
};

} // namespace kv::platform
