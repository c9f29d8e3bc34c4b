#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "base/TimeLimiter.h"
#include "game/hero/FullAttrInfo.h"
#include "game/hero/HeroCardBag.h"
#include "game/hero/MercenaryManager.h"
#include "net/CommandSubscription.h"
#include "net/messages/records/mercenary.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::game {
class GameMercenary;
}
namespace kv::kit {
class ProgressBar;
class Scale9Image;
} // namespace kv::kit
namespace kv::net {
class GameClient;
namespace messages {
class MercenaryCheckNotify;
class MercenaryFitAnswer;
class MercenaryUpgradeStarAnswer;
} // namespace messages
} // namespace kv::net
namespace kv::scene {
class DelayedCall;
class Image;
class Tween;
} // namespace kv::scene
namespace kv::ui {
struct ConfirmBoxReturnInfo;
class IconItem;
class IconItemAnchorage;
class IconSkill;
class KvButton;
class KvTextField;
class StarBarUI;
} // namespace kv::ui

namespace kv::heroes {

class HeroGrowthSurroundings;

// The fit and star-up panel of the hero detail's side area: the model and stars, the growth bar toward the next
// star with its marker, the five skills stars open, the first card of the bag that fits the hero with its
// chance, and the two requests (feed that card; buy the next star) behind one 2-second limiter. Made once and
// kept; it acts on answers only while the detail screen holds it.
class MercenaryNewFitUI : public ui::IconItemUIBase, public game::HeroWindowProbe {
public:
    using Record = std::shared_ptr<const net::messages::MercenaryInfo>;

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::mercenaryNewFitUI;
    static constexpr std::string_view LAYOUT = "mercenaryNewFitUIMC";
    static constexpr std::string_view YB_SX_EFF = "YB_SX_d003";
    static constexpr std::string_view YB_HT_EFF = "YB_HT_d002";
    static constexpr std::string_view YB_SB_01 = "YB_sb_01";
    static constexpr std::string_view YB_CG_02 = "YB_cg_02";
    static constexpr std::string_view YBHTJDT_D001 = "YBHTJDT_d001";
    static constexpr std::string_view YBHTJDT_D002 = "YBHTJDT_d002";
    static constexpr std::string_view YB_HT_03 = "YB_HT_03";
    static constexpr std::string_view YB_CZZ_EFF = "YB_CZZ_d001";
    static constexpr std::int64_t KEY_LIMIT_MS = 2000;
    static constexpr double STAGE_DELAY = 1.5;
    static constexpr double FLIGHT_TIME = 1.0;
    static constexpr double GAIN_FADE_TIME = 0.7;
    static constexpr std::int32_t DEFAULT_MAX_STAR = 5;
    static constexpr std::size_t SKILL_SLOTS = 5;

    MercenaryNewFitUI(net::GameClient* client, std::shared_ptr<HeroGrowthSurroundings> surroundings);
    ~MercenaryNewFitUI() override;

    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_skillSlotList; }
    void onCloseUI() override;
    // The player's hero and whatever is in flight go with the player.
    void recoveryToInit() override;

    void setShow(Record info, const base::JsonValue* config);
    void refeshMaterialbag();
    std::int32_t currnMerType() const override;

    void onClickFit();
    void onClickUpStar();
    // The star-up's confirm box answered.
    void confirmStar(ui::ConfirmBoxReturnInfo& result);
    void onFitAnswer(const net::messages::MercenaryFitAnswer& answer);
    void onStarAnswer(const net::messages::MercenaryUpgradeStarAnswer& answer);
    void onMercenaryCheck(const net::messages::MercenaryCheckNotify& notify);

    // The growth text and bar value of a record's growth against its star's target.
    static std::string growthText(double growth, double target);
    static std::int32_t barValueOf(double growth, double target);
    // The chance text of a card (its item configuration) for a hero (row and record): "" without a record.
    static std::string chanceText(const base::JsonValue* config, const net::messages::MercenaryInfo* info,
                                  const base::JsonValue* cardConfig);

