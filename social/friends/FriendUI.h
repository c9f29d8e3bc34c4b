#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene_events/Subscription.h"
#include "social/friends/FriendAtlases.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::net {
class NetCommand;
}
namespace kv::scene {
class Image;
class TextField;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvCommonList;
class KvImageButton;
} // namespace kv::ui

namespace kv::social {

class FriendBarUI;
class FriendManager;
class FriendMenuUI;
class NewsEnvironment;

// The older friend screen: a panel sliding up from the bottom with the friends and the nearby players as one
// row of cards; a card's menu invites to a battle, duels, adds, removes or presents stamina; two buttons open
// the news list on the friend requests or the duel reports and show how many wait there.
class FriendUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::FriendUI;
    static constexpr std::string_view LAYOUT = "FriendUIMC";
    static constexpr std::string_view UI_RES = FRIEND_UI_RES;
    static constexpr std::int32_t LIST_WIDTH = 1125;
    static constexpr std::int32_t LIST_HEIGHT = 250;
    static constexpr double SLIDE_SECONDS = 0.5;

    FriendUI(FriendManager& friends, NewsEnvironment& environment);
    ~FriendUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    static std::int32_t friendControlFlag(std::int32_t type);
    std::string selectedFriendName() const;
    void selectTab(std::int32_t bound);
    void createfriendList();
    void createNearByList();
    void refreshFriendList();
    void refreshMessageNum();
    void onCardSelected(std::int32_t index);
    void onMenuAction(const std::string& clickType);
    // The world's word that presents went out: the confirmation of the one this screen asked for.
    void onPresented(const std::vector<std::string>& names);
    void closeSlide();

    std::int32_t selectBound() const { return m_selectBound; }
    std::int32_t selectedFriendIndex() const { return m_selectedFriendIndex; }
    const std::vector<std::shared_ptr<FriendBarUI>>& friendBarList() const { return m_friendBarList; }
    const std::vector<std::shared_ptr<FriendBarUI>>& nearByBarList() const { return m_nearByBarList; }
    ui::KvCommonList* friendMCPoint() const { return m_friendMCPoint.get(); }
    FriendMenuUI* menuUI() const { return m_menuUI.get(); }
    scene::TextField* txtMessageNumtext() const { return m_txtMessageNumtext.get(); }
    scene::TextField* txtNewNumtext() const { return m_txtNewNumtext.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void addCard(const std::shared_ptr<FriendBarUI>& card, std::vector<std::shared_ptr<FriendBarUI>>& list);
    void openNews(bool reports);
    void send(const std::shared_ptr<net::NetCommand>& request);
    const std::vector<std::shared_ptr<FriendBarUI>>& tabCards() const;

    FriendManager& m_friends;
    NewsEnvironment& m_environment;
    std::int32_t m_selectedFriendIndex = -1;
    std::int32_t m_selectBound = 0;
    std::string m_presentAsked;
    std::shared_ptr<scene::Image> m_friendBg;
    std::shared_ptr<ui::KvCommonList> m_friendMCPoint;
    std::vector<std::shared_ptr<FriendBarUI>> m_friendBarList, m_nearByBarList;
    std::shared_ptr<ui::KvImageButton> m_closeButton, m_myFriendButton, m_aboutManButton, m_messageButton,
        m_attackNewsButton;
    std::shared_ptr<scene::TextField> m_txtMessageNumtext, m_txtNewNumtext;
    std::shared_ptr<FriendMenuUI> m_menuUI;
    std::shared_ptr<scene::Tween> m_tween;
    scene::Subscription m_stageTouch;
    scene::Subscription m_listChange;
};

} // namespace kv::social
