#pragma once

#include <memory>

#include "base/RunSlot.h"

namespace kv::social {

class ChatHistory;
class FriendManager;
class MailBox;
class RankManager;

// The social layer of one run: the one way in for the layer's class-wide calls (ChatManager, MailManager,
// FriendManager::current(), RankManager::current()). The instances sit in its slots for their lifetime; their owners
// are the run's setups (or a test). The chat history is its own: it outlives the window that draws it. app::GameSession
// makes one per run, before any of the instances.
class SocialServices {
public:
    SocialServices();
    ~SocialServices();
    SocialServices(const SocialServices&) = delete;
    SocialServices& operator=(const SocialServices&) = delete;

    static SocialServices* current();

    ChatHistory& chat() { return *m_chat; }
    base::RunSlot<FriendManager> friends;
    base::RunSlot<MailBox> mail;
    base::RunSlot<RankManager> rank;

private:
    std::unique_ptr<ChatHistory> m_chat;
};

} // namespace kv::social
