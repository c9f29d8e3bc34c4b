#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Sprite;
}
namespace kv::ui {
class KvButton;
class KvSTLTextField;
} // namespace kv::ui

namespace kv::items {

class EarnedTitles;
class TitleRows;

// The player's three title lines: each slot shows the title reached in its line (its first title greyed until
// one is earned), and the two lines under them the tapped line's title and the title that comes next. It draws
// the run's earned titles and follows their reports.
class SucessUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::SucessUI;
    static constexpr std::string_view LAYOUT = "suceessUIMC";
    static constexpr std::string_view CLOSED_RES = "ui/equip/equip.atf";
    static constexpr std::int32_t LINES = 3;

    SucessUI(TitleRows& rows, const EarnedTitles& titles);
    ~SucessUI() override;

    void onShowUI() override;
    void onCloseUI() override;
    // The next account starts from each line's first title.
    void recoveryToInit() override;
    void refreshSuccess(const std::vector<std::int32_t>& dataArray);
    void showSuccessTxt(std::int32_t line);
    // The text of the title after `successId` when it belongs to `line`, else the "maxlevel" text.
    std::string getNextSucessTex(std::int32_t successId, std::int32_t line) const;

    scene::Sprite* slot(std::int32_t line) const;
    std::string introText(std::int32_t row) const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void initSuccessImage();
    DisplayObjectPtr refreshSuccessIcon(const base::JsonValue& row) const;

    TitleRows& m_rows;
    const EarnedTitles& m_titles;
    scene::Subscription m_titleReports;
    std::array<std::shared_ptr<scene::Sprite>, LINES> m_successImage;
    std::array<std::shared_ptr<ui::KvButton>, LINES> m_successTouch;
    std::shared_ptr<scene::DisplayObject> m_buttonBack;
    std::shared_ptr<ui::KvSTLTextField> m_txtIntr0, m_txtIntr1;
    std::array<std::string, LINES + 1> m_successTouStringArray, m_successStrNext;
    std::vector<scene::Subscription> m_listeners;
};

} // namespace kv::items
