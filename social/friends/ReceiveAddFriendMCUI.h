#pragma once

#include <memory>
#include <string_view>

#include "net/messages/records/friend.h"
#include "social/news/NewsRow.h"

namespace kv::social {

// A player asking to become a friend: name, level and sex, accept and refuse. Answering tells the world and
// takes every request of that player out of the list and the model; accepting is refused at the most friends.
class ReceiveAddFriendMCUI : public AnswerRow {
public:
    static constexpr std::string_view LAYOUT = "ReceiveAddFriendMC";

    ReceiveAddFriendMCUI(NewsRowHost& news, std::shared_ptr<net::messages::NearByInfo> info);

    void answer(bool agreed) override;
    const std::string& friendName() const { return m_info->friendName; }

private:
    NewsRowHost& m_news;
    std::shared_ptr<net::messages::NearByInfo> m_info;
};

} // namespace kv::social
