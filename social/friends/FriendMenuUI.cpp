/*
 * Builds six named image buttons once, hides them, and on each call of showMenuInfo reveals and
 * stacks those whose bit is set in the flags. The constant table fixes the order, and m_buttons is
 * filled in that same order, so one index serves both. m_buttons owns the buttons, while m_shown
 * holds bare pointers to them and is rebuilt at each showing. A triggered button stores its name
 * and passes it to the callback given at construction.
 */
#include "social/friends/FriendMenuUI.h"

#include <array>

#include "engine/sound/GameSoundManager.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene_events/Event.h"
#include "social/friends/FriendAtlases.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"

namespace kv::social {

namespace {

struct MenuButton {
    std::int32_t flag;
    std::string_view name;
    std::string_view picture;
};

// The present button wears the delete button's pictures.
constexpr std::array<MenuButton, 6> kButtons = {{
    {FriendMenuUI::CONSULTATTACK_CONTROL_FLAG, "consultAttack", "consultAttack"},
    {FriendMenuUI::ADDFRIEND_CONTROL_FLAG, "addfriend", "addfriend"},
    {FriendMenuUI::ATTACK_CONTROL_FLAG, "attack", "attack"},
    {FriendMenuUI::LOOKOVER_CONTROL_FLAG, "lookOver", "lookOver"},
    {FriendMenuUI::DELETE_CONTROL_FLAG, "delete", "delete"},
    {FriendMenuUI::PRESENT_SP_CONTROL_FLAG, "presentSp", "delete"},
}};

} // namespace

FriendMenuUI::FriendMenuUI(std::function<void(const std::string&)> action)
    : KvUIBase(LAYOUT)
    , m_action(std::move(action))
{
    member("buttonPoint", m_buttonPoint);
}

ui::KvUIBase::DisplayObjectPtr FriendMenuUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint && child.name.find("Point") != std::string::npos)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

void FriendMenuUI::onConstructed()
{
    // The layout may lack the point; an own sprite then takes its place, so the buttons have a
    // parent in either case.
    if (!m_buttonPoint) {
        m_buttonPoint = std::make_shared<scene::Sprite>();
        addChild(m_buttonPoint);
    }
    for (const MenuButton& entry : kButtons) {
        // When a picture comes back null the button is still made, with a null texture. m_buttons
        // thus keeps one entry per table row and the shared index stays aligned.
        auto up = ui::WindowKit::image(FRIEND_UI_RES, entry.picture);
        auto down = ui::WindowKit::image(FRIEND_UI_RES, std::string(entry.picture) + "_down");
        auto button =
            std::make_shared<ui::KvImageButton>(up ? up->texture() : nullptr, down ? down->texture() : nullptr);
        button->setName(std::string(entry.name));
        const std::string name(entry.name);
        button->addEventListener(scene::Event::TRIGGERED, [this, name](scene::Event&) {
            engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
            // Stored before the callback runs, so the callback can already read it through
            // clickType().
            m_clickType = name;
            if (m_action)
                m_action(name);
        });
        m_buttonPoint->addChild(button);
        m_buttons.push_back(std::move(button));
    }
    clearContent();
}

ui::KvImageButton* FriendMenuUI::button(std::string_view name) const
{
    for (const auto& b : m_buttons)
        if (b->name() == name)
            return b.get();
    return nullptr;
}

std::vector<ui::KvImageButton*> FriendMenuUI::shown() const { return m_shown; }

void FriendMenuUI::clearContent()
{
    for (const auto& b : m_buttons)
        b->setVisible(false);
    m_shown.clear();
}

// Flags 5 (1 + 4) put consultAttack at y 0 and attack at y -65: the position comes from the index
// in m_shown, so hidden buttons leave no gap. Bits without a table entry are ignored, and 0 leaves
// the menu empty.
void FriendMenuUI::showMenuInfo(std::int32_t flags, bool presentOpen)
{
    clearContent();
    for (std::size_t i = 0; i < kButtons.size() && i < m_buttons.size(); ++i) {
        if (!(flags & kButtons[i].flag))
            continue;
        ui::KvImageButton* b = m_buttons[i].get();
        b->setVisible(true);
        // A present button that is not open stays in the stack, disabled and grey. A filter left
        // from an earlier showing is kept rather than made again; opening the button clears it.
        if (kButtons[i].flag == PRESENT_SP_CONTROL_FLAG) {
            b->setIsEnabled(presentOpen);
            if (presentOpen) {
                b->setFilter(nullptr);
            } else if (!b->filter()) {
                auto grey = std::make_shared<scene::ColorMatrixFilter>();
                grey->adjustSaturation(-1);
                b->setFilter(grey);
            }
        }
        m_shown.push_back(b);
    }
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        m_shown[i]->setX(0);
        m_shown[i]->setY(static_cast<double>(i) * STEP);
    }
}

} // namespace kv::social
