#pragma once

#include <cstdint>

#include "social/chat/ChatHistory.h"

namespace kv::social {

// Class-wide calls on the run's history; without one they answer nothing.
class ChatManager {
public:
    ChatManager() = delete;
    static constexpr std::size_t MSG_MAX_LEN = ChatHistory::MSG_MAX_LEN;

    static void saveMsg(std::int32_t type, ChatLine msg);
    static const ChatHistory::Lines* getMsg(std::int32_t type);
    static void clear();
    static bool uiIsOpen();
    static void setUiIsOpen(bool value);
};

} // namespace kv::social
