/*
 * Turns compressed textures into pixel levels on one background thread, so that the thread that
 * needs them mostly just collects them. start() puts an entry in both the list that take()
 * searches and the queue that run() empties from the front. One mutex guards the entries, queue,
 * flags and byte count, but decoding itself runs unlocked. Changes that can let a waiter continue
 * are announced through one condition variable, shared by the worker, take() and waitIdle().
 */
#include "platform/gpu/BlockDecodeWorker.h"

#include <algorithm>
#include <string>

#include "platform/gpu/CompressedTexture.h"
#include "platform/image/BlockCompression.h"

namespace kv::platform {

namespace {

BlockDecodeWorker::Decoded decode(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    BlockDecodeWorker::Decoded out;
    CompressedTextureFile file;
    std::string error;
    BlockFormat blocks{};
    // A file with the raw codec ends here too, since blockFormat() returns false for it, and gives
    // no levels.
    if (!CompressedTextureFile::parse(bytes, offset, file, error) || !file.blockFormat(blocks))
        return out;
    const bool etc2 = blocks == BlockFormat::Etc2Rgb || blocks == BlockFormat::Etc2RgbaEac;
    for (const CompressedLevel& level : file.levels) {
        std::vector<std::uint8_t> rgba;
        const bool ok = etc2 ? decompressEtc2(blocks, level.data, level.width, level.height, rgba)
                             : decompressDxt(blocks, level.data, level.width, level.height, rgba);
        // Drops the levels decoded so far, so a result holds either the whole chain or nothing.
        if (!ok)
            return {};
        out.levels.push_back(std::move(rgba));
    }
    return out;
}

} // namespace

BlockDecodeWorker::~BlockDecodeWorker()
{
    {
        // The lock is released before the join, because run() must take it again to see
        // m_stopping.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BlockDecodeWorker::start(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::size_t offset)
{
    if (!bytes)
        return;
    auto entry = std::make_shared<Entry>();
    entry->data = bytes->data();
    entry->size = bytes->size();
    entry->offset = offset;
    // The weak reference is taken before the pointer is moved into held; once held is let go it
    // alone tells whether the buffer still lives.
    entry->watched = bytes;
    entry->held = std::move(bytes);
    {
        std::lock_guard lock(m_mutex);
        prune();
        m_entries.push_back(entry);
        m_queue.push_back(std::move(entry));
        // The thread starts with the first file, so a worker that was given none has nothing to
        // join.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

std::shared_ptr<const BlockDecodeWorker::Decoded> BlockDecodeWorker::take(std::span<const std::uint8_t> bytes,
                                                                          std::size_t offset)
{
    std::unique_lock lock(m_mutex);
    prune();
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const std::shared_ptr<Entry>& e) {
        // The address and size alone could match a new buffer allocated where a freed one was, so
        // the entry's own buffer must still be alive. Of two entries for the same bytes and offset
        // the older is found, and the other stays for the next take().
        return e->data == bytes.data() && e->size == bytes.size() && e->offset == offset &&
               (e->held || !e->watched.expired());
    });
    if (it == m_entries.end())
        return nullptr;
    // A copy of the pointer keeps the entry alive through the erase below and the wait, during
    // which the mutex is released.
    const std::shared_ptr<Entry> entry = *it;
    for (auto earlier = m_entries.begin(); earlier != it; ++earlier) {
        std::erase(m_queue, *earlier);
        forget(**earlier);
    }
    forget(*entry);
    m_entries.erase(m_entries.begin(), it + 1);
    // The entries before this one are gone, so the room is free for it if it still waits.
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return entry->done; });
    return entry->result;
}

void BlockDecodeWorker::waitIdle()
{
    std::unique_lock lock(m_mutex);
    // With the room full, the worker sleeps on a non-empty queue, so waiting for an empty queue
    // alone could block for good.
    m_changed.wait(lock, [this] { return (m_queue.empty() || !roomAhead()) && !m_busy; });
}

std::size_t BlockDecodeWorker::entries()
{
    std::lock_guard lock(m_mutex);
    prune();
    return m_entries.size();
}

std::int64_t BlockDecodeWorker::decoded()
{
    std::lock_guard lock(m_mutex);
    return m_decoded;
}

std::size_t BlockDecodeWorker::aheadBytes()
{
    std::lock_guard lock(m_mutex);
    prune();
    return m_ahead;
}

void BlockDecodeWorker::forget(Entry& entry)
{
    // Pixels were added to m_ahead only once done; for an entry still waiting or being decoded,
    // clearing listed keeps run() from adding them later.
    if (entry.listed && entry.done)
        m_ahead -= entry.resultBytes;
    entry.listed = false;
}

void BlockDecodeWorker::prune()
{
    const std::size_t before = m_ahead;
    std::erase_if(m_entries, [this](const std::shared_ptr<Entry>& e) {
        // Entries not yet done stay, as the worker still has to finish them. Done ones have
        // already left the queue, so the list is all there is to clean. The caller holds the
        // mutex.
        if (!e->done || !e->watched.expired())
            return false;
        forget(*e);
        return true;
    });
    if (m_ahead != before)
        m_changed.notify_all();
}

void BlockDecodeWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // The room is checked before a file is begun, not against its size. With the default limit
        // of 8388608 bytes, two decoded 1024x1024 single-level files (4194304 bytes each) fill it
        // exactly, and a third waits.
        m_changed.wait(lock, [this] { return m_stopping || (!m_queue.empty() && roomAhead()); });
        if (m_stopping)
            return;
        const std::shared_ptr<Entry> entry = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        auto result = std::make_shared<Decoded>(decode(*entry->held, entry->offset));
        lock.lock();
        // take() reads held under the mutex, so it is moved out under it; the buffer itself may be
        // large and is freed with the mutex released.
        std::shared_ptr<const std::vector<std::uint8_t>> bytes = std::move(entry->held);
        lock.unlock();
        // Freed here, on this thread, when an upload dropped before its turn held them last.
        bytes.reset();
        lock.lock();
        for (const std::vector<std::uint8_t>& level : result->levels)
            entry->resultBytes += level.size();
        entry->result = std::move(result);
        entry->done = true;
        if (entry->listed)
            m_ahead += entry->resultBytes;
        // Cleared under the same lock that set done and m_ahead, so waitIdle() cannot see an idle
        // worker whose result is not yet counted.
        m_busy = false;
        ++m_decoded;
        lock.unlock();
        m_changed.notify_all();
        lock.lock();
    }
}

} // namespace kv::platform
