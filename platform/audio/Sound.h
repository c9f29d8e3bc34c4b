#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/SoundChannel.h"

namespace kv::platform {

// A sound that can be played any number of times: decoded from bytes, read from a local file or downloaded
// from a location. Input errors (a download or decoding failure) are reported once, on the loop thread.
class Sound {
public:
    virtual ~Sound() = default;
    // `loops` counts plays (0 and 1 both play once); startTimeMs skips into the sound. Null when the sound
    // cannot be played at all (it failed).
    virtual std::shared_ptr<SoundChannel> play(double startTimeMs, std::int32_t loops,
                                               const SoundTransform& transform) = 0;
    // Decoded and playable at once.
    virtual bool ready() const = 0;
    virtual bool failed() const = 0;
    void setOnError(std::function<void(const std::string& text)> onError) { m_onError = std::move(onError); }

protected:
    void reportError(const std::string& text)
    {
        if (auto onError = m_onError)
            onError(text);
    }

private:
    std::function<void(const std::string&)> m_onError;
};

} // namespace kv::platform
