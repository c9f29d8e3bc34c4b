#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::kit {
class ProgressBar;
}
namespace kv::net {
class GameClient;
class NetCommand;
namespace messages {
class MercCopyRecord;
class PlayerCounterCheckNotify;
} // namespace messages
} // namespace kv::net
namespace kv::ui {
class IconItemAnchorage;
class KvButton;
class KvSTLTextField;
class KvTextField;
struct ConfirmBoxReturnInfo;
} // namespace kv::ui

namespace kv::heroes {

class TrialSurroundings;

// One hero trial: the stamina of an attempt, the attempts left, the progress within the highest difficulty,
// the highest and the current difficulty with their waves, the rewards and the monsters of the wave reached.
// The player challenges it (a battle) or sweeps it (VIP, progress needed); every check is made before the
// request, and the outcome comes back as the trial's record. A sweep stays on across a re-login until the
// record that answers it.
class MercenaryCopyDetailUI : public ui::IconItemUIBase {
public:
    using Record = std::shared_ptr<net::messages::MercCopyRecord>;
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::MercenaryCopyDetailUI;
    static constexpr std::string_view LAYOUT = "MercenaryCopyDetailUIMC";
    // Its marker and stamina frames sit in the trial atlas.
    static constexpr std::string_view UI_RES = "ui/mercenaryCopy/MercenaryCopy.atf";
    // The ground the trial's monsters stand on.
    static constexpr std::string_view MAP_RES = "map/trial/ground.png";
    static constexpr std::size_t MARKERS = 5;
    static constexpr std::size_t AWARD_SLOTS = 7;
    static constexpr double REWARD_SCALE = 0.6;

    MercenaryCopyDetailUI(net::GameClient* client, TrialSurroundings& surroundings);
    ~MercenaryCopyDetailUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    bool clear() const { return m_isClear; }
    bool isClearCopy() const { return m_isClearCopy; }
    void setIsClearCopy(bool on);
    std::int32_t mType() const { return m_mType; }

    void refreshShow(const rapidjson::Value* config, const Record& info);
    void refreshTimes();
    void refreshProgress(Record info = nullptr, const rapidjson::Value* config = nullptr);
    void refreshMonster(const rapidjson::Value* config, const Record& info);
    void clearMonsters();
    void clearContent();
    static std::string getStringByRank(std::int32_t rank);
    void checkAndEnterWorld(bool isClear = false);
    void sendChallengeRequest(bool isClear = false);
    void onSweepButton();
    void confirmClear(const ui::ConfirmBoxReturnInfo& answer);
    void goVip(const ui::ConfirmBoxReturnInfo& answer);
    // A record notice, or a login answer during a sweep.
    void onMercenaryCopyCheckNotify(bool isLoginAnswer);

    ui::KvTextField* txtSp() const { return m_txtSp.get(); }
    ui::KvTextField* txtTimes() const { return m_txtTimes.get(); }
    ui::KvTextField* txtProgressBar() const { return m_txtProgressBar.get(); }
    ui::KvSTLTextField* txtCurrent() const { return m_txtCurrent.get(); }
    ui::KvSTLTextField* txtMax() const { return m_txtMax.get(); }
    ui::KvSTLTextField* txtCurrentNum() const { return m_txtCurrentNum.get(); }
    ui::KvSTLTextField* txtMaxNum() const { return m_txtMaxNum.get(); }
    kit::ProgressBar* progressBar() const { return m_progressBar.get(); }
    const std::vector<std::shared_ptr<scene::DisplayObject>>& monsters() const { return m_monsters; }
    scene::Sprite* monstersSprite() const { return m_monstersSprite.get(); }
    scene::Sprite* bgSprite() const { return m_bg_sprite.get(); }
    ui::IconItemAnchorage* rewardSlot(std::size_t k) const { return k < AWARD_SLOTS ? m_items[k].get() : nullptr; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void placeRow(const std::vector<std::string>& codes,
                  const std::array<std::shared_ptr<scene::DisplayObject>, MARKERS>& markers);

    net::GameClient* m_client = nullptr;
    TrialSurroundings& m_surroundings;
    bool m_isClear = false;
    bool m_isClearCopy = false;
    std::int32_t m_mType = 0;
    bool m_isReLogin = false;
    std::vector<SlotPtr> m_iconAnchorList;
    std::shared_ptr<scene::Sprite> m_bgSprite = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::DisplayObject> m_bg;
    std::vector<std::shared_ptr<scene::DisplayObject>> m_monsters;
    std::shared_ptr<scene::Sprite> m_monstersSprite = std::make_shared<scene::Sprite>();
    std::array<std::shared_ptr<scene::DisplayObject>, MARKERS> m_posFront;
    std::array<std::shared_ptr<scene::DisplayObject>, MARKERS> m_posCenter;
    std::array<std::shared_ptr<scene::DisplayObject>, MARKERS> m_posBehind;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, AWARD_SLOTS> m_items;
    std::shared_ptr<scene::Sprite> m_bg_sprite;
    std::shared_ptr<ui::KvButton> m_backButton;
    std::shared_ptr<ui::KvButton> m_btnEnter;
    std::shared_ptr<ui::KvButton> m_btnClear;
    std::shared_ptr<ui::KvButton> m_btnAddTimes;
    std::shared_ptr<ui::KvTextField> m_txtTitle, m_txtSpTip, m_txtSp, m_txtTimesTip, m_txtTimes, m_txtCurrentTip,
        m_txtCurrentNumTip, m_txtMaxTip, m_txtMaxNumTip, m_txtItems, m_txtProgressBar;
    std::shared_ptr<ui::KvSTLTextField> m_txtCurrent, m_txtCurrentNum, m_txtMax, m_txtMaxNum;
    std::shared_ptr<kit::ProgressBar> m_progressBar;
    std::vector<scene::Subscription> m_taps;
    std::vector<net::CommandSubscription> m_commands;
    net::CommandSubscription m_loginAnswer;
};

} // namespace kv::heroes
