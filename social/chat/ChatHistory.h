#pragma once

#include <cstdint>
#include <deque>

#include "social/chat/ChatContent.h"

namespace kv::social {

// The run's chat history: every line in the all list, team and family lines also in their own list, each list
// holding the newest MSG_MAX_LEN lines. Memory only; the run's social services own it (a second account sees none
// of it), and the chat window fills it and draws it.
class ChatHistory {
public:
    static constexpr std::size_t MSG_MAX_LEN = 50;
    using Lines = std::deque<ChatLine>;

    ChatHistory();
    ~ChatHistory();
    ChatHistory(const ChatHistory&) = delete;
    ChatHistory& operator=(const ChatHistory&) = delete;

    void saveMsg(std::int32_t type, ChatLine msg);
    // The list shown for a scope (the all list for the world channel), or null when the scope has none.
    const Lines* getMsg(std::int32_t type) const;
    void clear();

    const Lines& allMsg() const { return m_allMsg; }
    const Lines& privateMsg() const { return m_privateMsg; }
    const Lines& groupMsg() const { return m_groupMsg; }

    bool uiIsOpen = false;

private:
    Lines m_allMsg;
    Lines m_privateMsg;
    Lines m_groupMsg;
};

} // namespace kv::social
