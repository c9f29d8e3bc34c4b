/*
 * Passes static calls on to the chat history of the current run. The history is looked up anew on
 * each call and no pointer is kept, so a change of run needs no handling here.
 */
#include "social/chat/ChatManager.h"

#include "social/SocialServices.h"

namespace kv::social {

namespace {

// The run's history (the social services'), or null outside a run.
ChatHistory* runHistory()
{
    SocialServices* services = SocialServices::current();
    return services ? &services->chat() : nullptr;
}

} // namespace

void ChatManager::saveMsg(std::int32_t type, ChatLine msg)
{
    // Outside a run the line is dropped.
    if (auto* history = runHistory())
        history->saveMsg(type, std::move(msg));
}

const ChatHistory::Lines* ChatManager::getMsg(std::int32_t type)
{
    const auto* history = runHistory();
    // Null means either that there is no run or that the type has no list.
    return history ? history->getMsg(type) : nullptr;
}

void ChatManager::clear()
{
    if (auto* history = runHistory())
        history->clear();
}

bool ChatManager::uiIsOpen()
{
    const auto* history = runHistory();
    return history && history->uiIsOpen;
}

void ChatManager::setUiIsOpen(bool value)
{
    if (auto* history = runHistory())
        history->uiIsOpen = value;
}

} // namespace kv::social
