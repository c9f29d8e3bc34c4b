#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "ui/list/KvListBarBase.h"

namespace kv::net {
class GameClient;
class NetCommand;
} // namespace kv::net
namespace kv::net::messages {
class PlayerExpCheckNotify;
class PlayerGoldCheckNotify;
class PlayerItemAddedNotify;
} // namespace kv::net::messages
namespace kv::platform {
class EventLoop;
class Timer;
} // namespace kv::platform
namespace kv::ui {
class KvButton;
class KvCommonList;
class KvTextField;
} // namespace kv::ui

namespace kv::battle {

// One gained item of the settlement: its slot with the icon over it.
class OneGoods : public ui::KvListBarBase {
public:
    static constexpr double SCALE = 0.8;
    void setData(std::any value) override;
};

// The settlement's item rows: five cells side by side, 10 apart, in a list 600 x 260.
class ItemList : public scene::Sprite {
public:
    ItemList();
    void addItemList(const std::vector<std::string>& codes);
    ui::KvCommonList* list() const { return m_listMercenary.get(); }
    const std::vector<std::shared_ptr<OneGoods>>& cells() const { return m_mercenaryBarList; }

private:
    std::shared_ptr<ui::KvCommonList> m_listMercenary;
    std::vector<std::shared_ptr<OneGoods>> m_mercenaryBarList;
};

// The settlement panel of a trusteeship period: while listening it sums the player's gold and experience
// changes and keeps the item gains; switching listening off pops it up, counts the gold up in twenty steps of
// 10 ms (ending on the exact sum, also when the player spent more than gained) and lists the gained items.
// Nothing in the game switches listening on; the window opens by name or from a feature that does.
class TrusteeshipUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::trusteeshipUI;
    static constexpr std::string_view UI_RES = "ui/trusteeship/trusteeship.atf";
    static constexpr std::string_view LAYOUT = "TrusteeshipUIMC";
    static constexpr double DELAY_MS = 10;
    static constexpr std::int32_t REPEAT_COUNT = 20;

    TrusteeshipUI(net::GameClient* client, platform::EventLoop* loop);
    ~TrusteeshipUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void setAddListener(bool boo);
    bool listening() const { return m_flag; }
    void settleAccount();
    void onShowUI() override;
    void onClickOk();
    // The player leaves the world: listening ends without a settlement and nothing of theirs stays.
    void clearPlayerState();

    void onPlayerGoldCheck(const net::messages::PlayerGoldCheckNotify& gold);
    void onPlayerExpCheck(const net::messages::PlayerExpCheckNotify& exp);
    void onItemAddedNotify(const net::messages::PlayerItemAddedNotify& added);

    double goldChange() const { return m_goldChange; }
    double expChange() const { return m_expChange; }
    ui::KvTextField* txtGold() const { return m_txtGold.get(); }
    ui::KvTextField* txtexp() const { return m_txtexp.get(); }
    ItemList* itemList() const { return m_itemList.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& converted) override;
    void onConstructed() override;

private:
    void expArrFun();
    void goldArrFun();
    void rewardArrFun();
    void resetData();
    void stopListening();

    net::GameClient* m_client;
    std::vector<net::CommandSubscription> m_listeners;
    platform::EventLoop* m_loop;
    std::shared_ptr<ui::KvButton> m_btnOK;
    std::shared_ptr<ui::KvTextField> m_txtGold;
    std::shared_ptr<ui::KvTextField> m_txtexp;
    std::shared_ptr<ui::KvTextField> m_bgTitleTxt;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::shared_ptr<ItemList> m_itemList;
    std::vector<std::shared_ptr<net::messages::PlayerItemAddedNotify>> m_rewardArr;
    std::unique_ptr<platform::Timer> m_goldTimer;
    std::unique_ptr<platform::Timer> m_expTimer;
    double m_goldChange = 0;
    double m_expChange = 0;
    std::int32_t m_goldFlag = 0;
    std::int32_t m_goldTicks = 0;
    bool m_flag = false;
    bool m_okListening = false;
};

} // namespace kv::battle
