#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Image.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::engine {
class KvMapDisplay;
}
namespace kv::scene {
class Event;
class Image;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

// The dialogue band of a plot: the speaker's head and name on the left or right and the whole line. A tap
// anywhere on the stage ends the dialogue point that is current; the tap must begin while that point is
// current, so the release of the tap that ended the point before never ends this one too.
class PlotDialogUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::battlePlotDialogUI;
    static constexpr std::string_view UI_RES = "ui/plotDialogUI/plotDialogUI.atf";
    static constexpr std::string_view LAYOUT = "PlotDialogUIMC";

    PlotDialogUI();
    ~PlotDialogUI() override;
    static PlotDialogUI* inc();

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void showDialog(std::int32_t lr, std::string_view spName, std::string_view content, std::string_view headIconRes);
    void clearContent();
    void adjustUIPosition();
    void onShowUI() override;
    void onCloseUI() override;

    ui::KvTextField* txtDialogContent() const { return m_txtDialogContent.get(); }
    ui::KvTextField* txtLeftSpName() const { return m_txtLeftSpName.get(); }
    ui::KvTextField* txtRightSpName() const { return m_txtRightSpName.get(); }
    engine::KvMapDisplay* displayLeftHead() const { return m_displayLeftHead.get(); }
    engine::KvMapDisplay* displayRightHead() const { return m_displayRightHead.get(); }
    scene::DisplayObject* leftNameImage() const { return m_leftNameImage.get(); }
    scene::DisplayObject* rightNameImage() const { return m_rightNameImage.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void addListener();
    void onTouch(scene::Event& e);

    std::shared_ptr<engine::KvMapDisplay> m_displayLeftHead;
    std::shared_ptr<engine::KvMapDisplay> m_displayRightHead;
    std::shared_ptr<ui::KvTextField> m_txtDialogContent;
    std::shared_ptr<ui::KvTextField> m_txtLeftSpName;
    std::shared_ptr<ui::KvTextField> m_txtRightSpName;
    std::shared_ptr<scene::Image> m_leftNameImage;
    std::shared_ptr<scene::Image> m_rightNameImage;
    std::shared_ptr<scene::Image> m_plotBgImage;
    std::shared_ptr<scene::Image> m_touchImage;
    std::shared_ptr<scene::Image> m_touchRoundImage;
    std::shared_ptr<scene::Tween> m_tween;
    scene::Subscription m_stageTouch;
    scene::Subscription m_addedToStage;
    // The generation of the dialogue point that saw the current tap begin (0: none).
    std::uint64_t m_tapBeganFor = 0;
};

} // namespace kv::battle