    // What tests read.
    ui::KvTextField* text(std::string_view name) const;
    ui::KvButton* btnFit() const { return m_btnFit.get(); }
    ui::KvButton* btnUpStar() const { return m_btnUpStar.get(); }
    kit::ProgressBar* fragmentBar() const { return m_fragmentBar.get(); }
    ui::IconItemAnchorage* materialSlot() const { return m_materialSlot.get(); }
    ui::IconItemAnchorage* skillSlot(std::size_t n) const { return m_skillSlots[n].get(); }
    kit::Scale9Image* skillMask(std::size_t n) const { return m_skillMasks[n].get(); }
    scene::Image* currStarPoint() const { return m_currStarPoint.get(); }
    scene::DisplayObject* barGlow() const { return m_ybCzzEff.get(); }
    scene::DisplayObject* fitGlow() const { return m_ybFitBtnEff.get(); }
    scene::DisplayObject* starGlow() const { return m_ybSxBtnEff.get(); }
    game::GameMercenary* model() const { return m_mercenaryModel.get(); }
    std::size_t fitsInFlight() const { return m_sends.size(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    // What a fit's answer is played with: taken when it is sent, one per send, in send order.
    struct FitSend {
        std::shared_ptr<scene::Image> picture;
        std::optional<net::messages::MercenaryInfo> before;
    };

    void clean();
    void refreshGrowth();
    void refreshSkills();
    void sendFit();
    void failureStage();
    void successStage(FitSend send, double newGrow);
    void landed(const std::shared_ptr<scene::Image>& picture, const std::optional<net::messages::MercenaryInfo>& before,
                double newGrow);
    void fadeGain();
    void finishStarUp();
    void floatGains(const net::messages::MercenaryInfo& before, const net::messages::MercenaryInfo& after);
    void onSkillTouch(scene::Event& event);
    void onRemoved(scene::Event& event);
    std::shared_ptr<scene::DisplayObject> glowAt(std::string_view code, const scene::DisplayObject* over);
    void disposeGlow(std::shared_ptr<scene::DisplayObject>& glow);
    void later(double seconds, std::function<void()> call);
    game::FullAttrInfo snapshot() const;
    std::int32_t starCost() const;

    net::GameClient* m_client = nullptr;
    std::shared_ptr<HeroGrowthSurroundings> m_surroundings;

    std::shared_ptr<ui::KvTextField> m_bgTxtName, m_txtDes, m_txtGlow, m_txtChanceTip, m_txtHaveMaterial, m_txtChance,
        m_textFragment, m_textAddNum;
    std::shared_ptr<ui::KvButton> m_btnFit, m_btnUpStar;
    std::shared_ptr<kit::ProgressBar> m_fragmentBar;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, SKILL_SLOTS> m_skillSlots;
    std::vector<SlotPtr> m_skillSlotList;
    std::shared_ptr<ui::IconItemAnchorage> m_materialSlot;
    std::shared_ptr<scene::Sprite> m_pointMercenaryModel, m_pointStars, m_pointEff;
    std::array<std::shared_ptr<kit::Scale9Image>, SKILL_SLOTS> m_skillMasks;

    Record m_mInfo;
    const base::JsonValue* m_mconfig = nullptr;
    std::optional<game::MercenaryManager::HeroCard> m_card;
    std::shared_ptr<ui::IconItem> m_iconMercenary;
    std::map<std::string, std::shared_ptr<ui::IconSkill>, std::less<>> m_iconAnchorageinfo;
    std::map<std::string, std::shared_ptr<ui::IconItemAnchorage>, std::less<>> m_iconAnchorageObj;
    std::deque<FitSend> m_sends;
    std::optional<game::FullAttrInfo> m_leftInfo, m_rightInfo;
    // Set from the star-up's answer until the hero's new record is in.
    std::optional<std::uint32_t> m_starFrom;
    std::int32_t m_barValue = 0;

    std::shared_ptr<game::GameMercenary> m_mercenaryModel;
    std::shared_ptr<ui::StarBarUI> m_starBar;
    std::shared_ptr<scene::Image> m_currStarPoint;
    std::shared_ptr<scene::Tween> m_currStarTween;
    double m_starFrameW = 0;
    double m_starFrameH = 0;
    std::shared_ptr<scene::DisplayObject> m_ybFitBtnEff, m_ybSxBtnEff, m_ybCzzEff;
    std::shared_ptr<scene::Tween> m_gainTween;
    // The card pictures in flight and their tweens.
    std::vector<std::pair<std::shared_ptr<scene::Tween>, std::shared_ptr<scene::Image>>> m_flights;
    std::vector<std::shared_ptr<scene::DelayedCall>> m_delays;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    base::TimeLimiter m_keyTimeLimiter{KEY_LIMIT_MS};

    std::vector<net::CommandSubscription> m_listeners;
    std::vector<scene::Subscription> m_taps;
};

} // namespace kv::heroes
