#include "platform/audio/RecordingAudio.h"

namespace kv::platform {

void RecordingChannel::stop() { stopped = true; }

void RecordingChannel::finish()
{
    if (!playing())
        return;
    finished = true;
    complete();
}

std::shared_ptr<SoundChannel> RecordingSound::play(double startTimeMs, std::int32_t loops,
                                                   const SoundTransform& transform)
{
    if (m_failed)
        return nullptr;
    auto channel = std::make_shared<RecordingChannel>(m_source, startTimeMs, loops, transform);
    m_channels.push_back(channel);
    m_owner.channels.push_back(channel);
    return channel;
}

void RecordingSound::fail(const std::string& text)
{
    m_failed = true;
    for (const auto& weak : m_channels) {
        if (auto channel = weak.lock())
            channel->failed = true;
    }
    reportError(text);
}

std::shared_ptr<Sound> RecordingAudio::createFromBytes(std::span<const std::uint8_t> bytes)
{
    auto sound = std::make_shared<RecordingSound>(*this, "bytes:" + std::string(bytes.begin(), bytes.end()), true);
    sounds.push_back(sound);
    return sound;
}

std::shared_ptr<Sound> RecordingAudio::createFromFile(const std::string& location)
{
    auto sound = std::make_shared<RecordingSound>(*this, "file:" + location, true);
    sounds.push_back(sound);
    return sound;
}

std::shared_ptr<Sound> RecordingAudio::createFromUrl(const std::string& url)
{
    auto sound = std::make_shared<RecordingSound>(*this, "url:" + url, false);
    sounds.push_back(sound);
    return sound;
}

std::vector<std::string> RecordingAudio::played() const
{
    std::vector<std::string> result;
    for (const auto& channel : channels)
        result.push_back(channel->source);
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
