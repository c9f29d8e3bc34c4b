/*
 * Links each services object in front of the one that was current before it, and answers the
 * class-wide calls of ObjectCodec, EncodedConfig and Debugger from the newest. Every such call
 * looks up current() anew, so making or dropping a services object changes the answers at once.
 * With no current object, reads fall back to defaults while writes are logged and ignored.
 */
#include "base/BaseServices.h"

#include <utility>

#include "base/CurrentRun.h"
#include "base/Debugger.h"

namespace kv::base {

BaseServices::BaseServices()
    : m_previous(current())
    , m_objectDecoder(ObjectCodec::defaultDecoder())
    , m_objectEncoder(ObjectCodec::defaultEncoder())
{
    // The initialiser list has already stored the old current object; publishing this one first
    // would link it to itself.
    CurrentRun::set(RunLayer::Base, this);
}

BaseServices::~BaseServices()
{
    // Unlinked wherever it is: one dropped out of order (a run's before a test's own) leaves no dangling link.
    if (current() == this) {
        // A null m_previous empties the slot.
        CurrentRun::set(RunLayer::Base, m_previous);
        return;
    }
    // Walks from newest to oldest. With A, B and C made in that order, dropping B points C at A
    // and leaves C current.
    for (BaseServices* later = current(); later; later = later->m_previous) {
        if (later->m_previous == this) {
            later->m_previous = m_previous;
            break;
        }
    }
}

BaseServices* BaseServices::current() { return CurrentRun::get<BaseServices>(RunLayer::Base); }

void BaseServices::setObjectCodec(ObjectCodec::Decoder decoder, ObjectCodec::Encoder encoder)
{
    m_objectDecoder = std::move(decoder);
    m_objectEncoder = std::move(encoder);
}

// The class-wide front ends of what this holds live here, so the units they belong to need not include the run
// object that includes them.

const ObjectCodec::Decoder& ObjectCodec::currentDecoder()
{
    // Static because the function returns a reference, which must outlive the call.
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
    // The first overlay keeps the slot; a later one made meanwhile does not replace it.
    if (run && !run->debugger())
        run->setDebugger(this);
}

Debugger::~Debugger()
{
    BaseServices* run = BaseServices::current();
    // An overlay that never got the slot must not clear another's entry.
    if (run && run->debugger() == this)
        run->setDebugger(nullptr);
}

Debugger* Debugger::instance()
{
    const BaseServices* run = BaseServices::current();
    return run ? run->debugger() : nullptr;
}

} // namespace kv::base
