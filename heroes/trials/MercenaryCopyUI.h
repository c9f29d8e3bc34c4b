#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "heroes/trials/MercenaryCopyList.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::kit {
class TabBar;
}
namespace kv::net {
class GameClient;
}
namespace kv::ui {
class KvButton;
class KvCommonList;
class KvImageButton;
class KvTextField;
} // namespace kv::ui

namespace kv::heroes {

class MercenaryCopyBarUI;
class TrialSurroundings;

// The hero trials: one row per trial, three to a line, summoned heroes' trials first by progress, filtered by
// the hero's row (all, front, middle, back), a help pop-up with the rules. It follows every record notice,
// shown or not, and announces the difficulties reached since a trial was opened.
class MercenaryCopyUI : public ui::KvUIBase, public MercenaryCopyList {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::MercenaryCopyUI;
    static constexpr std::string_view LAYOUT = "MercenaryCopyUIMC";
    static constexpr std::string_view UI_RES = "ui/mercenaryCopy/MercenaryCopy.atf";
    // Image buttons take their frames from the formation screen's atlas.
    static constexpr std::string_view BUTTON_RES = "ui/continualSkill/continualSkill.atf";
    static constexpr std::int32_t LIST_WIDTH = 1000;
    static constexpr std::int32_t LIST_HEIGHT = 510;

    MercenaryCopyUI(net::GameClient* client, TrialSurroundings& surroundings);
    ~MercenaryCopyUI() override;

    // The buttons' atlas is counted too, or they draw from a freed copy unless another screen holds it.
    std::vector<std::string> uiTextureResList() const override
    {
        return {std::string(UI_RES), std::string(BUTTON_RES)};
    }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    void refreshBarsShow();
    void refreshTimes();
    bool haveRedImg() const;
    void checkLevelUp() override;
    void tabChanged(std::int32_t index);
    void showHelp();

    std::int32_t tabBarIndex() const { return m_tabBarIndex; }
    const std::vector<std::shared_ptr<MercenaryCopyBarUI>>& bars() const { return m_mercenaryBarList; }
    // The rows shown now, in order.
    std::vector<MercenaryCopyBarUI*> shownBars() const;
    MercenaryCopyBarUI* bar(std::int32_t code) const;
    kit::TabBar* tabBar() const { return m_tabBar.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void createBars();
    void fill(const std::vector<std::shared_ptr<MercenaryCopyBarUI>>& rows);
    std::vector<std::shared_ptr<MercenaryCopyBarUI>> filtered(std::int32_t index) const;

    net::GameClient* m_client = nullptr;
    TrialSurroundings& m_surroundings;
    std::int32_t m_tabBarIndex = -1;
    std::map<std::string, std::shared_ptr<MercenaryCopyBarUI>> m_mercenaryMap;
    std::vector<std::shared_ptr<MercenaryCopyBarUI>> m_mercenaryBarList;
    std::vector<MercenaryCopyBarUI*> m_shown;
    std::shared_ptr<scene::Sprite> m_bgSprite = std::make_shared<scene::Sprite>();
    std::shared_ptr<ui::KvButton> m_backButton;
    std::shared_ptr<ui::KvTextField> m_txtTitle;
    std::shared_ptr<kit::TabBar> m_tabBar;
    std::shared_ptr<scene::Sprite> m_pointList;
    std::shared_ptr<ui::KvImageButton> m_btnAsk;
    std::shared_ptr<ui::KvCommonList> m_commonList;
    std::vector<scene::Subscription> m_taps;
    net::CommandSubscription m_records;
};

} // namespace kv::heroes
