/*
 * Declares the tower window, which shows the model's progress and acts as the owner its floor bars
 * report taps to. The base class drives the protected hooks while the layout is built, and the
 * public handlers then serve server reports, taps and button presses. The model and environment
 * are borrowed by reference and must outlive the window, while the bars and widgets are held in
 * shared pointers. The selection is one raw pointer into the bar list, shared by the report
 * handlers, the taps and the reset.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"
#include "world/hero_challenge/HeroChallengeAtlas.h"
#include "world/hero_challenge/HeroFloorBar.h"

namespace kv::net::messages {
class HeroChallengeNotify;
class HeroClearPeopleNotify;
} // namespace kv::net::messages
namespace kv::scene {
class TextField;
}
namespace kv::ui {
class IconItemAnchorage;
class KvButton;
class KvCommonList;
} // namespace kv::ui

namespace kv::world {

class HeroChallengeEnvironment;
class HeroChallengeManager;

// The floor tower: the floors three to a row with their stars and clearers, the selected floor's rewards and
// remarks, the star total, the losses left with the price of one more, and the star award pop-up's button.
// Built once by the run; it follows the progress, clearers and counters shown or hidden.
class HeroChallengeUI : public ui::IconItemUIBase, public HeroFloorBarOwner {
public:
    // Identifies the window both when it closes itself and when it asks for the top bar.
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::HeroChallengeUI;
    static constexpr std::string_view LAYOUT = "HeroChallengeUIMC";
    static constexpr std::string_view UI_RES = HERO_CHALLENGE_UI_RES;
    static constexpr std::int32_t LIST_WIDTH = 567;
    static constexpr std::int32_t LIST_HEIGHT = 434;
    // Sets the size of the slot array, the item names looked up in the layout and the most rewards
    // shown for a floor.
    static constexpr std::size_t REWARD_SLOTS = 3;

    HeroChallengeUI(HeroChallengeManager& model, HeroChallengeEnvironment& environment);
    ~HeroChallengeUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    // Points at the member list, which onParseUIComponent fills, so the result is empty until the
    // layout has been parsed.
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onShowUI() override;
    void recoveryToInit() override;
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    void onHeroChallengeNotify(const net::messages::HeroChallengeNotify& cmd);
    void onHeroClearPeopleNotify(const net::messages::HeroClearPeopleNotify& cmd);
    // Reads the period counters directly, so it can be called at any time after construction.
    void refreshFailTimes();
    void commonListLaction();
    // Ignores null, a locked bar and the bar already selected, so callers can pass the result of
    // bar() unchecked.
    void setFloorSelected(HeroFloorBar* bar);
    void onFloorTapped(HeroFloorBar& bar) override;
    void onClickBuyTimes();
    void onClickExchange();
    void onClickBack();

    HeroFloorBar* bar(std::int32_t floor) const;
    // Null until a floor is selected, and again after recoveryToInit.
    HeroFloorBar* agoFloor() const { return m_agoFloor; }
    const std::vector<std::shared_ptr<HeroFloorBar>>& floorDataList() const { return m_floorDataList; }
    ui::KvCommonList* commonList() const { return m_commonList.get(); }
    scene::Sprite* bg() const { return m_bg.get(); }
    ui::KvButton* btnBuyTimes() const { return m_btnBuyTimes.get(); }
    const std::array<std::shared_ptr<ui::IconItemAnchorage>, REWARD_SLOTS>& itemList() const { return m_itemList; }
    // Finds a changing text field by its layout name; null when none matches.
    scene::TextField* text(std::string_view name) const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void createFloorList();
    void showFloorInfo(HeroFloorBar& bar);

    HeroChallengeManager& m_model;
    HeroChallengeEnvironment& m_environment;
    // Created with the window rather than in onConstructed, because parsing already adds children
    // to it.
    std::shared_ptr<scene::Sprite> m_bg = std::make_shared<scene::Sprite>();
    std::vector<SlotPtr> m_iconAnchorList;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, REWARD_SLOTS> m_itemList;
    // Ordered by floor, with floor 1 at index 0. Its length is fixed when the list is built from
    // the table.
    std::vector<std::shared_ptr<HeroFloorBar>> m_floorDataList;
    std::shared_ptr<ui::KvCommonList> m_commonList;
    // Not owned: it points to a bar kept alive by m_floorDataList.
    HeroFloorBar* m_agoFloor = nullptr;
    // The last finished floor seen in a report that still had a next floor; it tells new progress
    // from a repeated report.
    std::int32_t m_lastChallengeFloor = 0;
    std::shared_ptr<ui::KvButton> m_backButton, m_btnExchange, m_btnBuyTimes, m_cmdStar;
    // The parent under which the scrolling floor list is placed.
    std::shared_ptr<scene::Sprite> m_pointList;
    std::shared_ptr<scene::DisplayObject> m_goldBg;
    std::shared_ptr<scene::TextField> m_txtTotalStars, m_txtLeftTimes, m_txt1StarRemark, m_txt2StarRemark,
        m_txtClearRemark, m_txtFloor, m_txtClearRole, m_txtCostGold, m_wTxtHap, m_wTxtHortation, m_wTxtSay,
        m_wTxtPlayerNum;
    // These and the subscriptions below have callbacks that use this window. Members are destroyed
    // in reverse order, so both lists go before the widgets declared above them.
    std::vector<scene::Subscription> m_taps;
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::world
