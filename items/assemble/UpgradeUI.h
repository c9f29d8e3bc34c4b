/*
 * Declares a window that handles one subject at a time: a single current type, level, experience
 * and material tally serve equipment, heroes and skills alike. One of the three show methods names
 * the subject, icon taps arrive through onClickIcon, and server answers arrive through the two
 * notify handlers. Skills and bag slots are reached through the functions in Sources, handed over
 * at construction, so the class holds no direct reference to either feature.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "items/assemble/MaterialFeed.h"
#include "net/CommandSubscription.h"
#include "net/KeyedMap.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"
#include "ui/icon/IconRouteWindows.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class GameItemInfo;
class ItemUpgradeRankAnswer;
} // namespace kv::net::messages
namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene
namespace kv::ui {
class IconItem;
class IconItemAnchorage;
class KvButton;
class KvImageButton;
class StarBarUI;
} // namespace kv::ui

namespace kv::items {

class ExpBarLegs;

// The generic feed-materials window: levels one equipment item, hero or skill with materials picked from the
// bag at a gold price each, previews the level and attributes they reach, and promotes an item or hero at its
// maximum level. The world decides every outcome; the window redraws from the models when the answer comes.
class UpgradeUI : public ui::IconItemUIBase, public ui::IUpgradeUI {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;
    using SlotList = std::vector<std::shared_ptr<ui::IconItemAnchorage>>;

    // What the window reads from the skills and the bag, which live in other features.
    struct Sources {
        // Invoking an empty std::function throws std::bad_function_call, so fill these in before a
        // path that reads skills can run. The code arrives as a view; an implementation that keeps
        // it must make its own copy.
        std::function<std::int32_t(std::string_view skillCode)> skillLevel;
        std::function<std::int32_t(std::string_view skillCode)> skillExp;
        // The map is lent by reference for the call, so an implementation that sends it later
        // needs a copy.
        std::function<void(std::string_view skillCode, const net::KeyedMap<std::uint32_t>& items)> learnSkill;
        // The bag window's slots in bag order; null without a bag window (the bag window's by default).
        std::function<const SlotList*()> bagSlots;
    };

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::upgradeUI;
    static constexpr std::string_view LAYOUT = "UpgradeUIMC";
    static constexpr std::string_view UI_RES = "ui/upgrade/upgrade.atf";
    static constexpr std::string_view TYPE_EQUIP = "equip";
    static constexpr std::string_view TYPE_MERCENARY = "mercenary";
    static constexpr std::string_view TYPE_SKILL = "skill";
    static constexpr std::string_view ITEM_LEVEL_UP_CODE = "C_ItemLevelUp";
    static constexpr std::string_view BAR_DONE_CODE = "CL_upgroundDone";
    // Sizes m_bagList at compile time, so the valid indexes for materialSlot run from 0 to 11.
    static constexpr std::size_t MAX_BAG_SIZE = 12;
    static constexpr std::int32_t STAR_NUM = 5;
    static constexpr double LEG_SECONDS = 1;
    static constexpr std::int32_t EQUIPMENT = 4;
    static constexpr std::int32_t MERCENARY = 32;

    UpgradeUI(net::GameClient* client, Sources sources);
    ~UpgradeUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    // Hands out the address of the member, not a copy: the caller sees later changes to the list,
    // and the pointer is good only while the window lives.
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onShowUI() override;
    void onCloseUI() override;
    void destory() override;
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    void showEquipment(const ItemInfoPtr& itemInfo, std::string_view backUIName = {});
    void showMercenary(std::string_view mercenaryId, std::string_view backUIName) override;
    void showSkill(std::string_view skillCode, std::string_view backUIName) override;
    // Being static, it cannot read the window's subject or level; both come in as arguments, so it
    // can be called with no window open.
    static std::string getEquipAttrStr(const base::JsonValue* itemConfig, std::int32_t equipLevel,
                                       bool showExtAttr = false);
    // The result shares ownership, so an icon in it stays alive even if its bag slot lets go of it
    // meanwhile.
    std::vector<std::shared_ptr<ui::IconItem>> getHaveMaterialBagIcons(const std::vector<std::string>& items) const;

    void onClickUpgrade();
    void onClickAssemble();
    void onClickBack();
    // Receives no message, so what changed has to be read from elsewhere, while the rank handler
    // below is given its answer.
    void onUpgradeNotify();
    void onUpgradeRankNotify(const net::messages::ItemUpgradeRankAnswer& cmd);
    void setDefaultSelectAll();
    void clearContent();

    // What the window shows and holds, for its tests.
    const std::string& currentType() const { return m_currentType; }
    std::int32_t currentLevel() const { return m_currentLevel; }
    std::int32_t costGold() const { return m_costGold; }
    // Kept in 64 bits because a sum can outgrow 32: 2,000 units worth 2,000,000 each make
    // 4,000,000,000, above the 2,147,483,647 limit. refreshLevelTo takes the same width, so
    // nothing is cut off on the way.
    std::int64_t totalExp() const { return m_tally.totalExp; }
    std::int32_t selectedMaterialNum() const { return m_tally.units; }
    // Refers to the live tally, so copy it to compare a selection before and after a change.
    const std::map<std::string, std::uint32_t>& selectedItems() const { return m_tally.codes; }
    const std::vector<std::string>& selectedIdItems() const { return m_tally.ids; }
    std::string text(std::string_view child) const;
    // The index is not checked and must be below MAX_BAG_SIZE; an entry with no slot yet gives
    // null.
    ui::IconItemAnchorage* materialSlot(std::size_t i) const { return m_bagList[i].get(); }
    ui::IconItemAnchorage* subjectSlot() const { return m_bagIcon.get(); }
    ExpBarLegs* expBar() const { return m_bar.get(); }
    std::int32_t barFill() const { return m_barFill; }
    std::int32_t previewFill() const { return m_previewFill; }
    bool upgradeShown() const;
    const scene::DisplayObject* starRow() const;
    const scene::DisplayObject* barBackground() const;
    bool promoteShown() const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void addListener();
    void removeListener();
    void refreshUpgradeMaterials(const std::vector<std::string>& materials);
    void clearMaterials();
    // Takes references, so the caller must have found both the slot and the icon before calling.
    void selectMaterial(ui::IconItemAnchorage& slot, ui::IconItem& icon);
    void refreshExpAddBar();
    void refreshLevelTo(std::int64_t totalExp);
    void refreshExpBar(std::int32_t percent);
    void put(std::string_view child, const std::string& text);
    void showPromote(bool atMax);
    void effectAtSubject();
    std::string heroAttrText(const base::JsonValue* config, std::string_view id, std::int32_t level) const;
    std::string heroPreviewText(std::string_view id, std::int32_t level) const;
    std::shared_ptr<UpgradeUI> self();

    // A plain pointer does not keep the client alive, so it must outlive every use made of it
    // here.
    net::GameClient* m_client;
    Sources m_sources;
    std::string m_currentType, m_itemCode, m_equipId, m_marcenaryId, m_skillCode, m_backUIName, m_expLibId;
    std::int32_t m_currentLevel = 0, m_maxLevel = 0, m_costGold = 0;
    std::int64_t m_currentExp = 0, m_upgradeNeedExp = 0;
    MaterialTally m_tally;
    std::vector<std::string> m_upgradeItems;
    // Entries start null. The vector below is separate, and it alone is what getIconAnchorage
    // returns, so a slot missing from it is not seen through that method.
    std::array<std::shared_ptr<ui::IconItemAnchorage>, MAX_BAG_SIZE> m_bagList;
    std::vector<SlotPtr> m_iconAnchorList;
    std::shared_ptr<ui::IconItemAnchorage> m_bagIcon;
    std::shared_ptr<scene::DisplayObject> m_pointStar, m_pointExpBar;
    std::shared_ptr<ui::KvButton> m_buttonBack, m_buttonUpgrade;
    std::shared_ptr<ui::KvImageButton> m_buttonAssemble;
    std::shared_ptr<ui::StarBarUI> m_starBar;
    // Forward declarations are enough for these because shared_ptr fixes its deleter on creation;
    // unique_ptr would need the full types where it deletes.
    std::shared_ptr<scene::Image> m_bgBarImg, m_barImg, m_bar1Img;
    std::shared_ptr<scene::Texture> m_barTexture, m_bar1Texture;
    std::shared_ptr<ExpBarLegs> m_bar;
    std::int32_t m_barFill = 0, m_previewFill = 0;
    // Members are destroyed in reverse order, so these go before the controls and state declared
    // above. Keep them last.
    scene::Subscription m_backTap, m_upgradeTap, m_assembleTap;
    net::CommandSubscription m_skillAnswer, m_itemAnswer, m_rankAnswer;
};

} // namespace kv::items
