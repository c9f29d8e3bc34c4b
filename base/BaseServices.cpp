#include "base/BaseServices.h"

#include <utility>

#include "base/Debugger.h"

namespace kv::base {
namespace {
BaseServices* sCurrent = nullptr;
} // namespace

BaseServices::BaseServices()
    : m_previous(sCurrent)
    , m_objectDecoder(ObjectCodec::defaultDecoder())
    , m_objectEncoder(ObjectCodec::defaultEncoder())
{
    sCurrent = this;
}

BaseServices::~BaseServices()
{
    // Unlinked wherever it is: one dropped out of order (a run's before a test's own) leaves no dangling link.
    for (BaseServices** link = &sCurrent; *link; link = &(*link)->m_previous) {
        if (*link == this) {
            *link = m_previous;
            break;
        }
    }
}

BaseServices* BaseServices::current() { return sCurrent; }

void BaseServices::setObjectCodec(ObjectCodec::Decoder decoder, ObjectCodec::Encoder encoder)
{
    m_objectDecoder = std::move(decoder);
    m_objectEncoder = std::move(encoder);
}

// The class-wide front ends of what this holds live here, so the units they belong to need not include the run
// object that includes them.

const ObjectCodec::Decoder& ObjectCodec::currentDecoder()
{
    static const Decoder fallback = defaultDecoder();
    const BaseServices* run = BaseServices::current();
    return run ? run->objectDecoder() : fallback;
}

const ObjectCodec::Encoder& ObjectCodec::currentEncoder()
{
    static const Encoder fallback = defaultEncoder();
    const BaseServices* run = BaseServices::current();
    return run ? run->objectEncoder() : fallback;
}

void ObjectCodec::set(Decoder decoder, Encoder encoder)
{
    BaseServices* run = BaseServices::current();
    if (!run) {
        Debugger::log("ObjectCodec.set: no run to hold the codec; ignored");
        return;
    }
    run->setObjectCodec(std::move(decoder), std::move(encoder));
}

std::size_t EncodedConfig::maxUnpackedBytes()
{
    const BaseServices* run = BaseServices::current();
    return run ? run->maxUnpackedConfigBytes() : kDefaultMaxUnpackedBytes;
}

void EncodedConfig::setMaxUnpackedBytes(std::size_t bytes)
{
    if (BaseServices* run = BaseServices::current())
        run->setMaxUnpackedConfigBytes(bytes);
    else
        Debugger::log("EncodedConfig.setMaxUnpackedBytes: no run to hold the limit; ignored");
}

Debugger::Debugger(bool showWatcher, std::int64_t clockMs)
    : m_showWatcher(showWatcher)
    , m_fps(clockMs)
    , m_mem(clockMs)
{
    BaseServices* run = BaseServices::current();
    if (run && !run->debugger())
        run->setDebugger(this);
}

Debugger::~Debugger()
{
    BaseServices* run = BaseServices::current();
    if (run && run->debugger() == this)
        run->setDebugger(nullptr);
}

Debugger* Debugger::instance()
{
    const BaseServices* run = BaseServices::current();
    return run ? run->debugger() : nullptr;
}

} // namespace kv::base
