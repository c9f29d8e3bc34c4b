/*
 * Builds one row from its layout and repaints its panel as the selected and touched flags change.
 * Creation registers the member fields, parses the layout into them, fills in the texts and
 * flattens the row. Later flag changes go through the base class first, then refreshBG picks the
 * skin from both flags and flattens again.
 */
#include "game/login/ServerListBar.h"

#include "game/ServerTypeList.h"
#include "game/login/LoginSkin.h"
#include "ui/KvUIBase.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"

namespace kv::game {

namespace {

// The rows' panels: the common skin, else a quad of its colour; anchors are empty sprites.
std::shared_ptr<scene::DisplayObject> rowComponent(const ui::LayoutChild& child)
{
    // A panel without a skin name in the layout takes "9s_0".
    if (child.base == ui::LayoutBase::Scale9Image)
        return LoginSkin::panel(ui::KvUIScale9ImageBase::of(child).imageSkin.value_or("9s_0"), child.width,
                                child.height);
    if (child.kind == "UILocationPoint")
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

} // namespace

std::shared_ptr<ServerListBar> ServerListBar::create(const std::string& setIndex, const std::string& setName,
                                                     std::int32_t serverStatus)
{
    auto bar = std::make_shared<ServerListBar>();
    bar->init(setIndex, setName, serverStatus);
    return bar;
}

void ServerListBar::init(const std::string& setIndex, const std::string& setName, std::int32_t serverStatus)
{
    // The fields are registered before the parse that uses the table. The names are lookup keys,
    // so the spelling "textNmae" has to stay in step with the layout.
    m_members.add("textIndex", m_textIndex);
    m_members.add("textNmae", m_textNmae);
    m_members.add("textStatus", m_textStatus);
    m_members.add("bg_lastBg1", m_bg);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members, rowComponent);
    // The panel goes under the texts whatever the layout's order.
    if (m_bg && m_bg->parent() == this)
        setChildIndex(m_bg.get(), 0);
    for (auto* text : {m_textIndex.get(), m_textNmae.get(), m_textStatus.get()})
        if (text)
            text->setTouchable(false);
    if (m_textIndex)
        m_textIndex->setText(setIndex);
    if (m_textNmae)
        m_textNmae->setText(setName);
    if (m_textStatus) {
        m_textStatus->setText(ServerTypeList::getStatusName(serverStatus));
        m_textStatus->setColor(ServerTypeList::getStatusColor(serverStatus));
    }
    // Comes last, once the order, texts and colours are set.
    flatten();
}

void ServerListBar::setIsSelected(bool value)
{
    // An unchanged value returns early and spares the row another flatten.
    if (value == isSelected())
        return;
    // The base stores the flag first, because refreshBG reads it back through isSelected().
    LoginListBar::setIsSelected(value);
    refreshBG();
}

void ServerListBar::setIsTouchDown(bool value)
{
    if (value == isTouchDown())
        return;
    LoginListBar::setIsTouchDown(value);
    refreshBG();
}

void ServerListBar::refreshBG()
{
    // Either flag is enough: a selected row that is touched and released stays on "9s_2".
    m_skin = isSelected() || isTouchDown() ? "9s_2" : "9s_3";
    LoginSkin::reskin(m_bg.get(), m_skin);
    flatten();
}

} // namespace kv::game
