#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "platform/EventLoop.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"
#include "ui/list/KvListBarBase.h"

namespace kv::net::messages {
class ActivityContentCheckNotify;
class ActivityFetchAnswer;
} // namespace kv::net::messages
namespace kv::ui {
class KvCommonList;
class KvImageButton;
class KvScorllTxt;
class KvTextField;
} // namespace kv::ui

namespace kv::events {

class FirstChargeUI;
class OpenServerItem;
class OpenServerListBar;
class OpenServerManager;

// What the events window needs of the head panel: its event button's red dot.
class OpenServerHost {
public:
    virtual void setActivityDot(bool visible) = 0;
    virtual bool activityDotVisible() const = 0;

protected:
    ~OpenServerHost() = default;
};

// The server-launch events window: a tab per running activity, the selected one's title, description,
// countdown and award rows. Made once the player is in and kept for the run: it takes the world's content
// pushes (8194) into the model and rebuilds its tabs a second later, answers claims (8193), and every 500 ms
// keeps the countdown while shown and the head panel's red dot while closed (the timer only lights it).
class OpenServerUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::openServerUI;
    static constexpr std::string_view LAYOUT = "OpenServerUIMC";
    static constexpr std::string_view UI_RES = "ui/openServer/openServer.atf";
    static constexpr std::string_view FITST_GIFT_CODE = "firstGift";
    static constexpr double REBUILD_DELAY = 1.0;
    // Every activity is a tab and every row of one a row object, made at each push: content past these is
    // the server's fault and is refused whole (logged), so a push cannot build without end.
    static constexpr std::size_t MAX_ACTIVITIES = 64;
    static constexpr std::size_t MAX_ACTIVITY_ROWS = 128;
    static constexpr double TIMER_MS = 500;

    OpenServerUI(OpenServerManager& model, OpenServerHost& host, platform::EventLoop& loop);
    ~OpenServerUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    void onClickClose();
    void onSelectMercenary();
    void setActivity(const std::string& actCode);
    void clear();
    void initItem();
    void onActCheckVersionNotify(const net::messages::ActivityContentCheckNotify& cmd);
    void onActivityFetchAnswer(const net::messages::ActivityFetchAnswer& cmd);
    void cheakActPass();
    void cheakTypeReadPint();
    void checkOutRedPiont(bool isTimer = false);
    void refeshTime();
    void onCheckNoviceGuide();
    // The player left: the tabs, rows and texts go, and so does the model's content.
    void leaveWorld();

    // True when the row of that activity can be claimed now.
    bool isClaimable(const std::string& actCode, const OpenServerItem& row) const;
    const std::vector<std::shared_ptr<OpenServerListBar>>& tabs() const { return m_actListArr; }
    const std::vector<std::shared_ptr<OpenServerItem>>* rowsOf(const std::string& actCode) const;
    ui::KvCommonList* typeList() const { return m_typeList.get(); }
    ui::KvCommonList* rowList() const { return m_listOpenServerItem.get(); }
    ui::KvTextField* titleField() const { return m_txtDeyName.get(); }
    ui::KvTextField* timeField() const { return m_txtTime.get(); }
    ui::KvScorllTxt* sayText() const { return m_txtSay.get(); }
    scene::DisplayObject* rowArea() const { return m_pointList.get(); }
    std::int32_t builds() const { return m_builds; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void addListen();
    void rebuild();
    bool hasClaimable(const std::string& actCode) const;
    // Inside the activity's window: the whole last second belongs to it.
    static bool inWindow(std::string_view dateLimit);
    std::string countdownOf(std::string_view dateLimit) const;

    OpenServerManager& m_model;
    OpenServerHost& m_host;
    platform::Timer m_checkNoviceGuideTimer;
    std::int32_t m_selectedTypeIndex = -1;
    std::int32_t m_builds = 0;
    std::shared_ptr<ui::KvScorllTxt> m_txtSay;
    std::shared_ptr<ui::KvCommonList> m_typeList;
    std::shared_ptr<ui::KvCommonList> m_listOpenServerItem;
    std::shared_ptr<FirstChargeUI> m_firstChargeUI;
    std::vector<SlotPtr> m_iconAnchorList;
    std::map<std::string, std::vector<std::shared_ptr<OpenServerItem>>> m_activityObj;
    std::vector<std::shared_ptr<OpenServerListBar>> m_actListArr;
    std::string m_currActivity;
    std::string m_oldOverTimes;
    std::shared_ptr<scene::Sprite> m_bg;
    std::shared_ptr<ui::KvTextField> m_txtDeyName, m_txtTime;
    std::shared_ptr<ui::KvImageButton> m_cmdClose;
    std::shared_ptr<scene::Sprite> m_typelistPoint, m_pointList;
    std::vector<net::CommandSubscription> m_listeners;
};

} // namespace kv::events
