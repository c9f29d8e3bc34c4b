#pragma once

#include <memory>
#include <string_view>

#include "net/messages/records/friend.h"
#include "social/news/NewsRow.h"

namespace kv::scene {
class TextField;
}
namespace kv::kit {
class Button;
}

namespace kv::social {

// A duel report (type 0: a friend attacked the player, `isWin` whether the friend won) with replay and
// revenge or provocation, or a provocation received (type 1) with accept and give up. It stays after either.
class BattleReportMCUI : public NewsRow {
public:
    static constexpr std::string_view LAYOUT = "BattleReportMC";
    static constexpr std::uint32_t DUEL = 0;
    static constexpr std::uint32_t PROVOCATION = 1;

    BattleReportMCUI(NewsRowHost& news, std::shared_ptr<net::messages::PlayerCompareMsg> info);

    void onView();
    void onControl();
    const std::string& warId() const { return m_info->warId; }
    scene::TextField* txtRemark() const { return m_txtRemark.get(); }
    kit::Button* viewButton() const;
    kit::Button* contorlButton() const;

private:
    NewsRowHost& m_news;
    std::shared_ptr<net::messages::PlayerCompareMsg> m_info;
    std::shared_ptr<scene::TextField> m_txtRemark;
    std::shared_ptr<scene::DisplayObject> m_viewButton, m_contorlButton;
};

} // namespace kv::social
