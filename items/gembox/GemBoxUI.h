#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/item/GemManager.h"
#include "items/gembox/GemBoxResources.h"
#include "items/gembox/GemBoxSurroundings.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::ui {
class KvImageButton;
}

namespace kv::items {

class GemUI;
class GoldUI;

// The draw-box window: the gold and the premium panels side by side, driven every frame while shown. Made at
// the game entry, its panels listen to every draw answer from then on and answer the named conditions.
class GemBoxUI : public ui::KvUIBase, public game::GemFreeDraws {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::gemBoxUI;
    static constexpr std::string_view LAYOUT = "GemBoxUIMC";
    static constexpr std::string_view UI_RES = GEM_BOX_UI_RES;
    static constexpr std::string_view GEM_EFFECT_CODE = GEM_BOX_EFFECT_CODE;

    explicit GemBoxUI(GemBoxContext context);
    ~GemBoxUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    bool isGoldFree() const override;
    bool isGemFree() const override;
    // One frame of both panels.
    void onEnterFrame();

    // The panels' buttons share their names; scripts reach each as "<panel>.<button>" ("goldPoint.cmdBuy").
    static constexpr std::array<std::string_view, 4> PANEL_BUTTONS = {"cmdBuy", "cmdBuyTen", "cmdLook", "cmdHaul"};

    GoldUI* goldPoint() const { return m_goldPoint.get(); }
    GemUI* gemPoint() const { return m_gemPoint.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void onClose();

    GemBoxContext m_context;
    std::shared_ptr<GoldUI> m_goldPoint;
    std::shared_ptr<GemUI> m_gemPoint;
    std::shared_ptr<ui::KvImageButton> m_cmdClose;
    std::shared_ptr<scene::Sprite> m_bg;
    std::array<std::string, 8> m_buttonNames;
    std::array<std::shared_ptr<scene::DisplayObject>, 8> m_panelButtons;
    scene::Subscription m_closeTap;
    scene::Subscription m_frame;
};

} // namespace kv::items
