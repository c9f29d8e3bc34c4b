#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/GainChecks.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::net {
class GameClient;
namespace messages {
class GameItemInfo;
class PlayerItemAddedNotify;
} // namespace messages
} // namespace kv::net
namespace kv::kit {
class Button;
}
namespace kv::scene {
class Image;
class Tween;
} // namespace kv::scene

namespace kv::items {

class AddItemInfoUI;

// The gained-items pop-up: a centred row of up to six item cards that pop in one after another, and OK. Gains
// queue up; a tap anywhere or OK closes the row and, 200 ms later, the next queued gains come up. Gains that
// other screens present (a new weapon or soul equip, equipment, a hero card with a full reveal) are left to
// them; a hero card goes to the reveal from here.
class ItemAddNewUI : public ui::IconItemUIBase {
public:
    using ItemPtr = std::shared_ptr<net::messages::GameItemInfo>;

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ItemAddNewUI;
    static constexpr std::string_view LAYOUT = "ItemAddNewUIMC";
    static constexpr std::string_view UI_RES = "ui/itemAdd/itemAdd.atf";
    static constexpr std::int32_t maxShowCount = 6;
    static constexpr double CARD_SPACING = 140;
    static constexpr double MIN_INNER_WIDTH = 450;
    static constexpr double OUTER_MARGIN = 100;
    static constexpr double POP_IN_TIME = 0.1;
    static constexpr double NEXT_DELAY = 0.2;

    ItemAddNewUI(net::GameClient* client, std::unique_ptr<GainChecks> checks);
    ~ItemAddNewUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;
    void onShowUI() override;
    void onCloseUI() override;
    // Back at the login scene: nothing of the last account's gains is left to show.
    void recoveryToInit() override;

    void onItemAddedNotify(const net::messages::PlayerItemAddedNotify& notify);
    void showItemAddTip(const ItemPtr& item);
    void showNextItemsInfo();
    void closeUI();

    // While true a new gain is queued but does not start the display.
    bool closeOn = false;

    std::int32_t currItemCount() const { return m_currItemCount; }
    bool isLoadingItems() const { return m_isLoadingItems; }
    std::size_t queued() const { return m_showingItems.size(); }
    const std::vector<std::shared_ptr<AddItemInfoUI>>& cards() const { return m_cards; }
    scene::DisplayObject* innerBackground() const { return m_bgItemAddbg2.get(); }
    scene::DisplayObject* outerBackground() const { return m_bgItemAddNew.get(); }
    kit::Button* btnOK() const { return m_btnOK.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void addShowItemInfo(const ItemPtr& item);
    void layoutRow();
    void popIn(const std::shared_ptr<AddItemInfoUI>& card);
    void stopPopIn();
    void clearContent();
    void closeAndGoOn();
    bool battleScreenUp() const;

    net::GameClient* m_client = nullptr;
    std::unique_ptr<GainChecks> m_checks;
    std::int32_t m_currItemCount = 0;
    bool m_isLoadingItems = false;
    std::shared_ptr<scene::Sprite> m_pointItems;
    std::shared_ptr<kit::Button> m_btnOK;
    std::shared_ptr<scene::DisplayObject> m_bgItemAddNew, m_bgItemAddbg2;
    ItemPtr m_itemInfo;
    std::vector<SlotPtr> m_iconAnchorList;
    std::vector<std::shared_ptr<AddItemInfoUI>> m_cards;
    std::deque<ItemPtr> m_showingItems;
    std::shared_ptr<scene::Tween> m_tween;
    std::vector<net::CommandSubscription> m_commands;
    scene::Subscription m_okTap;
    scene::Subscription m_stageTouch;
};

} // namespace kv::items
