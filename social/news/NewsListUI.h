#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/KeyedMap.h"
#include "base/TimeLimiter.h"
#include "scene_events/Subscription.h"
#include "social/news/NewsAtlas.h"
#include "social/news/NewsRow.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::ui {
class KvCommonList;
class KvListBarBase;
} // namespace kv::ui

namespace kv::social {

class FriendManager;
class NewsEnvironment;

// The older friend system's news list: one kind at a time (friend requests, battle invitations, duel reports,
// stamina presents), its rows answering the news. While shown it tells the world of invitations whose time
// ran out, at most once a second; a touch that begins outside it closes it.
class NewsListUI : public ui::KvUIBase, public NewsRowHost {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ReceiveAddFriendUI;
    static constexpr std::string_view LAYOUT = "NewsListUIMC";
    static constexpr std::string_view UI_RES = NEWS_UI_RES;
    static constexpr std::string_view ADDFRIEND = "AddFriend";
    static constexpr std::string_view BATTLENEWS = "BattleNews";
    static constexpr std::string_view BATTLEREPORT = "BattleReport";
    static constexpr std::string_view PRESENTSP = "presentSp";
    // The rows are 720 wide: the list holds them whole.
    static constexpr std::int32_t LIST_WIDTH = 740;
    static constexpr std::int32_t LIST_HEIGHT = 500;
    static constexpr std::int64_t CHECK_MS = 1000;

    NewsListUI(FriendManager& friends, NewsEnvironment& environment);
    ~NewsListUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    void destory() override;

    void refreshAddFriendList(std::string_view type);
    void refreshBattleNewsList(std::string_view type);
    void refreshBattleReportList(std::string_view type);
    void refreshPresentSpList(std::string_view type);

    // An invitation's time starts when it arrives; an answered one is forgotten.
    void timeInvitation(const std::string& sourcePlayerId, std::int64_t leftTimeMs);
    void forgetInvitation(const std::string& sourcePlayerId) override;
    // One pass of the expiry: at most once a CHECK_MS, each invitation past its time told once.
    void checkExpiry();
    // A row that answered leaves the list.
    void removeRow(const std::shared_ptr<ui::KvListBarBase>& row) override;

    FriendManager& friends() override { return m_friends; }
    NewsEnvironment& environment() override { return m_environment; }
    ui::KvCommonList* listPoint() const { return m_listPoint.get(); }
    std::int32_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(std::int32_t value) { m_selectedIndex = value; }
    const std::string& stateType() const { return m_stateType; }
    const base::KeyedMap<base::TimeLimiter>& battleNewsTimeObj() const { return m_BattleNewsTimeObj; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void startRefresh(std::string_view type);

    FriendManager& m_friends;
    NewsEnvironment& m_environment;
    std::shared_ptr<ui::KvCommonList> m_listPoint;
    std::int32_t m_selectedIndex = -1;
    std::string m_stateType;
    base::KeyedMap<base::TimeLimiter> m_BattleNewsTimeObj;
    base::TimeLimiter m_checkTime{CHECK_MS};
    // Reused by each expiry pass, so a pass allocates nothing once it has run.
    std::vector<std::string> m_expired;
    scene::Subscription m_stageTouch;
    scene::Subscription m_frame;
    scene::Subscription m_change;
};

} // namespace kv::social
