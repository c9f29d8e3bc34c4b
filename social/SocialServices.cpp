/*
 * Owns the chat history and registers itself as the current run's social layer from construction
 * to destruction, which is how current() finds it.
 */
#include "social/SocialServices.h"

#include "base/CurrentRun.h"
#include "social/chat/ChatHistory.h"

namespace kv::social {

SocialServices* SocialServices::current() { return base::CurrentRun::get<SocialServices>(base::RunLayer::Social); }

SocialServices::SocialServices()
    : m_chat(std::make_unique<ChatHistory>())
{
    base::CurrentRun::set(base::RunLayer::Social, this);
}

SocialServices::~SocialServices() { base::CurrentRun::leave(base::RunLayer::Social, this); }

} // namespace kv::social
