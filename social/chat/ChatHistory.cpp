/*
 * Keeps the run's chat lines in three capped lists, where a line is stored as its own copy in the
 * all list and, for two of the types, in a second one. getMsg() hands out the live list rather
 * than a copy, so later saves and clear() show through the pointer.
 */
#include "social/chat/ChatHistory.h"

#include "social/chat/MessageScope.h"

namespace kv::social {

namespace {

void pushCapped(ChatHistory::Lines& list, ChatLine line)
{
    list.push_back(std::move(line));
    while (list.size() > ChatHistory::MSG_MAX_LEN)
        list.pop_front();
}

} // namespace

ChatHistory::ChatHistory() = default;

ChatHistory::~ChatHistory() = default;

void ChatHistory::saveMsg(std::int32_t type, ChatLine msg)
{
    // World lines belong to the all list alone, so the line can be moved at once; the other types
    // need it copied first, since a second list may still take it. A type with no list of its own
    // stays in the all list only.
    if (type == MessageScope::CHANNEL_WORLD) {
        pushCapped(m_allMsg, std::move(msg));
        return;
    }
    pushCapped(m_allMsg, msg);
    if (type == ChatType::PRIVATE_MSG)
        pushCapped(m_privateMsg, std::move(msg));
    else if (type == ChatType::GR0UP_MSG)
        pushCapped(m_groupMsg, std::move(msg));
}

const ChatHistory::Lines* ChatHistory::getMsg(std::int32_t type) const
{
    switch (type) {
    case ChatType::ALL_MSG:
        return &m_allMsg;
    case ChatType::PRIVATE_MSG:
        return &m_privateMsg;
    case ChatType::GR0UP_MSG:
        return &m_groupMsg;
    default:
        return nullptr;
    }
}

void ChatHistory::clear()
{
    m_allMsg.clear();
    m_privateMsg.clear();
    m_groupMsg.clear();
}

} // namespace kv::social
