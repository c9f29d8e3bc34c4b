#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::ui {
class KvButton;
class KvScorllTxt;
class KvTextField;
} // namespace kv::ui

namespace kv::heroes {

// The help pop-up: a title and a scrolling text of rules.
class MercenaryCopyAskUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::MercenaryCopyAskUI;
    static constexpr std::string_view LAYOUT = "MercenaryCopyAskUIMC";

    MercenaryCopyAskUI();
    ~MercenaryCopyAskUI() override;

    // The text is shown as plain text; an empty title keeps the one shown.
    void setinfo(const std::string& info, const std::string& title = {});
    void onShowUI() override;
    void onCloseUI() override;

    const std::string& infoRemark() const { return m_infoRemark; }
    ui::KvTextField* txtTitle() const { return m_txtTitle.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    std::string m_infoRemark;
    std::shared_ptr<ui::KvButton> m_backButton;
    std::shared_ptr<ui::KvTextField> m_txtTitle;
    std::shared_ptr<scene::Sprite> m_txtRemarkSprite;
    std::shared_ptr<ui::KvScorllTxt> m_txtRemark;
    std::shared_ptr<scene::Sprite> m_flattenSprite = std::make_shared<scene::Sprite>();
    scene::Subscription m_backTap;
};

} // namespace kv::heroes
