#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/animation/IAnimatable.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::kit {
class Scale9Image;
class Scale3Image;
} // namespace kv::kit
namespace kv::scene {
class Image;
}
namespace kv::ui {
class KvSTLTextField;
}

namespace kv::events {

class ForenoticeManager;

// The forenotice pop-up: centred lines (the new level and its stamina and what it opens, or a hero copy's new
// difficulty and waves), each underlined, over a background sized to them. It closes on a touch of its mask or
// by itself after CLOSE_AFTER_S; closing or showing it again cancels a pending close.
class LevelForenoticeUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::levelForenoticeUI;
    static constexpr std::string_view LAYOUT = "levelForenoticeUIMC";
    static constexpr std::string_view UI_RES = "ui/levelForenotice/levelForenotice.atf";
    static constexpr double CLOSE_AFTER_S = 10;
    static constexpr double LINE_WIDTH = 490;
    static constexpr double LINE_HEIGHT = 50;
    static constexpr double LINE_STEP = 60;
    static constexpr std::uint32_t LINE_COLOR = 0xEEDD99;
    // The battle result's win glow, behind the title.
    static constexpr std::string_view WIN_EFFECT_CODE = "C_BattleWinEffCode";

    explicit LevelForenoticeUI(ForenoticeManager& manager);
    ~LevelForenoticeUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void setPopupMark(bool isPopup, const scene::Rectangle& view) override;
    void recoveryToInit() override;
    void onClose();

    const std::vector<std::string>& strArr() const { return m_strArr; }
    const std::vector<std::shared_ptr<ui::KvSTLTextField>>& lines() const { return m_lines; }
    kit::Scale9Image* imageBG1() const { return m_imageBG1.get(); }
    // The height the background takes for the lines shown.
    double backgroundHeight() const { return m_backgroundHeight; }
    bool closePending() const { return m_closeCall != nullptr; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;

private:
    void fresh();
    void addBackground();
    void init();
    void cancelClose();
    void removeWinEffect();

    ForenoticeManager& m_manager;
    std::vector<std::string> m_strArr;
    std::int32_t m_numTxt = 0;
    double m_offset = 0;
    double m_backgroundHeight = 0;
    std::shared_ptr<kit::Scale9Image> m_imageBG1, m_imageBG2;
    std::shared_ptr<scene::Image> m_titleImage;
    std::shared_ptr<scene::Sprite> m_pointWinEffect;
    std::vector<std::shared_ptr<ui::KvSTLTextField>> m_lines;
    std::vector<std::shared_ptr<scene::DisplayObject>> m_bars;
    std::shared_ptr<scene::IAnimatable> m_closeCall;
    std::shared_ptr<scene::DisplayObject> m_winEfft;
    bool m_maskListens = false;
};

} // namespace kv::events
