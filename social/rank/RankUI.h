#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "scene_events/Subscription.h"
#include "social/rank/RankAtlas.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::kit {
class TabBar;
}
namespace kv::net::messages {
class PlayerViewRemoteAnswer;
class RankingInfo;
class RankingListViewAnswer;
} // namespace kv::net::messages
namespace kv::scene {
class TextField;
}
namespace kv::ui {
class KvButton;
class KvCommonList;
} // namespace kv::ui

namespace kv::social {

class FriendNewInfoUI;
class RankBar;

// What the ranking window needs of the run.
class RankEnvironment {
public:
    virtual ~RankEnvironment() = default;
    virtual void send(net::NetCommandPtr request) = 0;
};

// The ranking lists: two groups of list buttons, one list shown at a time, each asked of the server once per
// opening and kept until the window closes; the player's own row marked, and appended when ranked past the
// list. A tap on a row asks for that player, whose answer opens the remote player pop-up.
class RankUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::rankUI;
    static constexpr std::string_view LAYOUT = "rankUIMC";
    static constexpr std::string_view UI_RES = RANK_UI_RES;
    static constexpr std::int32_t LIST_WIDTH = 670;
    static constexpr std::int32_t LIST_HEIGHT = 522;
    static constexpr std::size_t BUTTONS = 5;

    explicit RankUI(RankEnvironment& environment);
    ~RankUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;

    void onClose();
    void showListByRank(std::int32_t index);
    void setButtonSelected(ui::KvButton* button);
    void sendSelectTyoe(std::int32_t type);
    void rankingListAnswer(const net::messages::RankingListViewAnswer& cmd);
    void setRankingInfo(std::int32_t type);
    void onSelectMercenary();
    void onRemoteFriendAnswer(const net::messages::PlayerViewRemoteAnswer& cmd);
    void rankToTop();

    // The kind of the selected list button, -1 before one.
    std::int32_t selectedType() const { return m_selectedType; }
    const std::vector<RankBar*>& currentRankBarArr() const { return m_currentRankBarArr; }
    const std::vector<std::shared_ptr<RankBar>>& allRankBarArr() const { return m_allRankBarArr; }
    const std::vector<ui::KvButton*>& currTaberButton() const { return m_currTaberButton; }
    const std::vector<std::int32_t>& taberRuleData() const { return m_taberRuleData; }
    ui::KvCommonList* playerCommonList() const { return m_playerCommonList.get(); }
    kit::TabBar* tabBarRank() const { return m_tabBarRank.get(); }
    scene::TextField* title() const { return m_bgRanktxtTitle.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    // The remote player pop-up of the friends, when the run made one.
    static std::shared_ptr<FriendNewInfoUI> infoPopUp();
    void initRightTabar(const std::vector<std::int32_t>& data);
    void onSelectRank();

    RankEnvironment& m_environment;
    std::shared_ptr<scene::Sprite> m_flateenSprite = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::TextField> m_bgRanktxtTitle;
    std::shared_ptr<ui::KvButton> m_backButton;
    std::shared_ptr<scene::Sprite> m_pointCommonList;
    std::shared_ptr<kit::TabBar> m_tabBarRank;
    std::array<std::shared_ptr<ui::KvButton>, BUTTONS> m_taberButtonArray;
    std::vector<ui::KvButton*> m_currTaberButton;
    std::map<ui::KvButton*, std::int32_t> m_buttonType;
    std::vector<std::int32_t> m_taberRuleData{0, 1, 4};
    std::vector<std::int32_t> m_taberSpecialData{5, 6, 7};
    std::shared_ptr<ui::KvCommonList> m_playerCommonList;
    std::vector<std::shared_ptr<RankBar>> m_allRankBarArr;
    std::vector<RankBar*> m_currentRankBarArr;
    std::map<std::int32_t, std::vector<std::shared_ptr<net::messages::RankingInfo>>> m_rankInfoObj;
    std::map<std::int32_t, std::int32_t> m_rankSelfLvObj;
    std::map<std::int32_t, std::shared_ptr<net::messages::RankingInfo>> m_rankSelfInfoObj;
    std::int32_t m_selectedType = -1;
    std::vector<scene::Subscription> m_taps;
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::social
