/*
 * Declares one window whose modes share the same slots, texts and price fields, which is why
 * showEquipAssemble clears the content before it fills in a rule. Plain assemble and evolve both
 * go through that method and differ by m_isEvolve. A press in those modes runs in fixed order:
 * onClickAssemble checks and captures the request, sendAssembleCmd sends it once the effect time
 * is over, and onAssembleNotify redraws from the answer. m_isAssembling covers that stretch and
 * makes a second press do nothing.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/assemble/MaterialFeed.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"
#include "ui/icon/IconRouteWindows.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class AssembleItemAnswer;
class GameItemInfo;
} // namespace kv::net::messages
namespace kv::platform {
class Timer;
}
namespace kv::scene {
class DelayedCall;
class Image;
class Sprite;
class Texture;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class IconItem;
class IconItemAnchorage;
class KvImageButton;
class KvSTLTextField;
class KvTextField;
class StarBarUI;
} // namespace kv::ui

namespace kv::items {

class AssembleManager;
class EquipUI;
class ExpBarLegs;

// The full-size assemble window: levels one equipment with materials from the bag (upgrade mode), shows an
// assemble rule's product, materials and price (plain assemble), and evolves an equipment by its rule into
// the next one (evolve mode). It checks locally, sends the request and redraws from the models when the
// answer arrives; the world decides every outcome.
class AssembleUI : public ui::IconItemUIBase, public ui::IAssembleUI {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::AssembleUI;
    static constexpr std::string_view LAYOUT = "AssembleUIMC";
    static constexpr std::string_view UI_RES = "ui/assemble/AssembleUI.atf";
    static constexpr std::string_view ASSEMBLE_BOTTOM_CODE1 = "C_AssembleBottom1";
    static constexpr std::string_view ASSEMBLE_BOTTOM_CODE2 = "C_AssembleBottom2";
    static constexpr std::string_view ASSEMBLE_TOP_CODE = "C_AssembleTop";
    static constexpr std::string_view ASSEMBLE_RIGHT_CODE = "C_AssembleRight";
    static constexpr std::string_view ASSEMBLE_SUNCESS_CODE1 = "C_AssembleSuccess1";
    static constexpr std::string_view ASSEMBLE_SUNCESS_CODE2 = "C_AssembleSuccess2";
    static constexpr std::string_view ASSEMBLE_SUNCESS_CODE3 = "C_AssembleSuccess3";
    static constexpr std::string_view ASSEMBLE_FAIL_CODE = "C_AssembleFail";
    static constexpr std::string_view ITEM_LEVEL_UP_CODE = "C_ItemLevelUp";
    static constexpr std::string_view BAR_DONE_CODE = "CL_upgroundDone";
    static constexpr std::string_view TYPE_ASSEMBLE = "assemble";
    static constexpr std::string_view TYPE_UPGRADE = "upgrade";
    // Sizes the material slot and text arrays together and bounds the fill in countInto, so index
    // i means the same material in all of them.
    static constexpr std::size_t MATERIAL_SLOTS = 5;
    static constexpr double SLIDE_FROM = -768;
    static constexpr double SLIDE_TIME = 0.7;
    static constexpr double GUARD_SECONDS = 6;
    static constexpr double TIME_OUT_SECONDS = 1;
    static constexpr double LEG_SECONDS = 2;
    // In milliseconds, unlike the constants named in seconds: 2000 puts two seconds of effects
    // between the press and the request.
    static constexpr std::int32_t ASSEMBLE_EFFECT_MS = 2000;
    // Compared with "type" in the product's item config; a product of another type gets no
    // attribute text and no experience bar.
    static constexpr std::int32_t EQUIPMENT = 4;
    // Written to the request only when its owner id is the local player's; for another owner the
    // request keeps its default owner type.
    static constexpr std::uint32_t OWNER_PLAYER = 1;

    AssembleUI(AssembleManager& rules, net::GameClient* client);
    // Has to be defined where platform::Timer is complete, because m_assembleTimer is a unique_ptr
    // to a type that is only forward declared here.
    ~AssembleUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    // Hands out the member list itself, not a copy, so the pointer is good only as long as the
    // window lives.
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onShowUI() override;
    void onCloseUI() override;
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    void showEquipUpgrade(const ItemInfoPtr& itemInfo, std::string_view backUIName) override;
    void showEquipAssemble(std::int32_t ruleIndex, bool isEvolve, std::string_view backUIName,
                           const ItemInfoPtr& upgradeItemInfo) override;

    void onClickBack();
    void onClickUpgrade();
    void onClickAssemble();
    // Run by the timer that onClickAssemble starts, or called by it directly when there is no
    // event loop. It reads the captured owner and rule, so a press must have set them first.
    void sendAssembleCmd();
    void onUpgradeNotify();
    void onAssembleNotify(const net::messages::AssembleItemAnswer& answer);
    void refreshLevelTo(std::int64_t totalExp);
    void setDefaultSelectAll();
    void clearContent();
    // Adds up the bag and the worn slots. needMaxLevel narrows only equipment; other items count
    // by stack size whatever the flag says.
    std::int32_t getHaveItemsNum(std::string_view itemCode, bool needMaxLevel) const;

    // What the window shows and holds, for its tests.
    const std::string& currentType() const { return m_currentType; }
    bool isAssembling() const { return m_isAssembling; }
    bool matchAssembleItems() const { return m_matchAssembleItems; }
    const std::string& unmatchItem() const { return m_unmatchItem; }
    std::int64_t totalExp() const { return m_tally.totalExp; }
    std::int32_t selectedMaterialNum() const { return m_tally.units; }
    const std::map<std::string, std::uint32_t>& selectedItems() const { return m_tally.codes; }
    const std::vector<std::string>& selectedIdItems() const { return m_tally.ids; }
    std::string text(std::string_view child) const;
    // The index is not checked and must be below MATERIAL_SLOTS. The result is null as long as
    // that slot has not been created.
    ui::IconItemAnchorage* materialSlot(std::size_t i) const { return m_materialArr[i].get(); }
    ui::IconItemAnchorage* mainTarget() const { return m_mainTargetItem.get(); }
    scene::Sprite* content() const { return m_allContentSprite.get(); }
    ExpBarLegs* expBar() const { return m_bar.get(); }
    std::int32_t barFill() const { return m_barFill; }
    std::int32_t previewFill() const { return m_previewFill; }
    // Looks at one effect on behalf of four: onClickAssemble starts them together and
    // sendAssembleCmd removes them together.
    bool loopingEffects() const { return m_centerEffect1 != nullptr; }
    ui::KvImageButton* upgradeButton() const { return m_buttonUpgrade.get(); }
    ui::KvImageButton* evolveButton() const { return m_buttonEvolve.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void addListener();
    void setPlayerInfo();
    void setAssembleMaterialItems();
    void setAssembleBassItems();
    // Serves both rows: base picks the base-item slots, texts and rule lookups instead of the
    // material ones, and slots must not exceed the size of the arrays picked.
    void countInto(const std::vector<std::string>& codes, std::size_t slots, bool base);
    void refreshUpgradeMaterials(const std::vector<std::string>& materials);
    void selectMaterial(ui::IconItemAnchorage& slot, ui::IconItem& icon);
    void refreshExpAddBar();
    void armGuard();
    void assembling();
    void leave();
    void clearMaterials();
    void clearBassItems();
    std::shared_ptr<ui::IconItem> productIcon(std::string_view code, const ItemInfoPtr& info);
    std::int32_t attrSum(const std::string& code, std::int32_t level) const;
    // Can give null, and the assemble code tests for that before each use.
    EquipUI* equipScreen() const;
    std::string ownerId() const;
    // Gives a shared pointer from which the timer callback takes a weak one, so that a pending
    // timer does not keep the window alive.
    std::shared_ptr<AssembleUI> self();

    // Held by reference, so the manager must outlive the window.
    AssembleManager& m_rules;
    // Not owned and may be null; sendAssembleCmd then sends nothing but still takes the effects
    // down.
    net::GameClient* m_client;
    // Holds TYPE_ASSEMBLE for evolving as well, so m_isEvolve is needed to tell the two apart.
    std::string m_currentType;
    std::string m_backUIName;
    // Set once a press has passed all its checks and cleared when the answer has been handled.
    bool m_isAssembling = false;
    std::shared_ptr<scene::DelayedCall> m_dell, m_timeOut;
    std::unique_ptr<platform::Timer> m_assembleTimer;
    std::shared_ptr<scene::Sprite> m_allContentSprite;
    std::shared_ptr<scene::Tween> m_infoUITween;
    std::vector<SlotPtr> m_iconAnchorList;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, MATERIAL_SLOTS> m_materialArr;
    // Two entries, matching the literal 2 that setAssembleBassItems passes to countInto.
    std::array<std::shared_ptr<ui::IconItemAnchorage>, 2> m_bassArr;
    std::array<std::shared_ptr<ui::KvTextField>, MATERIAL_SLOTS> m_needMateriaTexts, m_haveMateriaTexts;
    std::array<std::shared_ptr<ui::KvTextField>, 2> m_needBassTexts, m_haveBassTexts;
    std::shared_ptr<ui::IconItemAnchorage> m_mainTargetItem;
    std::shared_ptr<ui::KvTextField> m_noticeTxt, m_costCoinTxt, m_luckyCoinTxt, m_coinTxt, m_actLevelText,
        m_actLevelTextTo, m_levelNameTxt;
    std::shared_ptr<ui::KvSTLTextField> m_txtCurrAttr, m_txtCurrAttrTo;
    std::shared_ptr<scene::Image> m_pointBg, m_pointmaterialBg, m_pointBarBg, m_pointBar, m_pointBar1, m_pointCostCoin,
        m_actLevelTextJT;
    std::shared_ptr<scene::Sprite> m_effectCenterPoint, m_effectLeftPoint, m_effectRightPoint, m_effectSuccessPoint,
        m_topFunctionPoint;
    std::shared_ptr<ui::KvImageButton> m_commonButtonBack, m_buttonEvolve, m_buttonUpgrade;
    std::shared_ptr<scene::Texture> m_barTexture, m_bar1Texture;
    std::shared_ptr<scene::Image> m_currStarPoint;
    std::shared_ptr<scene::Tween> m_currStarTween;
    std::shared_ptr<ui::StarBarUI> m_topStars;
    std::shared_ptr<ExpBarLegs> m_bar;
    std::int32_t m_barFill = 0, m_previewFill = 0;
    scene::Subscription m_backTap, m_upgradeTap, m_evolveTap;
    net::CommandSubscription m_assembleAnswer, m_upgradeAnswer;

    // Upgrade mode.
    std::string m_equipId, m_itemCode, m_expLibId;
    std::vector<std::string> m_upgradeItems;
    // Evolving also adds to this tally: the experience of the base items that would be used up
    // feeds the level preview.
    MaterialTally m_tally;
    // For a rule, the coin price is read first, and the gold price is read into m_costGold only
    // when the coin price is below 1.
    std::int32_t m_costGold = 0, m_costCoin = 0, m_currentLevel = 0, m_maxLevel = 0;
    std::int64_t m_currentExp = 0, m_upgradeNeedExp = 0;
    std::int32_t m_beforeUpNum = 0, m_currUpNum = 0;

    // Assemble and evolve modes.
    std::int32_t m_assembleIndex = 0;
    bool m_isEvolve = false;
    // Both receive the product's code. The first is what onAssembleNotify continues from; the
    // second, with the info below, lets the icon be drawn again when a rule has no targets.
    std::string m_assembleMainItem, m_manTargetAssembleString;
    ItemInfoPtr m_manTargetAssembleGameInfo;
    std::vector<std::string> m_materialItems, m_bassItems;
    // countInto only ever lowers this flag, and m_unmatchItem keeps the name of the first item
    // found short, which the press then reports.
    bool m_matchAssembleItems = true;
    std::string m_unmatchItem;
    // The owner captured when the button was pressed: the request goes to this owner.
    std::string m_requestOwner;
    std::int32_t m_requestRule = 0;
    // Non-null while the effect is on screen; the pointer is the handle by which sendAssembleCmd
    // removes it.
    std::shared_ptr<scene::DisplayObject> m_centerEffect1, m_centerEffect2, m_topEffect, m_rightEffect;
};

} // namespace kv::items
