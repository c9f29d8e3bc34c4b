#include "social/SocialServices.h"

#include "social/chat/ChatHistory.h"

namespace kv::social {

SocialServices* SocialServices::s_current = nullptr;

SocialServices::SocialServices()
    : m_chat(std::make_unique<ChatHistory>())
{
    s_current = this;
}

SocialServices::~SocialServices()
{
    if (s_current == this)
        s_current = nullptr;
}

} // namespace kv::social
