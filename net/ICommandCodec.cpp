#include "net/ICommandCodec.h"

#include "base/Debugger.h"

namespace kv::net {

std::optional<CommandList> ICommandCodec::decode(std::span<const std::uint8_t> dataReceivedNow)
{
    CommandList list;
    decodeInto(dataReceivedNow, list);
    if (list.empty())
        return std::nullopt;
    return list;
}

void ICommandCodec::reset()
{
    dropHeld();
    m_broken = false;
    m_brokenReason.clear();
}

void ICommandCodec::breakStream(std::string reason)
{
    if (m_broken)
        return;
    base::Debugger::log(std::string(m_name) + ": broken stream, " + reason);
    dropHeld();
    m_broken = true;
    m_brokenReason = std::move(reason);
    // A copy: the handler may replace itself, which would destroy the function while it runs.
    if (auto handler = m_onBroken)
        handler(m_brokenReason);
}

} // namespace kv::net
