/*
 * Draws one page entry and reports its page when it becomes selected. The owner sets the page
 * number and the callback first, then selects the bar; selection updates the base state, fires the
 * callback and swaps the background skin.
 */
#include "game/login/ServerSelectBar.h"

#include "game/ServerListPages.h"
#include "game/login/LoginSkin.h"
#include "ui/KvUIBase.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"

namespace kv::game {

std::shared_ptr<ServerSelectBar> ServerSelectBar::create()
{
    auto bar = std::make_shared<ServerSelectBar>();
    bar->init();
    return bar;
}

void ServerSelectBar::init()
{
    // Registered before the parse, which fills the two fields by these names.
    m_members.add("BG_txtserNum", m_label);
    m_members.add("bg_lastBg1", m_bg);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [](const ui::LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
                                    if (child.base != ui::LayoutBase::Scale9Image)
                                        return nullptr;
                                    return LoginSkin::panel(
                                        ui::KvUIScale9ImageBase::of(child).imageSkin.value_or("9s_0"), child.width,
                                        child.height);
                                });
    // Sends the background behind the other children, provided it is a direct child of this bar.
    if (m_bg && m_bg->parent() == this)
        setChildIndex(m_bg.get(), 0);
    if (m_label)
        m_label->setTouchable(false);
}

void ServerSelectBar::setData(std::int32_t serTag)
{
    m_serverTag = serTag;
    if (m_label)
        m_label->setText(ServerListPages::pageLabel(serTag));
}

void ServerSelectBar::changeList()
{
    if (m_callfun)
        m_callfun(m_serverTag);
}

void ServerSelectBar::setIsSelected(bool value)
{
    // Selecting an already selected bar does nothing, so its page is not rebuilt.
    if (value == isSelected())
        return;
    // The base state changes first because refreshBG reads isSelected().
    LoginListBar::setIsSelected(value);
    if (value)
        changeList();
    refreshBG();
}

void ServerSelectBar::setIsTouchDown(bool value)
{
    if (value == isTouchDown())
        return;
    LoginListBar::setIsTouchDown(value);
    refreshBG();
}

void ServerSelectBar::refreshBG()
{
    // The skin follows selection alone; a touch redraws it without altering the choice.
    m_skin = isSelected() ? "9s_2" : "9s_3";
    LoginSkin::reskin(m_bg.get(), m_skin);
}

} // namespace kv::game
