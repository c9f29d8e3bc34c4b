#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Sprite.h"
#include "scene_events/Subscription.h"
#include "ui/MemberTable.h"

namespace kv::engine {
class KvDisplay;
}
namespace kv::kit {
class ProgressBar;
}
namespace kv::scene {
class TouchEvent;
}
namespace kv::ui {
class KvTextField;
}

namespace kv::world {

// One row of the number settings' "functionAdvance" list: a feature that opens at a player level. `index` is
// the row's place in the list, which tells rows apart.
struct FuncAdvanceInfo {
    std::int32_t index = -1;
    std::int32_t openLevel = 0;
    std::string iconSource;
    std::string functionRemark;
};

// A preview slot of the campaign screen: a feature's icon, the player's progress towards its level and, once
// open, a glow and a tap that clears it.
class FuncAdvanceBar : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "funcAdvanceUIMC";
    static constexpr std::string_view MATRIX_SITE_EFF = "Matrix_site_eff";
    static constexpr double ICON_SIDE = 96;
    static constexpr double ICON_SCALE = 0.6;

    // `onOpenTap` runs when an opened bar is tapped (not dragged).
    FuncAdvanceBar(FuncAdvanceInfo obj, double siteX, double siteY,
                   std::function<void(const FuncAdvanceInfo&)> onOpenTap);
    ~FuncAdvanceBar() override;

    void setBackImg();
    void setProgressBar();
    void addlitsener(bool v);
    void onClick(scene::TouchEvent& e);
    std::string advanceTipsFun() const;
    void dispose() override;

    const FuncAdvanceInfo& information() const { return m_information; }
    bool isOpen() const;
    bool listening() const { return static_cast<bool>(m_touch); }
    double siteX() const { return m_x; }
    double siteY() const { return m_y; }
    kit::ProgressBar* progressBar() const { return m_progressBar.get(); }
    ui::KvTextField* txtProgress() const { return m_txtProgress.get(); }
    scene::DisplayObject* backImg() const;
    scene::DisplayObject* eff() const { return m_eff.get(); }

private:
    static std::int32_t playerLevel();

    FuncAdvanceInfo m_information;
    double m_x = 0;
    double m_y = 0;
    bool m_isMove = false;
    std::function<void(const FuncAdvanceInfo&)> m_onOpenTap;
    ui::MemberTable m_members;
    std::shared_ptr<kit::ProgressBar> m_progressBar;
    std::shared_ptr<ui::KvTextField> m_txtProgress;
    std::shared_ptr<engine::KvDisplay> m_backImg;
    std::shared_ptr<scene::DisplayObject> m_eff;
    scene::Subscription m_touch;
};

} // namespace kv::world
