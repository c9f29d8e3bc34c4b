#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class DisplayObject;
class TextField;
} // namespace kv::scene
namespace kv::kit {
class ProgressBar;
class Scale9Image;
} // namespace kv::kit
namespace kv::net::messages {
class SoulEquipInfo;
}
namespace kv::ui {
class IconItemAnchorage;
class KvButton;
} // namespace kv::ui

namespace kv::items {

class SoulManager;

// What a soul-equip cell asks of the screen that lists it.
class SoulEquipBarHost {
public:
    // The screen's hero previews the equip.
    virtual void setPlayerSoulEquipShow(const std::string& code) = 0;
    virtual void showLiteMessage(const std::string& text) = 0;

protected:
    ~SoulEquipBarHost() = default;
};

// One cell of the soul-equip list: the fragment's icon, the fragments held against those needed, a dark
// ground while fragments are missing, a glow while the equip can be activated, the in-use marker, a dimming
// mask while not owned and, on the selected cell, the action (equip or activate). Every tap previews the equip
// on the screen's hero; a tap on the selected cell acts through the soul model.
class SoulEquipBarUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "SoulEquipBarUIMC";
    static constexpr std::string_view SOUL_EQUIPBAR_CODE = "C_SoulEquipBarEffect";
    // What a tap on the selected cell does.
    static constexpr std::int32_t MESSAGE_ONLY = -1;
    static constexpr std::int32_t EQUIP = 1;
    static constexpr std::int32_t ACTIVATE = 2;
    static constexpr std::int32_t IN_USE = 3;

    SoulEquipBarUI(SoulManager& model, SoulEquipBarHost* screen, std::string soulEquipCode);
    ~SoulEquipBarUI() override;

    void setIsSelected(bool value) override;
    void onTouchDownEnd() override;
    void setFragmentCount(std::int32_t count);
    bool isUsing() const { return m_isUsing; }
    void setIsUsing(bool value);
    void setShowInfo(const std::shared_ptr<net::messages::SoulEquipInfo>& info);
    void refreshBG();
    void reLogin();

    const std::string& soulEquipCode() const { return m_soulEquipCode; }
    std::int32_t controlStatus() const { return m_controlStatus; }
    std::int32_t fragmentCount() const { return m_fragmentCount; }
    std::int32_t maxFragment() const { return m_maxFragment; }
    bool glowing() const { return static_cast<bool>(m_effect); }
    scene::DisplayObject* mask() const;
    kit::Scale9Image* imageBG() const { return m_imageBG.get(); }
    scene::TextField* txtFragment() const { return m_txtFragment.get(); }
    kit::ProgressBar* fragmentBar() const { return m_fragmentBar.get(); }
    ui::KvButton* imageControl() const { return m_imageControl.get(); }
    scene::DisplayObject* imageUsing() const { return m_imageUsing.get(); }
    std::int32_t refreshCount() const { return m_refreshCount; }

private:
    void stopGlow();

    SoulManager& m_model;
    SoulEquipBarHost* m_screen = nullptr;
    std::string m_soulEquipCode;
    std::int32_t m_controlStatus = MESSAGE_ONLY;
    std::int32_t m_fragmentCount = 0;
    std::int32_t m_maxFragment = 0;
    bool m_isUsing = false;
    std::int32_t m_refreshCount = 0;
    std::shared_ptr<kit::Scale9Image> m_imageBG;
    std::shared_ptr<ui::IconItemAnchorage> m_soulItemIcon;
    std::shared_ptr<scene::TextField> m_txtFragment;
    std::shared_ptr<kit::ProgressBar> m_fragmentBar;
    std::shared_ptr<scene::DisplayObject> m_imageUsing;
    std::shared_ptr<ui::KvButton> m_imageControl;
    std::shared_ptr<scene::DisplayObject> m_mask;
    std::shared_ptr<scene::DisplayObject> m_effect;
};

} // namespace kv::items
