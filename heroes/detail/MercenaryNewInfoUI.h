/*
 * Holds the state of one hero window and the calls that drive it: an id, a borrowed config row and
 * a shared record say which hero is drawn. Equipment notifications redraw the slots from the
 * manager's data, and a tap on a slot swaps a panel into m_infoSprite. Ranking up all equipment
 * runs as a chain of a tap, a delayed request, an answer, an emblem zoom and a comparison;
 * m_isEquipUpRank and two optional snapshots carry it from step to step. The equipment
 * surroundings arrive separately, and until they do the slots still fill but show no upgrade
 * badge.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "base/TimeLimiter.h"
#include "game/hero/FullAttrInfo.h"
#include "game/hero/HeroCardBag.h"
#include "net/CommandSubscription.h"
#include "net/messages/records/mercenary.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::game {
class GameMercenary;
}
namespace kv::kit {
class ProgressBar;
}
namespace kv::net {
class GameClient;
namespace messages {
class EquipmentUpRankAnswer;
class MercenaryCheckNotify;
class MercenaryEquipmentCheckNotify;
class MercenaryFitAnswer;
class PlayerGoldCheckNotify;
class PlayerBagItemCheckNotify;
} // namespace messages
} // namespace kv::net
namespace kv::scene {
class DelayedCall;
class Image;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
class KvButton;
class KvTextField;
class StarBarUI;
} // namespace kv::ui

namespace kv::heroes {

// Named here without their definitions: the window holds them by shared_ptr, which allows an
// incomplete type. Code that calls into one must include its header.
class HeroDetailSurroundings;
class HeroEquipSurroundings;
class MercenaryImageUI;

// One hero of the roster: name plate, badge, stars, level with its level-up, score, gold of the next level,
// growth, the battle model or the portrait, the leader skill and six equipment slots; four tabs slide a panel
// (attribute list, rank-up, skills, fit) out from under the main panel. Made at game entry and kept; it acts
// on messages only while shown.
class MercenaryNewInfoUI : public ui::IconItemUIBase, public game::HeroWindowProbe {
public:
    using Record = std::shared_ptr<const net::messages::MercenaryInfo>;
    // Four values, as many as m_tabs has buttons; a new value needs a larger array as well.
    enum class Tab { Detail, RankUp, Skill, Fit };

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::mercenaryNewInfoUI;
    static constexpr std::string_view LAYOUT = "MercenaryNewInfoUIMC";
    static constexpr std::string_view UI_RES = "ui/mercenaryUI/mercenaryUI.atf";
    // Effect shown over the m_equipAllUp button while the rank-up is on offer; the next name is
    // the one played at the tap on it.
    static constexpr std::string_view MERCENARY_AND_ROLE_RANKUP_BTN = "C_merAndRoleRankupEffCode";
    static constexpr std::string_view MERCENARY_AND_ROLE_RANK_EFF = "C_merAndRoleRankupEffCartoon";
    static constexpr std::string_view C_ITEM_LEVEL_UP_EFF = "C_ItemLevelUp";
    static constexpr std::int64_t LEVEL_UP_LIMIT_MS = 500;
    // The side area slides from under the main panel to its left.
    static constexpr double SLIDE_FROM = 123;
    static constexpr double SLIDE_TO = 470;
    static constexpr double SLIDE_TIME = 0.7;
    static constexpr double TIPS_DELAY = 0.5;
    static constexpr double NAME_ZOOM_DELAY = 1.0;
    static constexpr double NAME_ZOOM_TIME = 0.2;
    static constexpr double NAME_ZOOM_FROM = 3;
    // m_equipIconAnchorageList is declared with a literal 6, so a change here has to be made there
    // too.
    static constexpr std::size_t EQUIP_SLOTS = 6;
    // ishighest compares with >=, so a hero at equipment rank 7 gets a message and no request,
    // while one at rank 6 can still ask.
    static constexpr std::int32_t MAX_EQUIP_RANK = 7;
    // Gap between the tap and the request. The screen can close or turn to another hero meanwhile,
    // which is why EquipAllUp compares the owner again before sending.
    static constexpr double EQUIP_ALL_UP_DELAY = 0.5;
    // Counted from the answer, while COMPARISON_DELAY counts from the start of the zoom: the zoom
    // starts at 0.5, ends at 0.5 + 0.3 = 0.8, and the comparison opens at 0.5 + 1.0 = 1.5.
    static constexpr double EMBLEM_DELAY = 0.5;
    static constexpr double EMBLEM_ZOOM_FROM = 4;
    static constexpr double EMBLEM_ZOOM_TIME = 0.3;
    static constexpr double COMPARISON_DELAY = 1.0;

    MercenaryNewInfoUI(net::GameClient* client, std::shared_ptr<HeroDetailSurroundings> surroundings);
    ~MercenaryNewInfoUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    // The player's hero, the pending tips and the model go with the player (the next account sees none).
    void recoveryToInit() override;
    // Never null, but it points into this window, so a caller must not keep it longer than the
    // window lives.
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }

    // How the roster opens the screen: clearUI, merInfo, refeshInfo.
    void clearUI();
    // Stores the record and redraws nothing; m_mId and m_mConfig keep their earlier values. With
    // an empty pointer the upgrade badges are judged at level 0 and a rank-up takes no left
    // snapshot.
    void setMerInfo(Record info) { m_mInfo = std::move(info); }
    void refeshInfo(const std::string& mId, const base::JsonValue* config);
    // The key by which messages and records are matched to this screen: a notification for another
    // mercenaryId still counts as the shown hero when its config row has the same type.
    std::int32_t currnMerType() const override;
    // The assemble rules, the bag and the sources the equipment slots and the evolve panel need; set by the run
    // once both are made.
    void setEquipSurroundings(std::shared_ptr<HeroEquipSurroundings> surroundings)
    {
        m_equipSurroundings = std::move(surroundings);
    }
    std::optional<scene::Point> getElementPoint(std::string_view targetName,
                                                scene::Point* resultPoint = nullptr) override;

    void onClickAddLv();
    void openTab(Tab tab);
    void close();
    void onMercenaryCheck(const net::messages::MercenaryCheckNotify& notify);
    void onFitAnswer(const net::messages::MercenaryFitAnswer& answer);
    void onGoldCheck(const net::messages::PlayerGoldCheckNotify& notify);
    void onBagCheck(const net::messages::PlayerBagItemCheckNotify& notify);
    void onEquipCheck(const net::messages::MercenaryEquipmentCheckNotify& notify);
    void onUpRankAnswer(const net::messages::EquipmentUpRankAnswer& answer);
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;
    // Back from an item source: the evolve panel of that rule and hero in the side area, the portrait hidden.
    void showEvolvePanel(std::int32_t ruleIndex, const std::string& merId);
    void refeshEquip();
    void checkAndPromptEquipUpgrade();
    void onClickEquipAllUp();
    bool ishighest() const;

    // What tests read.
    const Record& merInfo() const { return m_mInfo; }
    const std::string& mId() const { return m_mId; }
    bool isUpMerLv() const { return m_isUpMerLv; }
    const std::optional<net::messages::MercenaryInfo>& oldMerInfo() const { return m_oldMerInfo; }
    scene::Sprite* infoSprite() const { return m_infoSprite.get(); }
    scene::Sprite* pointMercenaryModel() const { return m_pointMercenaryModel.get(); }
    scene::Sprite* pointMerType() const { return m_pointMerType.get(); }
    game::GameMercenary* model() const { return m_mercenaryModel.get(); }
    ui::KvButton* tab(Tab tab) const;
    ui::KvButton* btnAddLv() const { return m_btnAddLv.get(); }
    ui::KvTextField* text(std::string_view name) const;
    kit::ProgressBar* fragmentBar() const { return m_fragmentBar.get(); }
    scene::Image* fitUpImg() const { return m_fitUpImg.get(); }
    scene::Image* rankupImg() const { return m_rankupImg.get(); }
    scene::Image* merNameBg() const { return m_merNameBg.get(); }
    ui::StarBarUI* starBar() const { return m_starBar.get(); }
    MercenaryImageUI* portrait() const { return m_merImg.get(); }
    scene::Tween* infoUITween() const { return m_infoUITween.get(); }
    double bg0X() const;
    // Null both for an index past the end, such as 6, and for a slot the layout has not filled.
    ui::IconItemAnchorage* equipSlot(std::size_t index) const
    {
        return index < m_equipIconAnchorageList.size() ? m_equipIconAnchorageList[index].get() : nullptr;
    }
    ui::IconItemAnchorage* currentEquipAch() const { return m_currentEquipAch; }
    ui::KvButton* equipAllUp() const { return m_equipAllUp.get(); }
    bool isEquipUpRank() const { return m_isEquipUpRank; }
    // Reads the tap effect, which is dropped when the delay ends or is cancelled; a second tap is
    // held back by m_equipAllUpCall instead.
    bool equipAllUpPending() const { return m_upAfterEff != nullptr; }
    bool upButtonGlows() const { return m_upButEff != nullptr; }
    scene::Sprite* pointMerRank() const { return m_pointMerRank.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void refreshRedPoints(std::int32_t barValue);
    void setUpLv();
    void refeshIllustration();
    void redrawEmblem();
    void setNamePlate(std::int32_t rank);
    void showPanel(Tab tab, const std::shared_ptr<ui::KvUIBase>& panel);
    void showIncreases(const net::messages::MercenaryInfo& before, const net::messages::MercenaryInfo& after);
    void zoomNamePlate();
    void onMasterSkillTouch(scene::Event& event);
    void slideSideArea();
    void EquipAllUp(const std::string& ownerId);
    void animateEmblem();
    void showComparison();
    void stopUpButtonEffect();
    void clearEquipSlots();
    void dropEquipDelays();
    game::FullAttrInfo attrSnapshot(const net::messages::MercenaryInfo& record) const;

    net::GameClient* m_client = nullptr;
    std::shared_ptr<HeroDetailSurroundings> m_surroundings;

    std::shared_ptr<ui::KvButton> m_closeButton, m_buttonClose, m_btnAddLv, m_btnAddGrow, m_equipAllUp;
    std::array<std::shared_ptr<ui::KvButton>, 4> m_tabs;
    std::shared_ptr<scene::Sprite> m_pointMerType, m_pointMercenaryModel, m_pointStars, m_pointMerRank,
        m_pointIllustration;
    std::shared_ptr<ui::KvTextField> m_txtmerName, m_txtTittleName, m_txtFight, m_txtScore, m_txtLv, m_txtLvNum,
        m_txtGold, m_txtGrow, m_txtFragment;
    std::shared_ptr<kit::ProgressBar> m_fragmentBar;
    std::shared_ptr<scene::Image> m_merNameBg, m_fitUpImg, m_rankupImg;
    std::shared_ptr<scene::DisplayObject> m_bg0;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, 6> m_equipIconAnchorageList;
    std::shared_ptr<ui::IconItemAnchorage> m_masterSkillIcon;
    std::vector<SlotPtr> m_iconAnchorList;

    Record m_mInfo;
    std::string m_mId;
    // Borrowed, not owned: the config row has to outlive its use here. While it is null,
    // refeshEquip leaves the slots empty and hides the rank-up button.
    const base::JsonValue* m_mConfig = nullptr;
    std::int32_t m_oldType = -1;
    std::int32_t m_oldRank = -1;
    bool m_isUpMerLv = false;
    // True from the sent request until the emblem is redrawn or the answer is a refusal. Answers
    // that come while it is false are ignored.
    bool m_isEquipUpRank = false;
    bool m_tabSkinsSet = false;
    double m_nameScaleX = 1;
    double m_nameScaleY = 1;
    // The fifteen values when the last level-up went out: the shown record is replaced by each update.
    std::optional<net::messages::MercenaryInfo> m_oldMerInfo;

    std::shared_ptr<ui::StarBarUI> m_starBar;
    std::shared_ptr<MercenaryImageUI> m_merImg;
    std::shared_ptr<game::GameMercenary> m_mercenaryModel;
    std::shared_ptr<scene::Sprite> m_infoSprite;
    std::shared_ptr<scene::Tween> m_infoUITween;
    std::shared_ptr<scene::Tween> m_nameTween;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    base::TimeLimiter m_timeLimit{LEVEL_UP_LIMIT_MS};
    std::vector<std::shared_ptr<scene::DelayedCall>> m_delays;

    std::shared_ptr<HeroEquipSurroundings> m_equipSurroundings;
    // Slot of the last tapped item, kept so that a notification can replay the tap on the icon now
    // in it. Not owned, and null when the icon had no such anchorage.
    ui::IconItemAnchorage* m_currentEquipAch = nullptr;
    std::shared_ptr<scene::DisplayObject> m_upButEff, m_upAfterEff;
    // Set while a request waits out its delay; being non-null is what makes further taps do
    // nothing.
    std::shared_ptr<scene::DelayedCall> m_equipAllUpCall;
    // The emblem and comparison calls of a successful answer. Entries stay after they have run,
    // until dropEquipDelays empties the list.
    std::vector<std::shared_ptr<scene::DelayedCall>> m_equipDelays;
    std::shared_ptr<scene::Tween> m_emblemTween;
    // The hero before and after the rank-up: left is taken just before the request goes out, right
    // when the answer arrives. Both are values, so a later change of record does not alter them.
    std::optional<game::FullAttrInfo> m_leftInfo, m_rightInfo;

    std::vector<net::CommandSubscription> m_listeners;
    std::vector<scene::Subscription> m_taps;
};

} // namespace kv::heroes
