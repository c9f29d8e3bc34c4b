#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::scene {
class ColorMatrixFilter;
class TextField;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvImageButton;
struct ConfirmBoxReturnInfo;
} // namespace kv::ui

namespace kv::events {

class ActivityEnvironment;
class ActivityModel;

// The pop-up of one activity: name and description, one difficulty button per row (up to five, locked rows
// grey), the award preview of the chosen row in six slots, the running cooldown and Enter. Enter runs the
// checks in a fixed order; when they pass the challenge goes to the formation screen, and when only the
// cooldown stands in the way the player may pay to skip it.
class ActivityParticularUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::activityParticular;
    static constexpr std::string_view LAYOUT = "ActivityParticularUIMC";
    static constexpr std::string_view PARTICULAR_CD_TIME = "particularCdtime";
    static constexpr std::size_t BUTTONS = 5;
    static constexpr std::size_t SLOTS = 6;
    static constexpr double MAX_SCALE = 1.2;

    // What one tap on Enter came to.
    enum class Enter {
        Nothing,
        LevelToast,
        NoTimesBox,
        StaminaOffer,
        ConditionToast,
        Closed,
        CooldownConfirm,
        HandedOff
    };

    ActivityParticularUI(ActivityModel& model, ActivityEnvironment& environment);
    ~ActivityParticularUI() override;

    std::vector<std::string> uiTextureResList() const override;
    void onShowUI() override;
    void onCloseUI() override;
    void destory() override;
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    void setParObj(const base::JsonValue* obj);
    void setpopUpBGEvent();
    void showParData(std::int32_t openLv, const base::JsonValue* awardCode);
    void showMaxTween(ui::KvImageButton* targetButt, bool max = false);
    Enter onClick();
    // The cooldown confirmation's answer.
    void clearCdTime(bool confirm);
    void onClickItemBtn(std::size_t index);
    void onContDownCheck();

    std::int32_t openLv() const { return m_openLv; }
    ui::KvImageButton* button(std::size_t index) const;
    ui::KvImageButton* chosenButton() const { return m_agoImageBut; }
    const std::array<SlotPtr, SLOTS>& bagArr() const { return m_bagArr; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void handOff(bool isSpend);
    void addListen();
    void removeListen();
    void onClose();
    std::int32_t openLvAt(std::size_t index) const;
    const base::JsonValue* awardsAt(std::size_t index) const;

    ActivityModel& m_model;
    ActivityEnvironment& m_environment;
    rapidjson::Document m_config;
    bool m_hasConfig = false;
    std::int32_t m_openLv = 0;
    std::vector<std::int32_t> m_openLvArray;
    std::vector<const base::JsonValue*> m_awardArray;
    std::array<std::shared_ptr<ui::KvImageButton>, BUTTONS> m_btnArry;
    std::array<SlotPtr, SLOTS> m_bagArr;
    std::vector<SlotPtr> m_iconAnchorList;
    ui::KvImageButton* m_agoImageBut = nullptr;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::shared_ptr<scene::ColorMatrixFilter> m_grey;
    std::map<ui::KvImageButton*, std::shared_ptr<scene::Tween>> m_tweens;
    std::shared_ptr<scene::TextField> m_txtName;
    std::shared_ptr<scene::TextField> m_txtDetail;
    std::shared_ptr<scene::TextField> m_bgTextprize;
    std::shared_ptr<ui::KvButton> m_cmdEnter;
    std::shared_ptr<ui::KvImageButton> m_cmdClose;
    std::shared_ptr<scene::TextField> m_downTimetext;
    std::vector<scene::Subscription> m_taps;
    scene::Subscription m_maskTap;
    net::CommandSubscription m_countDown;
};

} // namespace kv::events
