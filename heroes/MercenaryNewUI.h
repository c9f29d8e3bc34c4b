#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/hero/FullAttrInfo.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::kit {
class TabBar;
}
namespace kv::net {
class GameClient;
namespace messages {
class MercenaryCheckNotify;
class MercenaryEquipmentCheckNotify;
class MercenaryUpgradeStarAnswer;
class MercenaryFitAnswer;
} // namespace messages
} // namespace kv::net
namespace kv::ui {
class KvButton;
class KvCommonList;
struct ConfirmBoxReturnInfo;
} // namespace kv::ui

namespace kv::heroes {

class HeroEquipSurroundings;
class MercenaryNewBar;
class MercenaryNewGapBar;

// The roster: every hero type of the game in one scrolling list, two rows to a line. Heroes the player owns
// and heroes ready to be summoned come first, then a separator, then the heroes not yet summoned; the tabs
// filter by formation row. Tapping a ready hero offers the summon for its gold; tapping an owned one closes the
// roster and opens the hero detail. The window lives for the run and keeps its rows current while hidden, so
// the right menu's badge can ask it (anyRowCanUp).
class MercenaryNewUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::mercenaryNewUI;
    static constexpr std::string_view LAYOUT = "MercenaryNewUIMC";
    static constexpr std::string_view UI_RES = "ui/mercenaryUI/mercenaryUI.atf";
    static constexpr std::int32_t TYPE_ALL = -1;
    static constexpr std::int32_t TYPE_FRONT = 0;
    static constexpr std::int32_t TYPE_CENTRE = 1;
    static constexpr std::int32_t TYPE_BEHIND = 2;
    static constexpr std::int32_t LIST_WIDTH = 1070;
    static constexpr std::int32_t LIST_HEIGHT = 575;

    using FullAttrInfo = game::FullAttrInfo;

    explicit MercenaryNewUI(net::GameClient* client);
    ~MercenaryNewUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    std::optional<scene::Point> getElementPoint(std::string_view targetName, scene::Point* resultPoint) override;

    void tabBtnFun(std::int32_t value);
    void sortMercenaryList(std::int32_t type);
    void resetMerList(const net::messages::MercenaryCheckNotify& cmd);
    void onEquipmentCheck(const net::messages::MercenaryEquipmentCheckNotify& cmd);
    void onUpgradeMercenary(const net::messages::MercenaryUpgradeStarAnswer& cmd);
    void onMercenaryFitAnswer(const net::messages::MercenaryFitAnswer& cmd);
    void onSelectGoods();
    void upCall(ui::ConfirmBoxReturnInfo& info);
    // The assemble rules the rows' equipment slots ask; the rows are checked again.
    void setEquipSurroundings(std::shared_ptr<const HeroEquipSurroundings> rules);
    // The right menu's red dot: some row that was in the owned group can improve.
    bool anyRowCanUp();

    const std::map<std::int32_t, std::shared_ptr<MercenaryNewBar>>& mercenaryBarMap() const { return m_barMap; }
    const std::map<std::int32_t, std::shared_ptr<MercenaryNewBar>>& mercenaryHaveBarMap() const { return m_haveBarMap; }
    const std::vector<std::shared_ptr<MercenaryNewBar>>& mercenaryBarList() const { return m_barList; }
    ui::KvCommonList* merList() const { return m_merList.get(); }
    kit::TabBar* tabBar() const { return m_tabBar.get(); }
    MercenaryNewGapBar* gapBar() const { return m_gapBar.get(); }
    bool needSort() const { return m_needSort; }
    // The owned and not-owned rows in list order, as last grouped.
    const std::vector<std::shared_ptr<MercenaryNewBar>>& ownedRows() const { return m_owned; }
    const std::vector<std::shared_ptr<MercenaryNewBar>>& notOwnedRows() const { return m_notOwned; }
    std::int32_t selectedType() const;
    // The row the player last selected (null when the last selection was no row): where the road back from an
    // item source leads.
    const std::shared_ptr<MercenaryNewBar>& currrntMerBar() const { return m_currrntMerBar; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void createMercenaryList();
    void regroup(std::int32_t type);
    void fillList();
    void saveLeftFullInfo(const std::string& merId);
    void saveRightFullInfo(const std::string& ownerId);
    void showFullAttr();

    net::GameClient* m_client = nullptr;
    std::shared_ptr<const HeroEquipSurroundings> m_equipRules;
    std::shared_ptr<ui::KvButton> m_buttonClose;
    std::shared_ptr<kit::TabBar> m_tabBar;
    std::shared_ptr<scene::Sprite> m_poiintMerList;
    std::shared_ptr<ui::KvCommonList> m_merList;
    std::vector<std::shared_ptr<MercenaryNewBar>> m_barList;
    std::map<std::int32_t, std::shared_ptr<MercenaryNewBar>> m_barMap;
    std::map<std::int32_t, std::shared_ptr<MercenaryNewBar>> m_haveBarMap;
    std::vector<std::shared_ptr<MercenaryNewBar>> m_owned;
    std::vector<std::shared_ptr<MercenaryNewBar>> m_notOwned;
    std::shared_ptr<MercenaryNewGapBar> m_gapBar;
    std::shared_ptr<MercenaryNewBar> m_currrntMerBar;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    bool m_needSort = true;
    std::optional<FullAttrInfo> m_leftInfo;
    std::optional<FullAttrInfo> m_rightInfo;
    std::vector<net::CommandSubscription> m_listeners;
    scene::Subscription m_listChange;
    scene::Subscription m_tabChange;
    scene::Subscription m_closeTap;
};

} // namespace kv::heroes
