/*
 * Declares the window for soul progress and the soul-equip list, which is also the host that the
 * list's cells call back. The soul's state stays in the SoulManager it refers to; the window holds
 * display parts, the latest figures for a feed and the equip cells, kept by rank and by code.
 * Server messages come in through the on... handlers, while a tap on a cell comes in through
 * setPlayerSoulEquipShow and may then go from the cell straight to the model. The model must
 * therefore outlive both the window and its cells.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/soul/SoulEquipBarUI.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Image;
class TextField;
class Tween;
} // namespace kv::scene
namespace kv::kit {
class ProgressBar;
class TabBar;
} // namespace kv::kit
namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class SoulCheckNotify;
class SoulStarUpRequest;
class SoulLevelUpNotify;
class SoulStarUpAnswer;
class SoulEquipCheckNotify;
class SoulEquipFragmentAddedNotify;
class PlayerChangeMatrixAnswer;
} // namespace kv::net::messages
namespace kv::game {
class GameMercenary;
}
namespace kv::ui {
class KvButton;
class KvCommonList;
class KvImageButton;
} // namespace kv::ui

namespace kv::items {

class SoulManager;
class SoulEquipBarUI;
class SoulScreenLinks;

// The soul screen: the soul's level, five stars, the experience bar, the values of eight attributes and the
// upgrade button with the cost of one feed (soul-experience items from the bag, else money) on one side; the
// soul equips by rank, two to a row, and the leader hero wearing the previewed one on the other. Made once with
// the connection and never destroyed: its handlers follow the soul messages shown or hidden.
class SoulBoxUI : public ui::KvUIBase, public SoulEquipBarHost {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::soulUI;
    static constexpr std::string_view LAYOUT = "SoulBoxUIMC";
    static constexpr std::string_view UI_RES = "ui/soulUI/soulUI.atf";
    static constexpr std::string_view SOUL_ADD_STAR_EFF_CODE = "C_SoulAddStar";
    static constexpr std::string_view SOUL_ADD_EXP_EFF_CODE = "C_SoulAddExp";
    static constexpr std::string_view SOUL_ADD_EXP_CRIT_EFF_CODE = "C_SoulAddExpCrit";
    static constexpr std::string_view SOUL_ADD_EXP_HCRIT_EFF_CODE = "C_SoulAddExpHighCrit";
    static constexpr std::string_view SOUL_LEVEL_UP_STAR_EFF_CODE = "C_SoulLevelUpStar";
    static constexpr std::string_view SOUL_STAR_CHANGE_CODE = "C_SoulStarChangeEffect";
    // Sizes the array of star images, so star(i) is valid for i from 0 to 4.
    static constexpr std::size_t STARS = 5;
    // Sizes the per-rank table of cells: its valid indices run from 0 to 5.
    static constexpr std::size_t RANK_LISTS = 6;
    static constexpr std::int32_t MAX_FEED_ITEMS = 5;
    static constexpr double EXP_TWEEN_TIME = 0.5;
    static constexpr double STAR_FLIGHT_GAP = 0.2;
    static constexpr double FULL_ATTR_DELAY = 1.6;
    static constexpr std::int32_t STAR_FLIGHT_MS = 600;
    // The eight attribute ids in the layout's order.
    static constexpr std::array<std::int32_t, 8> ATTRS = {170, 300, 140, 143, 200, 220, 180, 160};

    SoulBoxUI(SoulManager& model, net::GameClient* client, SoulScreenLinks* links);
    ~SoulBoxUI() override;

    // Returns owned strings because UI_RES is only a view; the caller gets a list it can keep.
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    double expP() const { return m_cExpP; }
    void setExpP(double value);

    void onSoulCheck(const net::messages::SoulCheckNotify& notify);
    // Takes a pointer where the other message handlers take references, so its signature also
    // admits a call with no notify at hand.
    void onSoulOrStarLevelUp(const net::messages::SoulLevelUpNotify* levelUp);
    void onSoulExpUp(const net::messages::SoulStarUpAnswer& answer);
    void onSoulEquipCheck(const net::messages::SoulEquipCheckNotify& notify);
    void onAddFragment(const net::messages::SoulEquipFragmentAddedNotify& notify);
    void onChangeMatrixAnswer(const net::messages::PlayerChangeMatrixAnswer& answer);
    void refreshSoulAttr();
    void clearSoulAttr();
    void refreshUpStarCost();
    void onClickUpgradeSoul();
    void showFullAttrUI(std::int32_t lv);
    void showSoulEquipBarByRank(std::int32_t rank);
    void setUsingSoulEquipCode(const std::string& code);
    void checkPlayerModel();
    // A cell calls this first on every tap and only then reads its own control status. An
    // implementation that refreshes that cell can thus change which action the same tap carries
    // out.
    void setPlayerSoulEquipShow(const std::string& code) override;
    // Yields a borrowed pointer: the cell belongs to the window's shared pointers, so callers must
    // not delete it or keep it beyond them.
    SoulEquipBarUI* getSoulEquipBarByCode(std::string_view code) const;
    // A toast, through the run's message boxes.
    void showLiteMessage(const std::string& text) override;

    bool needRefreshAttr() const { return m_needRefreshAttr; }
    bool hasUpStarItems() const { return m_hasUpStarItems; }
    std::int32_t currItems() const { return m_currItems; }
    const std::string& upStarItemCode() const { return m_upStarItemCode; }
    bool isShowClew() const { return m_isShowClew; }
    std::int32_t showedSoulRank() const { return m_showedSoulRank; }
    // The codes of the bars on show, row by row.
    std::vector<std::vector<std::string>> listedRows() const;
    const std::vector<std::shared_ptr<SoulEquipBarUI>>& itemList() const { return m_itemList; }
    game::GameMercenary* mercenaryModel() const { return m_mercenaryModel.get(); }
    std::int32_t modelBuilds() const { return m_modelBuilds; }
    SoulEquipBarUI* usingSoulEquipBar() const { return m_usingSoulEquipBar; }
    scene::TextField* attrText(std::int32_t attr) const;
    scene::TextField* field(std::string_view name) const;
    // The index is not checked here; a value of STARS or more reads past the array.
    scene::Image* star(std::size_t i) const { return m_starImages[i].get(); }
    kit::ProgressBar* progressBar() const { return m_progressBar.get(); }
    kit::TabBar* tabBar() const { return m_tabBar.get(); }
    // Tells whether a tween is held, not whether it still moves. A finished tween counts as
    // running until the pointer is reset.
    bool expTweenRunning() const { return static_cast<bool>(m_expBarTween); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void addListener();
    void createAllSoulEquipBar();
    void stopExpTween();
    void onExpTweenDone();
    void doUpgradeSoul(bool confirm);
    void send(const std::shared_ptr<net::messages::SoulStarUpRequest>& request);
    // The weak pointer lets a delayed call find out that the effect is already gone, and keeps the
    // call from prolonging its life.
    void showSoulLevelUpStarEff(const std::weak_ptr<scene::DisplayObject>& effect);
    std::shared_ptr<SoulBoxUI> self();

    // A reference, so it can be neither null nor rebound: the model has to exist before the window
    // and outlive it.
    SoulManager& m_model;
    net::GameClient* m_client = nullptr;
    SoulScreenLinks* m_links = nullptr;
    // Starts true, so a new window counts its attribute values as stale before any message has
    // arrived.
    bool m_needRefreshAttr = true;
    bool m_hasUpStarItems = false;
    std::int32_t m_currItems = 0;
    bool m_isShowClew = false;
    std::string m_upStarItemCode;
    double m_cExpP = 0;
    std::shared_ptr<scene::Tween> m_expBarTween;
    std::shared_ptr<scene::Sprite> m_bg;
    std::map<std::int32_t, std::shared_ptr<scene::TextField>> m_attrTextMap;
    // The transparent comparator allows a lookup by string_view without building a string, which
    // suits field(name). The map of cells by code below uses it for the same reason.
    std::map<std::string, std::shared_ptr<scene::TextField>, std::less<>> m_fields;
    std::array<std::shared_ptr<scene::Image>, STARS> m_starImages;
    std::shared_ptr<ui::KvImageButton> m_cmdClose;
    std::shared_ptr<ui::KvButton> m_upgradeSoulButton;
    std::shared_ptr<kit::TabBar> m_tabBar;
    std::shared_ptr<scene::Sprite> m_listPoint;
    std::shared_ptr<scene::Sprite> m_rolePoint;
    std::shared_ptr<kit::ProgressBar> m_progressBar;

    // Cells are held by shared pointer here, in the map by code and in m_itemList. Dropping one
    // from a single container does not destroy it while another still holds it.
    std::array<std::vector<std::shared_ptr<SoulEquipBarUI>>, RANK_LISTS> m_soulEquipBarListOfRank;
    std::map<std::string, std::shared_ptr<SoulEquipBarUI>, std::less<>> m_soulEquipBarMap;
    // Starts at -1, which is no index into the six rank lists, so no list counts as shown at
    // first.
    std::int32_t m_showedSoulRank = -1;
    std::vector<std::shared_ptr<SoulEquipBarUI>> m_itemList;
    std::shared_ptr<ui::KvCommonList> m_listSoul;
    // Borrowed from the shared cells and not kept alive by this pointer. Code that drops or
    // rebuilds the cells has to clear or reassign it, or it dangles.
    SoulEquipBarUI* m_usingSoulEquipBar = nullptr;
    std::shared_ptr<game::GameMercenary> m_mercenaryModel;
    std::int32_t m_modelBuilds = 0;

    // Members are destroyed in reverse order of declaration, so these two handle lists go before
    // the cells, fields and model view above them. Keep them last: handlers reach those parts.
    std::vector<scene::Subscription> m_subscriptions;
    std::vector<net::CommandSubscription> m_listeners;
};

} // namespace kv::items
