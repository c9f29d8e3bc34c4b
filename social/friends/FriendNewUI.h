#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "social/friends/FriendAtlases.h"
#include "social/friends/FriendNewBar.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::game {
class FriendModel;
}
namespace kv::kit {
class TabBar;
}
namespace kv::net::messages {
class FriendInfo;
class NearByInfo;
class PlayerViewRemoteAnswer;
class PlayerGetNearByPlayerAnswer;
class PlayerRemovedFriendNotify;
class PlayerFriendSpChangeNotify;
class PlayerFetchFriendSpAnswer;
class PlayerRobFriendSpAnswer;
class PlayerPraiseFriendSpAnswer;
class PlayerFriendCheckNotify;
class PlayerFriendStatusResetNotify;
} // namespace kv::net::messages
namespace kv::scene {
class Sprite;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvCommonList;
} // namespace kv::ui

namespace kv::social {

class FriendNewInfoUI;
class FriendsEnvironment;
class ShownRows;

// The friends screen: the nearby players (page 0) and the friends (page 1) in one pooled list, praise and
// raids on friends, adding nearby players or a player by name, collecting friend stamina, and the info panel
// of the selected player sliding out beside the list. Built once by the run; its message handlers run after
// the friend model's, shown or hidden.
class FriendNewUI : public ui::KvUIBase, public FriendNewBarOwner {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::FriendNewUI;
    static constexpr std::string_view LAYOUT = "friendNewUIMC";
    static constexpr std::string_view UI_RES = FRIEND_NEW_UI_RES;
    static constexpr std::int32_t LIST_WIDTH = 473;
    static constexpr std::int32_t LIST_HEIGHT = 400;
    // The rows' layout height.
    static constexpr double ROW_HEIGHT = 100;
    static constexpr double INFO_OUT = 191;
    static constexpr double INFO_IN = -318;
    static constexpr double FLOAT_SECONDS = 1.0;

    FriendNewUI(game::FriendModel& friends, FriendsEnvironment& environment, std::shared_ptr<FriendNewInfoUI> info);
    ~FriendNewUI() override;

    std::vector<std::string> uiTextureResList() const override;
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    void clickPageButton(std::int32_t pageindex);
    void backInfoUi();
    void drawFriendSp(std::int32_t value);
    void refreshCount();
    void onGetSp();
    void onRefresh();
    void onRemoteFriendAnswer(const net::messages::PlayerViewRemoteAnswer& message);
    void onGetNearByAnswer(const net::messages::PlayerGetNearByPlayerAnswer& message);
    void onRemoveFriendAnswer(const net::messages::PlayerRemovedFriendNotify& message);
    void onFriendSpChange(const net::messages::PlayerFriendSpChangeNotify& message);
    void onFetchFriendSp(const net::messages::PlayerFetchFriendSpAnswer& message);
    void onPlayeRrobFriendSp(const net::messages::PlayerRobFriendSpAnswer& message);
    void onPlayeFriendAnswer(const net::messages::PlayerPraiseFriendSpAnswer& message);
    void onFriendCheck(const net::messages::PlayerFriendCheckNotify& message);
    void onFriendStatueCheck(const net::messages::PlayerFriendStatusResetNotify& message);
    void onFindFriend();

    void onPraise(FriendNewBar& row) override;
    void onRob(FriendNewBar& row) override;
    void onAddFriend(FriendNewBar& row) override;
    void onRowSelected(FriendNewBar& row) override;

    // The stamina tip: the gain interval in minutes (whole, or with one decimal), the friend stamina, and the
    // amount still to collect today, red at 0 and green otherwise.
    static std::string spTips(std::int32_t cdSeconds, std::int32_t friendSp, std::int32_t limit, std::int32_t total);
    // The minutes of the interval as the tip writes them.
    static std::string minutesText(std::int32_t cdSeconds);
    static std::shared_ptr<net::messages::FriendInfo> nearInfoToFriendInfo(const net::messages::NearByInfo& near);

    std::int32_t currentBag() const { return m_currentBag; }
    const std::vector<std::shared_ptr<FriendNewBar>>& barArray() const { return m_barArray; }
    const std::map<std::string, std::shared_ptr<FriendNewBar>>& friendAllListObj() const { return m_friendAllListObj; }
    const std::optional<std::map<std::string, std::shared_ptr<FriendNewBar>>>& nearAllListObj() const
    {
        return m_nearAllListObj;
    }
    ui::KvCommonList* friendList() const { return m_friendList.get(); }
    // The players the page lists (rows are made only for those in the list's view).
    std::size_t listedCount() const { return m_currentBag == 0 ? m_nearEntries.size() : m_friendEntries.size(); }
    scene::Sprite* infoSprite() const { return m_infoSprite.get(); }
    scene::Sprite* spRecoverPiont() const { return m_spRecoverPiont.get(); }
    scene::TextField* friendNum() const { return m_friendNum.get(); }
    // The floating "+n" texts still running.
    const std::vector<std::shared_ptr<scene::TextField>>& floats() const { return m_floats; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    std::shared_ptr<FriendNewBar> pooledRow(std::size_t position, std::shared_ptr<net::messages::FriendInfo> info,
                                            bool isNear);
    // Aims the rows at the page's entries [first, first + count).
    void showRows(std::size_t first, std::size_t count);
    void listFriends();
    // Drops a player from the page's entries; false when the page does not list them.
    bool unlist(const std::string& playerId);
    bool onScreen() const { return parent() != nullptr; }
    std::string selfId() const;
    void listen();
    void floatPraise(std::int32_t amount);
    void sendPraise(const std::string& playerId);

    game::FriendModel& m_friends;
    FriendsEnvironment& m_environment;
    std::shared_ptr<FriendNewInfoUI> m_info;
    std::shared_ptr<ui::KvCommonList> m_friendList;
    std::vector<std::shared_ptr<FriendNewBar>> m_barArray;
    // Each page's players in list order; the rows shown by id below.
    std::vector<std::shared_ptr<net::messages::FriendInfo>> m_friendEntries;
    std::vector<std::shared_ptr<net::messages::NearByInfo>> m_nearEntries;
    std::unique_ptr<ShownRows> m_shown;
    std::map<std::string, std::shared_ptr<FriendNewBar>> m_friendAllListObj;
    std::optional<std::map<std::string, std::shared_ptr<FriendNewBar>>> m_nearAllListObj;
    std::int32_t m_currentBag = -1;
    std::shared_ptr<scene::Sprite> m_infoSprite, m_flateenSprite;
    double m_sRecoverInitWidth = 0;
    std::shared_ptr<scene::DisplayObject> m_bgBg1, m_bgSp, m_bgCarve;
    std::shared_ptr<ui::KvButton> m_backButton, m_btnGetSp, m_btnRefresh, m_btnFindFri, m_butTips;
    std::shared_ptr<kit::TabBar> m_tabButtonList;
    std::shared_ptr<scene::TextField> m_friendNum, m_num100, m_num50, m_num0;
    std::shared_ptr<scene::Sprite> m_spRecoverPiont, m_pointFriendList;
    std::vector<std::shared_ptr<scene::TextField>> m_floats;
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::social
