/*
 * Extends the kit button by tinting its skins for the disabled look and by playing a sound when
 * its state changes to down.
 */
#include "ui/controls/KvButton.h"

#include "kit/SkinImage.h"
#include "scene/display/Quad.h"

namespace kv::ui {

namespace {

void tint(scene::DisplayObject* skin, std::uint32_t color)
{
    // The cast of a null skin is null as well, so an unset skin or one of another kind is passed
    // over.
    if (auto* quad = dynamic_cast<scene::Quad*>(skin))
        quad->setColor(color);
    else if (auto* image = dynamic_cast<kit::SkinImage*>(skin))
        image->setColor(color);
}

} // namespace

KvButton::KvButton()
    : m_clickDownSoundRes(buttonDownSoundRes())
{
}

void KvButton::setIsDisabled(bool value)
{
    if (value == m_isDisabled)
        return;
    const std::uint32_t color = value ? 0x999999 : 0xFFFFFF;
    tint(defaultSkin().get(), color);
    tint(downSkin().get(), color);
    m_isDisabled = value;
}

void KvButton::setCurrentState(std::string_view value)
{
    // A repeated state ends here, so the sound plays once for a press.
    if (value == currentState())
        return;
    kit::Button::setCurrentState(value);
    if (currentState() == STATE_DOWN && !m_clickDownSoundRes.empty())
        playDownSound(m_clickDownSoundRes);
}

void KvButton::dispose()
{
    userData.reset();
    kit::Button::dispose();
}

} // namespace kv::ui
