#pragma once

#include <memory>
#include <string_view>

#include "net/messages/records/friend.h"
#include "social/news/NewsRow.h"

namespace kv::kit {
class Button;
}

namespace kv::social {

// A battle invitation: the inviting friend's name, level and sex, accept and refuse. Answering tells the
// world, leaves the list with every invitation of the same friend, and stops that invitation's timer.
class BattleNewsMCUI : public AnswerRow {
public:
    static constexpr std::string_view LAYOUT = "BattleNewsMC";

    BattleNewsMCUI(NewsRowHost& news, std::shared_ptr<net::messages::InviteBattleInfo> info);

    void answer(bool agreed) override;
    bool canDelete() const { return m_canDelete; }
    const std::string& sourcePlayerId() const { return m_info->sourcePlayerId; }
    kit::Button* okButton() const;
    kit::Button* noButton() const;

private:
    NewsRowHost& m_news;
    std::shared_ptr<net::messages::InviteBattleInfo> m_info;
    bool m_canDelete = false;
};

} // namespace kv::social
