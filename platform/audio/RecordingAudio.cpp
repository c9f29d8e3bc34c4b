/*
 * Records what is asked to play instead of sounding it. A play takes a channel from the owning
 * RecordingAudio, which keeps a bounded list of recent channels, oldest first, and reuses those
 * nobody else holds. Since a channel can pass from one sound to another, a sound checks the
 * channel's source before treating it as its own.
 */
#include "platform/audio/RecordingAudio.h"

#include <algorithm>

namespace kv::platform {

void RecordingChannel::stop() { stopped = true; }

void RecordingChannel::finish()
{
    if (!playing())
        return;
    // Set before complete(), so that whatever it runs already sees the channel as finished.
    finished = true;
    complete();
}

const std::string& RecordingChannel::empty()
{
    static const std::string none;
    return none;
}

// A reused channel still carries the flags and the completion callback of its last playing. All of
// them are reset here, or the old callback could run for the new sound.
void RecordingChannel::start(std::shared_ptr<const std::string> source, double startTime, std::int32_t loopCount,
                             const SoundTransform& soundTransform)
{
    m_source = std::move(source);
    startTimeMs = startTime;
    loops = loopCount;
    transform = soundTransform;
    stopped = false;
    finished = false;
    failed = false;
    setOnComplete({});
}

std::shared_ptr<SoundChannel> RecordingSound::play(double startTimeMs, std::int32_t loops,
                                                   const SoundTransform& transform)
{
    // A failed sound never reaches record(), so the attempt is neither counted nor listed.
    if (m_failed)
        return nullptr;
    std::shared_ptr<RecordingChannel> channel = m_owner.record();
    channel->start(m_source, startTimeMs, loops, transform);
    // Only the channels still playing can fail; a reused one may be of another sound now.
    std::erase_if(m_channels, [this](const std::weak_ptr<RecordingChannel>& weak) {
        const auto kept = weak.lock();
        return !kept || !kept->playing() || !kept->of(m_source);
    });
    // Held weakly: a strong reference here would raise use_count, and record() could not reuse the
    // channel.
    m_channels.push_back(channel);
    return channel;
}

void RecordingSound::fail(const std::string& text)
{
    // Set before the error is reported, so a play() made in response already gets null.
    m_failed = true;
    for (const auto& weak : m_channels) {
        if (auto channel = weak.lock(); channel && channel->of(m_source))
            channel->failed = true;
    }
    reportError(text);
}

RecordingAudio::RecordingAudio()
{
    sounds.reserve(KEPT_SOUNDS);
    channels.reserve(KEPT_CHANNELS);
    m_spare.reserve(KEPT_CHANNELS);
    // The first KEPT_CHANNELS plays use up these spares; after that a play recycles the oldest
    // recorded channel, or makes a new one when that is still held.
    for (std::size_t i = 0; i < KEPT_CHANNELS; ++i)
        m_spare.push_back(std::make_shared<RecordingChannel>());
}

std::shared_ptr<RecordingChannel> RecordingAudio::record()
{
    // Counts every recorded play, including those whose channels have since left the list.
    ++playCount;
    if (channels.size() >= KEPT_CHANNELS) {
        // Moving the list's own reference out means a use_count of 1 is this local alone; a caller
        // still holding the channel makes it 2. Weak references do not count.
        std::shared_ptr<RecordingChannel> oldest = std::move(channels.front());
        channels.erase(channels.begin());
        // Still held (a sound's last playing, say): it stays its holder's, and the record makes another.
        if (oldest.use_count() == 1)
            m_spare.push_back(std::move(oldest));
    }
    std::shared_ptr<RecordingChannel> channel;
    if (m_spare.empty()) {
        channel = std::make_shared<RecordingChannel>();
    } else {
        channel = std::move(m_spare.back());
        m_spare.pop_back();
    }
    channels.push_back(channel);
    return channel;
}

std::shared_ptr<Sound> RecordingAudio::keep(std::shared_ptr<RecordingSound> sound)
{
    // The oldest sound leaves the record here and lives on only while someone else holds it.
    if (sounds.size() >= KEPT_SOUNDS)
        sounds.erase(sounds.begin());
    sounds.push_back(sound);
    return sound;
}

std::shared_ptr<Sound> RecordingAudio::createFromBytes(std::span<const std::uint8_t> bytes)
{
    // The bytes become part of the source text: the bytes of "abc" are recorded as "bytes:abc".
    return keep(std::make_shared<RecordingSound>(*this, "bytes:" + std::string(bytes.begin(), bytes.end()), true));
}

std::shared_ptr<Sound> RecordingAudio::createFromFile(const std::string& location)
{
    return keep(std::make_shared<RecordingSound>(*this, "file:" + location, true));
}

std::shared_ptr<Sound> RecordingAudio::createFromUrl(const std::string& url)
{
    return keep(std::make_shared<RecordingSound>(*this, "url:" + url, false));
}

// Covers just the channels still kept, oldest first, so it can be shorter than playCount.
std::vector<std::string> RecordingAudio::played() const
{
    std::vector<std::string> result;
    for (const auto& channel : channels)
        result.push_back(channel->source());
    return result;
}

std::vector<std::shared_ptr<RecordingChannel>> RecordingAudio::playing() const
{
    std::vector<std::shared_ptr<RecordingChannel>> result;
    for (const auto& channel : channels) {
        if (channel->playing())
            result.push_back(channel);
    }
    return result;
}

} // namespace kv::platform
