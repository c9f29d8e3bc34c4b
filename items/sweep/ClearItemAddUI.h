#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::net {
class GameClient;
namespace messages {
class MercCopyCheckNotify;
class PlayerExpCheckNotify;
class PlayerGoldCheckNotify;
class PlayerItemAddedNotify;
} // namespace messages
} // namespace kv::net
namespace kv::scene {
class DelayedCall;
class Juggler;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvCommonList;
class KvTextField;
} // namespace kv::ui

namespace kv::items {

class ClearItembar;

// The sweep results: while a sweep runs it collects every gain, gold and experience change; when the sweep
// ends it shows them split into passes, one row every 1.5 s (a tap on the backdrop brings the next at once),
// each with its share of gold and experience (the remainders on the last pass) and its gains. The caller says
// which sweep runs: a single or a ten-times elite sweep, or a hero trial's, whose passes are the waves its
// record reports.
class ClearItemAddUI : public ui::IconItemUIBase {
public:
    using Random = std::function<double()>;
    using Gains = std::vector<std::shared_ptr<net::messages::PlayerItemAddedNotify>>;
    enum class Kind { EliteSingle, EliteTenTimes, Trial };

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ClearItemAdd;
    static constexpr std::string_view LAYOUT = "ClearItemAddUIMC";
    static constexpr double PASS_DELAY = 1.5;
    static constexpr std::int32_t LIST_WIDTH = 500;
    static constexpr std::int32_t LIST_HEIGHT = 533;

    ClearItemAddUI(net::GameClient* client, Random random);
    ~ClearItemAddUI() override;

    // Starts collecting; a second start while collecting changes nothing.
    void beginSweep(Kind kind);
    // Stops collecting and shows the results.
    void endSweep();
    // A sweep started or ended by a screen: the registered results window collects while it runs, and the
    // chest tip, which the results stand in for, keeps out of the way.
    static void sweepMode(bool on, Kind kind);
    bool listening() const { return m_flag; }

    void intiAccount();
    void settleAccount();
    void onTimeOutDo();
    void onClickBack();
    void onBackdropTap();

    void onItemAddedNotify(const net::messages::PlayerItemAddedNotify& notify);
    void onPlayerGoldCheck(const net::messages::PlayerGoldCheckNotify& notify);
    void onPlayerExpCheck(const net::messages::PlayerExpCheckNotify& notify);
    void onPlayerMerc(const net::messages::MercCopyCheckNotify& notify);

    void onShowUI() override;
    void recoveryToInit() override;
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    std::int32_t goldNum() const { return m_goldNum; }
    std::int32_t expNum() const { return m_expNum; }
    std::int32_t times() const { return m_times; }
    std::int32_t index() const { return m_index; }
    std::int32_t kind() const { return m_type; }
    const Gains& itemArr() const { return m_itemArr; }
    const std::vector<std::shared_ptr<ClearItembar>>& rows() const { return m_rows; }
    ui::KvCommonList* itemList() const { return m_itemList.get(); }
    ui::KvButton* backBtn() const { return m_backBtn.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void onClose();
    void stopTimer();
    void commonListLaction(std::int32_t height);

    net::GameClient* m_client = nullptr;
    Random m_random;
    Kind m_kind = Kind::EliteSingle;
    std::int32_t m_goldNum = 0;
    std::int32_t m_expNum = 0;
    std::int32_t m_type = 0;
    std::int32_t m_times = 0;
    bool m_flag = false;
    std::int32_t m_number = 0;
    std::int32_t m_numleft = 0;
    std::int32_t m_nummer = 0;
    std::int32_t m_index = 0;
    std::shared_ptr<ui::KvTextField> m_txtTitle;
    std::shared_ptr<scene::Sprite> m_pointSprite;
    std::shared_ptr<ui::KvButton> m_backBtn;
    Gains m_itemArr;
    std::shared_ptr<ui::KvCommonList> m_itemList;
    std::vector<std::shared_ptr<ClearItembar>> m_rows;
    std::vector<SlotPtr> m_iconAnchorList;
    std::shared_ptr<scene::DelayedCall> m_timer;
    std::vector<net::CommandSubscription> m_commands;
    net::CommandSubscription m_mercListener;
    scene::Subscription m_backTrigger;
    scene::Subscription m_backdropTouch;
};

} // namespace kv::items
