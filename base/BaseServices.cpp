#include "base/BaseServices.h"

#include <utility>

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

} // namespace kv::base
