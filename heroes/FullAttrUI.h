#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/hero/FullAttrInfo.h"
#include "heroes/FullAttrSurroundings.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::net::messages {
class MercenaryInfo;
}
namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
class KvSTLTextField;
} // namespace kv::ui

namespace kv::heroes {

// The before/after comparison of a growth step: six attribute rows and the combat power, the page kind as its
// header, item icons or rank badges of both states, the skill the step unlocks and the link-skill directions a
// new equipment rank opens. The soul variant lists the soul's attributes by level. Any touch closes it.
class FullAttrUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::fullAttrUI;
    static constexpr std::string_view LAYOUT = "FullAttrUIMC";
    static constexpr std::string_view UI_RES = "ui/fullAttrUI/fullAttrUI.atf";
    static constexpr std::string_view FULL_ATTR_EFFECT = "C_FullAttr_effect";
    static constexpr std::int32_t ROWS = 8;
    static constexpr std::uint32_t AFTER_COLOUR = 0x00FF00;

    explicit FullAttrUI(std::unique_ptr<FullAttrSurroundings> surroundings = nullptr);
    ~FullAttrUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_slots; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override { clear(); }

    void showFullAttr(const game::FullAttrInfo& left, const game::FullAttrInfo& right, std::string_view type);
    // The soul variant: attribute id to value before and after, in the after side's key order; `lv` is the new
    // level.
    void showSoulFullAttr(const base::JsonValue* leftObj, const base::JsonValue* rightObj, std::string_view type,
                          std::int32_t lv);
    void clear();
    // The description of a skill's first level, with its first damage marker worked out.
    static std::string skillDepict(const base::JsonValue* skillConfig);

    const std::string& type() const { return m_type; }
    std::string text(std::string_view child) const;
    bool shown(std::string_view child) const;
    scene::Sprite* equipRankLeft() const { return m_equipRankLeft.get(); }
    scene::Sprite* equipRankRight() const { return m_equipRankRight.get(); }
    scene::Sprite* headSpreat() const { return m_headSpreat.get(); }
    ui::IconItemAnchorage* leftIcon() const { return m_leftIcon.get(); }
    ui::IconItemAnchorage* rightIcon() const { return m_rightIcon.get(); }
    ui::IconItemAnchorage* skillIcon() const { return m_skillIcon.get(); }
    scene::Image* uiImage() const { return m_uiImage.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void onTouch(scene::Event& event);
    void setMerImg();
    void setMerTxt();
    void setLineImgPoint();
    void showHead(std::string_view dir, std::string_view merId);
    void newShill(std::string_view skillCode);
    scene::TextField* field(std::string_view name) const;
    scene::DisplayObject* object(std::string_view name) const;
    void setRowIcon(std::string_view name, std::string_view attr);

    std::unique_ptr<FullAttrSurroundings> m_surroundings;
    std::string m_type;
    std::int32_t m_vY = 0;
    std::int32_t m_sY = 0;
    std::shared_ptr<scene::Sprite> m_bg = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Sprite> m_bg2 = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Image> m_uiImage;
    std::shared_ptr<scene::Sprite> m_equipRankLeft, m_equipRankRight, m_headSpreat, m_effectPoint;
    std::shared_ptr<ui::IconItemAnchorage> m_leftIcon, m_rightIcon, m_skillIcon;
    std::vector<SlotPtr> m_slots;
    std::shared_ptr<scene::DisplayObject> m_effect;
    scene::Subscription m_touch;
};

// A hero record's figures as one side of the comparison; the rank and the badge differ by growth step, so each
// caller sets its own.
game::FullAttrInfo heroFigures(const net::messages::MercenaryInfo& record);
// Opens the comparison once both sides are known; both are spent either way, so the next step starts afresh.
void openComparison(std::optional<game::FullAttrInfo>& left, std::optional<game::FullAttrInfo>& right,
                    std::string_view type);

} // namespace kv::heroes
