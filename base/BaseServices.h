#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "base/EncodedConfig.h"
#include "base/ForbiddenWords.h"
#include "base/res/ObjectCodec.h"

namespace kv::base {

class Debugger;

// What the base layer keeps for one run: settings the run decides (the local time zone, the limit of an
// encoded configuration, the source of the wire's session keys), what it installs (the serialised-object codec)
// and what it loads (the forbidden words), and the run's debug overlay. Made by the run's owner before anything
// else of the run and dropped last; tests and the local world make their own. The newest alive is current, and
// the base layer's class-wide calls read it; without one they use the defaults.
class BaseServices {
public:
    BaseServices();
    // The one current before this becomes current again.
    ~BaseServices();
    BaseServices(const BaseServices&) = delete;
    BaseServices& operator=(const BaseServices&) = delete;

    // The newest alive; null when no run holds any.
    static BaseServices* current();

    // Minutes east of UTC that local times are read in; nullopt: the system's zone.
    std::optional<std::int32_t> timeZoneOffsetMinutes() const { return m_timeZoneOffset; }
    void setTimeZoneOffsetMinutes(std::optional<std::int32_t> minutes) { m_timeZoneOffset = minutes; }

    // The most an encoded configuration may unpack to (at least 1).
    std::size_t maxUnpackedConfigBytes() const { return m_maxUnpackedConfigBytes; }
    void setMaxUnpackedConfigBytes(std::size_t bytes) { m_maxUnpackedConfigBytes = bytes > 0 ? bytes : 1; }

    // The serialised-object codec (AMF3 until replaced); a decoder and its encoder are replaced together.
    const ObjectCodec::Decoder& objectDecoder() const { return m_objectDecoder; }
    const ObjectCodec::Encoder& objectEncoder() const { return m_objectEncoder; }
    void setObjectCodec(ObjectCodec::Decoder decoder, ObjectCodec::Encoder encoder);

    // The random source of the wire's session keys (net's SsKey); empty: the process's default draws.
    const std::function<double()>& sessionKeySource() const { return m_sessionKeySource; }
    void setSessionKeySource(std::function<double()> source) { m_sessionKeySource = std::move(source); }

    // The forbidden words of the run (WordFilter's class-wide calls read them).
    ForbiddenWords& forbiddenWords() { return m_forbiddenWords; }

    // The debug overlay of the run (Debugger::instance), a slot its first Debugger fills for its lifetime.
    Debugger* debugger() const { return m_debugger; }
    void setDebugger(Debugger* overlay) { m_debugger = overlay; }

private:
    BaseServices* m_previous;
    std::optional<std::int32_t> m_timeZoneOffset;
    std::size_t m_maxUnpackedConfigBytes = EncodedConfig::kDefaultMaxUnpackedBytes;
    ObjectCodec::Decoder m_objectDecoder;
    ObjectCodec::Encoder m_objectEncoder;
    Debugger* m_debugger = nullptr;
    ForbiddenWords m_forbiddenWords;
    std::function<double()> m_sessionKeySource;
};

} // namespace kv::base
