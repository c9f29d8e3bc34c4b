#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "net/messages/records/player.h"
#include "social/friends/FriendAtlases.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::game {
class FriendModel;
}
namespace kv::net::messages {
class PlayerViewRemoteAnswer;
class MercenaryViewAnswer;
} // namespace kv::net::messages
namespace kv::scene {
class Sprite;
class TextField;
class TouchEvent;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
}

namespace kv::social {

class FriendBoard;
class FriendsEnvironment;

// Another player's formation and fighting number, with delete and sparring for a friend. Embedded in the
// friends screen (which slides it in) or shown alone as a centred pop-up for a ranking row. A touch on a hero
// asks for the hero once at a time and opens the hero tip beside it.
class FriendNewInfoUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::FriendNewInfoUI;
    static constexpr std::string_view LAYOUT = "friendNewInfoUIMC";
    static constexpr std::string_view UI_RES = FRIEND_NEW_UI_RES;
    // How long an unanswered hero request keeps the next one back.
    static constexpr std::int64_t HERO_TIMEOUT_MS = 5000;
    // The widest the formation board is drawn in the panel.
    static constexpr double BOARD_WIDTH = 290;
    // The panel's width in its layout.
    static constexpr double PANEL_WIDTH = 330;

    FriendNewInfoUI(game::FriendModel& friends, FriendsEnvironment& environment);
    ~FriendNewInfoUI() override;

    std::vector<std::string> uiTextureResList() const override;

    void onRemoteFriendAnswer(const net::messages::PlayerViewRemoteAnswer& cmd);
    void setFriendBtnState(std::int32_t state);
    void onDleFriend();
    void onCompareFriend();
    void callBackfun(std::int32_t merType, std::int32_t site);
    void onMercenaryViewAnswer(const net::messages::MercenaryViewAnswer& cmd);
    void setpopUpBGEvent();
    void setIsPopShow(bool value);

    bool isOpenFromRankUI() const { return m_isOpenFromRankUI; }
    void setIsOpenFromRankUI(bool value) { m_isOpenFromRankUI = value; }
    bool isOpen = false;
    const std::shared_ptr<net::messages::RemotePlayerViewInfo>& curShowInfoFriend() const
    {
        return m_curShowInfoFriend;
    }
    // The window the hero tip is placed in: the friends screen's parent, unless the pop-up serves a ranking.
    void setTipLayer(std::function<scene::DisplayObject*()> layer) { m_tipLayer = std::move(layer); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    bool heroRequestPending() const;

    game::FriendModel& m_friends;
    FriendsEnvironment& m_environment;
    std::shared_ptr<net::messages::RemotePlayerViewInfo> m_curShowInfoFriend;
    bool m_isOpenFromRankUI = false;
    bool m_isRecieve = true;
    std::int64_t m_askedAt = 0;
    std::int32_t m_site = 0;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::unique_ptr<FriendBoard> m_matrixUI;
    std::shared_ptr<ui::KvButton> m_btnAddFriend, m_btnCompare, m_btnDelFriend;
    std::shared_ptr<scene::TextField> m_fighting, m_fightingNum;
    std::shared_ptr<scene::Sprite> m_pointMatrix;
    std::function<scene::DisplayObject*()> m_tipLayer;
    bool m_maskListening = false;
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::social
