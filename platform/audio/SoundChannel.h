#pragma once

#include <functional>

#include "platform/audio/SoundTransform.h"

namespace kv::platform {

// One playing of a sound. The end is reported once, on the loop thread, when the sound has played all its
// loops; stop() ends it without that report. A channel may be handed out before its sound is ready (a sound
// still downloading): it starts when the sound is, or ends silently if the sound fails.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual void stop() = 0;
    virtual void setSoundTransform(const SoundTransform& transform) = 0;
    // True from play until the end, stop() or a failure of the sound.
    virtual bool playing() const = 0;
    void setOnComplete(std::function<void()> onComplete) { m_onComplete = std::move(onComplete); }

protected:
    // For backends: the sound played to its end.
    void complete()
    {
        if (auto onComplete = m_onComplete)
            onComplete();
    }

private:
    std::function<void()> m_onComplete;
};

} // namespace kv::platform
