#pragma once

#include "kit/Button.h"

#include <any>
#include <functional>
#include <string>

namespace kv::ui {

// The game's button: the kit button with a press sound, a grey disabled look and a free user slot. Its skin
// comes from the style names given through add(), which the theme's initialisers answer.
class KvButton : public kit::Button {
public:
    // The press sound for buttons made now, the run's (UiEnvironment); "" is silent. Defined by the window
    // layer (UiEnvironment.cpp), which sits above the controls.
    static std::string buttonDownSoundRes();
    // Plays a button's press sound through the run; defined beside buttonDownSoundRes.
    static void playDownSound(const std::string& res);

    KvButton();

    const std::string& clickDownSound() const { return m_clickDownSoundRes; }
    void setClickDownSound(std::string value) { m_clickDownSoundRes = std::move(value); }
    // The look only: a disabled button still goes down, plays its sound and triggers.
    bool isDisabled() const { return m_isDisabled; }
    void setIsDisabled(bool value);
    void add(std::string_view name) { nameList().add(name); }
    void dispose() override;

    std::any userData;

protected:
    void setCurrentState(std::string_view value) override;

private:
    std::string m_clickDownSoundRes;
    bool m_isDisabled = false;
};

} // namespace kv::ui
