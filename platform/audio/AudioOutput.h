#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/Sound.h"

namespace kv::platform {

// The machine's sound output. Locations of local files start with "app-storage:" (the writable storage) or
// "app:" (the application directory) and are resolved inside those roots; anything else is refused.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Compressed bytes (MP3), decoded now; a sound that failed reports it on the loop.
    virtual std::shared_ptr<Sound> createFromBytes(std::span<const std::uint8_t> bytes) = 0;
    virtual std::shared_ptr<Sound> createFromFile(const std::string& location) = 0;
    // Downloaded (http or https only), then decoded; channels asked for meanwhile start once it is ready.
    virtual std::shared_ptr<Sound> createFromUrl(const std::string& url) = 0;
};

} // namespace kv::platform
