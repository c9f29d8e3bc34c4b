/*
 * Declares the equipment window along with the layout names, slot table and timings it works with.
 * The window is built around owner ids: one for the owner on display, one for a hero whose
 * equipment is awaited, and one for the owner of a rank-up in progress. They are kept apart
 * because the user can pick another bar while an answer is still due. Slots are held in several
 * containers for access by position, by kind and by the base class. It also acts as the
 * information panel's host, supplying the owner id and star bars.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/hero/FullAttrInfo.h"
#include "items/equip/DefaultEquipImages.h"
#include "items/equip/EquipUpInfoUI.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"
#include "ui/kit/WindowKit.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class EquipmentUpRankAnswer;
class MercenaryEquipmentCheckNotify;
class GameItemInfo;
class PlayerEquipCheckNotify;
} // namespace kv::net::messages
namespace kv::scene {
class DelayedCall;
class Image;
class Sprite;
class Tween;
} // namespace kv::scene
namespace kv::game {
class GameMercenary;
class GamePlayer;
} // namespace kv::game
namespace kv::ui {
class IconItem;
class IconItemAnchorage;
class KvButton;
class KvCommonList;
class KvImageButton;
class KvSTLTextField;
class KvTextField;
class StarBarUI;
} // namespace kv::ui

namespace kv::items {

class EquipMerIconBar;
class EquipScreenSurroundings;
class EquipUpInfoUI;
class PlayerEquipmentManager;

// The equipment screen of the player's role and of every summoned hero: the owner list, the owner's model,
// figures and rank title, the six worn items with their upgrade prompts, the information panel that slides out
// when a worn item is tapped, and rank-up-all. The screen changes nothing itself: it asks for a hero's
// equipment and sends the rank-up, and follows the server's notifications while shown.
class EquipUI : public ui::IconItemUIBase, public EquipUpInfoHost {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;
    using EquipMap = std::map<std::int32_t, ItemInfoPtr>;

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::EquipUI;
    static constexpr std::string_view LAYOUT = "equipUIMC";
    static constexpr std::string_view UI_RES = "ui/equip/equip.atf";
    static constexpr std::string_view MERCENARY_AND_ROLE_RANKUP_BTN = "C_merAndRoleRankupEffCode";
    static constexpr std::string_view MERCENARY_AND_ROLE_RANK_EFF = "C_merAndRoleRankupEffCartoon";
    static constexpr std::int32_t MAX_RANK = 7;
    // Wait given to m_checkEquipUpgradeCaller before it runs the upgrade check.
    static constexpr double PROMPT_DELAY = 0.5;
    static constexpr double RANK_UP_DELAY = 1.0;
    static constexpr double COMPARISON_DELAY = 0.1;
    static constexpr double SLIDE_TIME = 0.7;
    // Both distances are subtracted from slideBase(), so the larger one lies further left and the
    // panel travels 474 - 123 = 351.
    static constexpr double SLIDE_FROM = 123;
    static constexpr double SLIDE_TO = 474;
    // Item kind and layout child name of each slot. The index is shared with m_slots, so both
    // arrays must keep the same length, and worn items of a kind not listed here are not
    // displayed.
    static constexpr std::array<std::pair<std::int32_t, std::string_view>, 6> SLOTS = {{{11, "ringIconAnchor"},
                                                                                        {12, "earringIconAnchor"},
                                                                                        {13, "torqueIconAnchor"},
                                                                                        {14, "hatIconAnchor"},
                                                                                        {15, "shoesIconAnchor"},
                                                                                        {16, "clothIconAnchor"}}};

    // The model and the surroundings must outlive the screen; the client may be null, and then no
    // notifications are followed.
    EquipUI(PlayerEquipmentManager& model, EquipScreenSurroundings& surroundings, net::GameClient* client);
    ~EquipUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    // Points into the screen itself, so the result is valid as long as the screen is.
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onShowUI() override;
    // However the screen goes (its back button, or every window closing at the exit to the login scene), the
    // shown owner and the pending work go with it: the next account's showing starts from none.
    void onCloseUI() override;
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    // Lookups for other windows.
    ui::IconItemAnchorage* getEquipIconAnchor(std::int32_t kind) const;
    // Null when no icon matches.
    std::shared_ptr<ui::IconItem> getEquipedOrBagItemIcon(std::string_view itemCode, bool needMaxLevel) const;
    std::vector<std::shared_ptr<ui::IconItem>> getAllItemIcons(std::string_view itemCode, bool needMaxLevel) const;
    // With isRresh false the bar is built but no stars are lit.
    std::shared_ptr<ui::StarBarUI> setStar(std::int32_t starNum, std::int32_t maxStar, double scale = 1,
                                           bool isRresh = true, bool hideEmptyStar = false, std::int32_t space = 1);
    std::shared_ptr<ui::StarBarUI> itemStars(std::int32_t starNum, std::int32_t maxStar) override
    {
        return setStar(starNum, maxStar);
    }

    // When an owner is displayed, this comes before onEquipRefesh. It stops the glow, and
    // onEquipRefesh decides on it afresh, so in the reverse order an owner ready for rank-up-all
    // would be left without it.
    void refeshInfo(const std::string& merId);
    void onEquipRefesh(const std::string& merID);
    // Invalidates pointers obtained from barOf, because every bar is created anew.
    void onMercenaryRefesh();
    void checkAndPromptEquipUpgrade(bool checkNow = false);
    void checkAndFightingMerUpgrade();
    void checkRoleBarPromptEquipUpgrade();
    bool isLevelup() const { return m_isLevelup; }
    // The kinds whose slot shows the upgrade prompt after the last scan.
    const std::set<std::int32_t>& promptedKinds() const { return m_promptedKinds; }
    bool ishighest() const;
    void onEquipAllUp();
    void EquipAllUp();
    void onEquipAllUpRequset(const net::messages::EquipmentUpRankAnswer& answer);
    void showFullAttr();
    void onPlayerEquipCheck(const net::messages::PlayerEquipCheckNotify& notify);
    void onAssembleNotify();
    // The screen's reaction to a hero's equipment: a hero picked before it arrived is shown now.
    void onMercenaryEquipCheck(const net::messages::MercenaryEquipmentCheckNotify& notify);
    void closeUI();

    // Empty while no owner is displayed, which includes the time after closing.
    const std::string& currentMerID() const override { return m_currentMerID; }
    bool iscanup() const { return m_iscanup; }
    bool isShowUI() const { return m_isShowUI; }
    // Closing the window drops both the effect and the call, so this is false afterwards.
    bool rankUpPending() const { return m_upAfterEff != nullptr || m_rankUpCall != nullptr; }
    bool glowing() const { return m_glowing; }
    std::int32_t glowStarts() const { return m_glowStarts; }
    std::int32_t promptScans() const { return m_promptScans; }
    std::int32_t pressEffects() const { return m_pressEffects; }
    const std::string& pendingMerId() const { return m_pendingMerId; }
    const std::string& lastPlayerWeapon() const { return m_lastPlayerWeapon; }
    // The player's role comes first, followed by the heroes in sorted order.
    const std::vector<std::shared_ptr<EquipMerIconBar>>& mercenaryBars() const { return m_mercenaryBarList; }
    EquipMerIconBar* barOf(std::string_view id) const;
    ui::KvCommonList* merList() const { return m_merList.get(); }
    scene::Sprite* infoSprite() const { return m_infoSprite.get(); }
    // Where the panel's slide is measured from: the panel background's x.
    double slideBase() const { return m_equipBG ? m_equipBG->x() : m_equipBGX; }
    scene::DisplayObject* defaultEquipImg(std::int32_t kind) const;
    const std::string& allUpSkin() const { return m_allUpSkin; }
    std::string text(std::string_view child) const;
    std::string deatilTips() const;
    EquipUpInfoUI* infoPanel() const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void onSelectMercenary();
    void checkPlayerModel();
    void setAllUpSkins();
    void startGlow();
    void stopGlow();
    void checkAndSetDefaultImage();
    bool itemCanRankUp(std::string_view itemCode) const;
    bool itemCanLevelUp(std::string_view itemCode, std::int32_t level) const;
    // For the player the result points to m_roleWorn and is overwritten by the next such call.
    // Null means that a hero's equipment is not held.
    const EquipMap* wornOf(const std::string& merId) const;
    std::int32_t ownerRank(const std::string& merId) const;
    bool isPlayer(const std::string& merId) const;
    void retapPanel();
    void flatten();

    PlayerEquipmentManager& m_model;
    EquipScreenSurroundings& m_env;
    net::GameClient* m_client;
    // -1 stands for no selection and differs from every bar's index, so the first selection after
    // a showing takes effect.
    std::int32_t m_selectedMercenaryIndex = -1;
    bool m_isShowUI = false;
    // Whether rank-up-all is possible for the items on display; onEquipRefesh works it out again
    // at each refill.
    bool m_iscanup = false;
    bool m_isLevelup = false;
    bool m_glowing = false;
    std::set<std::int32_t> m_promptedKinds;
    // Layout position of the panel background, used by slideBase() when the background object
    // itself is absent.
    double m_equipBGX = 0;
    std::string m_allUpSkin;
    // Filled by name from the layout, so an entry can be null. The map and the list below contain
    // the same slots without the null ones.
    std::array<std::shared_ptr<ui::IconItemAnchorage>, 6> m_slots;
    std::map<std::int32_t, std::shared_ptr<ui::IconItemAnchorage>> m_equipIconAnchorageMap;
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> m_equipIconAnchorageList;
    // All anchorages of the layout in parsing order, as the base class asks for them.
    std::vector<SlotPtr> m_iconAnchorList;
    DefaultEquipImages m_defaultImages;
    // Shares its bars with m_mercenaryBarObj; both are rebuilt together.
    std::vector<std::shared_ptr<EquipMerIconBar>> m_mercenaryBarList;
    // std::less<> allows a lookup by string_view without building a std::string.
    std::map<std::string, std::shared_ptr<EquipMerIconBar>, std::less<>> m_mercenaryBarObj;
    std::shared_ptr<ui::KvCommonList> m_merList;
    std::string m_currentMerID;
    // Slot tapped last, not owned. It is kept when the owner changes, so the panel moves on to the
    // new owner's item in the same slot.
    ui::IconItemAnchorage* m_currentEquipAch = nullptr;
    // Id of the item the panel last slid in for; empty forces the next tap to slide it again.
    std::string m_currentEquipID;
    // At most one of the two models exists at a time, since displaying one owner destroys the
    // other's.
    std::shared_ptr<game::GameMercenary> m_mercenaryModel;
    std::shared_ptr<game::GamePlayer> m_playerModel;
    // The first carries the panel and is what the slide moves; the second holds backgrounds and
    // texts and must be flattened again after a text changes.
    std::shared_ptr<scene::Sprite> m_infoSprite, m_flateenSprite;
    std::shared_ptr<scene::Tween> m_infoUITween;
    std::shared_ptr<scene::DisplayObject> m_upButEff, m_upAfterEff;
    std::shared_ptr<game::FullAttrInfo> m_leftInfo, m_rightInfo;
    // The rank-up owner captured at the press; the request goes to this owner.
    std::string m_rankUpOwner;
    std::shared_ptr<scene::DelayedCall> m_checkEquipUpgradeCaller, m_rankUpCall, m_comparisonCall;

    std::shared_ptr<ui::KvTextField> m_txtLevelBG, m_txtNameBG, m_txtHp, m_txtAttack, m_txtDefense, m_txtHpbg,
        m_txtAttackbg, m_txtDefensebg;
    std::shared_ptr<ui::KvSTLTextField> m_txtAppellation;
    std::shared_ptr<scene::Sprite> m_appellationPoint, m_pointMercenaryModel, m_pointMerList;
    std::shared_ptr<scene::DisplayObject> m_equipBG;
    std::shared_ptr<ui::KvImageButton> m_equipAllUp;
    std::shared_ptr<scene::DisplayObject> m_buttonBack;
    std::shared_ptr<ui::KvButton> m_buttonDeatil, m_buttongrowup;
    // The handlers capture the screen, so their subscriptions are held as its members.
    scene::Subscription m_backTap, m_allUpTap, m_listChange, m_growupTap;
    net::CommandSubscription m_equipCheck, m_rankAnswer, m_heroEquip, m_itemCheck;
    // The hero whose equipment was asked for and has not arrived.
    std::string m_pendingMerId;
    // Mutable because wornOf is const but refills this map on each call for the player.
    mutable EquipMap m_roleWorn;
    // Weapon code the player's model was last built with, including the default used when no
    // weapon is in use.
    std::string m_lastPlayerWeapon;
    std::int32_t m_glowStarts = 0, m_promptScans = 0, m_pressEffects = 0;
};

} // namespace kv::items
