/*
 * Declares the star award window, which owns its rows and exposes them in list order or by star
 * count. The rows are created once during construction; after that the notifications change their
 * state, not their number.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"
#include "world/hero_challenge/HeroChallengeAtlas.h"

namespace kv::net::messages {
class HeroChallengeNotify;
}
namespace kv::scene {
class TextField;
}
namespace kv::ui {
class KvButton;
class KvCommonList;
} // namespace kv::ui

namespace kv::world {

class HeroBonusBarUI;
class HeroChallengeEnvironment;
class HeroChallengeManager;

// The star awards of the tower: one row per award of the table, the player's stars over the tower's most.
// Built once by the run; it follows the progress and the fetched awards shown or hidden. Closing it shows the
// hero-challenge screen again.
class HeroBonusUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::HeroBonusUI;
    static constexpr std::string_view LAYOUT = "HeroBonusUIMC";
    static constexpr std::string_view UI_RES = HERO_CHALLENGE_UI_RES;
    static constexpr std::int32_t LIST_WIDTH = 1058;
    static constexpr std::int32_t LIST_HEIGHT = 490;
    // Vertical distance from one row's top to the next: row i sits at 180 * i.
    static constexpr double ROW_STEP = 180;

    // Both references are kept and passed on to the rows, so model and environment must outlive
    // the window.
    HeroBonusUI(HeroChallengeManager& model, HeroChallengeEnvironment& environment);
    ~HeroBonusUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    // Points at the live member, which holds the slots found in the layout followed by those of
    // the rows.
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onCloseUI() override;
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    // Takes its data from the model, so the model must be up to date before the call.
    void refreshFetchButtonShow();
    void onHeroChallengeNotify(const net::messages::HeroChallengeNotify& cmd);
    void onClickBack();
    // The rows in list order.
    const std::vector<std::shared_ptr<HeroBonusBarUI>>& rows() const { return m_rows; }
    // Null when no award has this star count.
    HeroBonusBarUI* row(std::int32_t starNum) const;
    scene::TextField* txtTotalStar() const { return m_txtTotalStar.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    // Meant to run once: it appends without clearing, so a second call would double the rows.
    void createList();

    HeroChallengeManager& m_model;
    HeroChallengeEnvironment& m_environment;
    // Fixed art and captions, flattened once in onConstructed; later changes belong outside it.
    std::shared_ptr<scene::Sprite> m_bg = std::make_shared<scene::Sprite>();
    std::vector<SlotPtr> m_iconAnchorList;
    // The same row objects as in m_rows, keyed by the stars they need.
    std::map<std::int32_t, std::shared_ptr<HeroBonusBarUI>> m_bonusItems;
    std::vector<std::shared_ptr<HeroBonusBarUI>> m_rows;
    std::shared_ptr<ui::KvCommonList> m_bonusBarList;
    std::shared_ptr<ui::KvButton> m_backButton;
    std::shared_ptr<scene::Sprite> m_pointList;
    std::shared_ptr<scene::TextField> m_txtTotalStar, m_wTxtDeyAll, m_wTxtDeyCan;
    // The handlers here and in m_subscriptions use a raw this. Declared last, the two vectors are
    // destroyed before the members those handlers touch.
    std::vector<scene::Subscription> m_taps;
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::world
