#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/equip/DetailAttrButtonUI.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::ui {
class KvTextField;
}

namespace kv::items {

// The ten secondary attributes of the player's role, beside the equipment-and-bag screen. Touches pass through
// it to the screen below.
class AttrDetailUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::attrDetailUI;
    static constexpr std::string_view LAYOUT = "attrDeatilUIMC";
    static constexpr std::string_view UI_RES = "ui/equipBag/equipBag.atf";
    // Text field, then whether the value is a rate shown with "%".
    static constexpr std::pair<std::string_view, bool> FIELDS[] = {
        {"strengthPlusText", true}, {"vitalityPlusText", true}, {"wisdomPlusText", true}, {"agilityPlusText", false},
        {"dodgeText", false},       {"critText", false},        {"toughText", false},     {"speedText", false},
        {"suckText", true},         {"counterText", true}};

    // The caption of each field, in the order above.
    static constexpr std::string_view CAPTIONS[] = {"AttackUP", "HP",     "AttackDown", "hit",   "dodge",
                                                    "crit",     "wilful", "speed",      "blood", "counterattack"};
    static constexpr double BACKDROP_WIDTH = 310, BACKDROP_HEIGHT = 370;

    AttrDetailUI();

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    // The ten texts from the player's record.
    void setAttrText();
    std::string text(std::string_view field) const;

protected:
    void onConstructed() override;

private:
    std::shared_ptr<ui::KvTextField> m_fields[10];
};

} // namespace kv::items
