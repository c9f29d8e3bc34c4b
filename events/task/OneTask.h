#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "net/CommandSubscription.h"
#include "platform/EventLoop.h"
#include "scene/animation/IAnimatable.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::kit {
class Scale9Image;
}
namespace kv::scene {
class Image;
class Sprite;
class Tween;
} // namespace kv::scene
namespace kv::net::messages {
class PlayerFinishTaskNotify;
}
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::events {

class TaskState;

// One task row of the task window's lists: title, description, icon, up to four awards, the progress and one of
// three states (not achieved, with GO; achieved, with the claim stamp; finished). A tap on a claimable row sends
// the finish request once and waits for the world's confirmation, giving up after CLAIM_TIMEOUT_MS; the
// confirmation plays the award tips and then hands the finish to the task state.
class OneTask : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "TaskBarUIMC";
    static constexpr std::int64_t CLAIM_TIMEOUT_MS = 10000;
    static constexpr double TIP_TIME_S = 0.2;
    static constexpr double NO_TIP_DELAY_S = 0.5;

    static std::shared_ptr<OneTask> create(TaskState& state);
    explicit OneTask(TaskState& state);
    ~OneTask() override;

    void setdata(const base::JsonValue* row);
    std::int32_t taskId() const { return m_taskId; }
    // Shows the row's state again (the conditions or the done list changed).
    void taskType();
    bool achieved() const;
    bool finished() const;
    bool claimPending() const { return m_claimPending; }

    void onTouch(scene::TouchEvent& e) override;
    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;
    // Sends the finish request of a claimable row once and waits for the world's confirmation (a tap does it).
    void claim();
    void onFinishTaskNotify(const net::messages::PlayerFinishTaskNotify& c);
    void onClearTips();

    ui::KvButton* goBtn() const { return m_goBtn.get(); }
    ui::KvTextField* taskNumTxt() const { return m_taskNumTxt.get(); }
    ui::KvTextField* amountText(std::size_t slot) const;
    scene::Image* awardIcon(std::size_t slot) const;
    scene::Image* getReward() const { return m_getReward.get(); }
    scene::Image* accomplishPic() const { return m_accomplishPic.get(); }
    scene::Sprite* point(std::size_t i) const { return i < m_points.size() ? m_points[i].get() : nullptr; }
    // The common-atlas frame each slot's icon shows ("" while hidden).
    const std::string& awardFrame(std::size_t slot) const { return m_awardFrames.at(slot); }
    const std::string& backgroundSkin() const { return m_skin; }

private:
    void build();
    void endClaim();
    void goBtnClickFun();
    void clearGoldShow();
    void changeT(std::string_view frame, std::int32_t amount);
    void refreshBG();
    void setEffectTips(std::string_view imgSource, const std::string& str);

    TaskState& m_state;
    ui::MemberTable m_members;
    const base::JsonValue* m_data = nullptr;
    std::int32_t m_taskId = 0;
    std::int32_t m_money = 0, m_gold = 0, m_exp = 0, m_clearCoin = 0;
    std::int32_t m_index = 0;
    std::shared_ptr<ui::KvButton> m_goBtn, m_payBtn;
    std::shared_ptr<ui::KvTextField> m_titleTxt, m_describeTxt, m_taskNumTxt, m_rewardTxt;
    std::array<std::shared_ptr<ui::KvTextField>, 4> m_amounts;
    std::array<std::shared_ptr<scene::Image>, 4> m_icons;
    std::array<std::string, 4> m_awardFrames;
    std::shared_ptr<kit::Scale9Image> m_bg1;
    std::shared_ptr<scene::Image> m_getReward, m_accomplishPic, m_pic;
    std::array<std::shared_ptr<scene::Sprite>, 3> m_points;
    std::array<std::shared_ptr<scene::Tween>, 3> m_tweens;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::string m_skin;
    bool m_inTouchEnd = false;
    bool m_claimPending = false;
    net::CommandSubscription m_finishListener;
    std::unique_ptr<platform::Timer> m_claimTimer;
    std::shared_ptr<scene::IAnimatable> m_noTipCall;
};

} // namespace kv::events
