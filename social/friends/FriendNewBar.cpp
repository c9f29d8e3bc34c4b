/*
 * Draws one list row from a friend record and reports its touches to the owner. The constructor
 * ties layout names to members, parses the layout, wires the buttons and ends in refeshAllInfo,
 * which also serves to point the row at another player later. The listeners pass the row itself,
 * so the owner reads the current player from it even after such a change. m_isNear and the
 * record's flags together decide which actions are visible. The owner is held by reference and has
 * to outlive the row's use of it.
 */
#include "social/friends/FriendNewBar.h"

#include "game/player/ui/HeadManager.h"
#include "kit/Scale9Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "social/friends/FriendAtlases.h"
#include "ui/KvUIBase.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::social {

using namespace net::messages;

FriendNewBar::FriendNewBar(FriendNewBarOwner& owner, std::shared_ptr<FriendInfo> friendInfo, bool isNear)
    : m_owner(owner)
{
    // The names are registered before the parse because the table is handed to it. A part that the
    // layout lacks leaves its member null, which is why each member is tested before use.
    m_members.add("bg_imageBG", m_bgImageBG);
    m_members.add("pointHead", m_pointHead);
    m_members.add("txtLevel", m_txtLevel);
    m_members.add("text_VipLV", m_textVipLV);
    m_members.add("text_friendName", m_textFriendName);
    m_members.add("btn_rob", m_btnRob);
    m_members.add("btn_praise", m_btnPraise);
    m_members.add("btn_addFriend", m_btnAddFriend);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [this](const ui::LayoutChild& child) { return getOtherComponent(child); }, {});
    for (auto* text : {m_txtLevel.get(), m_textVipLV.get(), m_textFriendName.get()})
        if (text) {
            text->setTouchable(false);
            text->setText("");
        }
    if (m_btnPraise)
        m_btnPraise->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { m_owner.onPraise(*this); });
    if (m_btnRob)
        m_btnRob->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { m_owner.onRob(*this); });
    if (m_btnAddFriend)
        m_btnAddFriend->addEventListener(scene::Event::TRIGGERED,
                                         [this](scene::Event&) { m_owner.onAddFriend(*this); });
    // Comes last, since it writes into the parts that the parse has just made.
    refeshAllInfo(std::move(friendInfo), isNear);
}

// Supplies the parts this row needs itself: a bare sprite for a location point and a button from
// the friends atlas for an image-button placeholder. Other children get null.
std::shared_ptr<scene::DisplayObject> FriendNewBar::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(FRIEND_NEW_UI_RES, child);
    return nullptr;
}

// Safe to call repeatedly on the same row: each part is overwritten or replaced. A null record is
// stored, but the method then returns without touching texts, portrait or buttons.
void FriendNewBar::refeshAllInfo(std::shared_ptr<FriendInfo> friendInfo, bool isNear)
{
    m_thisfriendInfo = std::move(friendInfo);
    m_isNear = isNear;
    m_addShown = true;
    if (!m_thisfriendInfo)
        return;
    const FriendInfo& info = *m_thisfriendInfo;
    if (m_textFriendName)
        m_textFriendName->setText(info.friendName);
    if (m_txtLevel)
        m_txtLevel->setText(std::to_string(info.level));
    if (m_textVipLV)
        m_textVipLV->setText("VIP" + std::to_string(info.vipLevel));
    if (m_pointHead) {
        // The old portrait has to leave the point first, or portraits would pile up each time the
        // row changes player. A negative head index means no portrait, and m_headimg then becomes
        // null.
        if (m_headimg)
            m_pointHead->removeChild(m_headimg.get());
        m_headimg =
            info.currHeadIndex >= 0 ? game::HeadManager::showHeadDisplay(info.currHeadIndex, info.headRes) : nullptr;
        if (m_headimg) {
            m_headimg->setScaleX(HEAD_SCALE);
            m_headimg->setScaleY(HEAD_SCALE);
            m_headimg->setTouchable(false);
            m_pointHead->addChild(m_headimg);
        }
    }
    refreshPraiseButton();
    refreshRobButton();
    // The add button may have been hidden for the row's previous player, so the new one starts
    // with it allowed again. It still appears on nearby rows only.
    refreshAddFriend(true);
    refreshSkin();
}

void FriendNewBar::refreshAddFriend(bool vale)
{
    m_addShown = vale;
    if (m_btnAddFriend)
        m_btnAddFriend->setVisible(m_isNear && m_addShown);
}

void FriendNewBar::refreshPraiseButton()
{
    if (!m_btnPraise)
        return;
    // Nearby rows don't offer praise, whatever the record says. A missing record hides the button
    // too.
    const bool shown = !m_isNear && m_thisfriendInfo && m_thisfriendInfo->canPraiseFri;
    m_btnPraise->setVisible(shown);
    m_btnPraise->setTouchable(shown);
}

void FriendNewBar::refreshRobButton()
{
    if (!m_btnRob)
        return;
    const bool shown = !m_isNear && m_thisfriendInfo && m_thisfriendInfo->canRobFriSp;
    m_btnRob->setVisible(shown);
    m_btnRob->setTouchable(shown);
}

void FriendNewBar::refreshSkin()
{
    if (!m_bgImageBG)
        return;
    // Selected and pressed rows share one skin. If the lookup yields nothing, the background keeps
    // the textures it has.
    if (auto skin = ui::CommonComponentManager::getScale9Textures(isSelected() || isTouchDown() ? "9s_2" : "9s_3"))
        m_bgImageBG->setTextures(skin);
}

void FriendNewBar::setIsSelected(bool value)
{
    // Read before the base class changes it. The owner hears only of a change from unselected to
    // selected, so selecting a selected row again, or clearing it, does not call onRowSelected.
    const bool was = isSelected();
    KvListBarBase::setIsSelected(value);
    refreshSkin();
    if (value && !was)
        m_owner.onRowSelected(*this);
}

void FriendNewBar::setIsTouchDown(bool value)
{
    KvListBarBase::setIsTouchDown(value);
    refreshSkin();
}

// Returning early keeps the base class from seeing the touch, so the row is neither pressed nor
// selected by it. Hidden buttons are passed over and don't block the row.
void FriendNewBar::onTouch(scene::TouchEvent& e)
{
    // A touch on an action is the action's alone.
    for (scene::DisplayObject* button :
         {static_cast<scene::DisplayObject*>(m_btnPraise.get()), static_cast<scene::DisplayObject*>(m_btnRob.get()),
          static_cast<scene::DisplayObject*>(m_btnAddFriend.get())})
        if (button && button->visible() && e.getTouch(button))
            return;
    KvListBarBase::onTouch(e);
}

// The button listeners capture this row, so they are removed before the base class tears it down.
void FriendNewBar::destroy()
{
    for (scene::DisplayObject* button :
         {static_cast<scene::DisplayObject*>(m_btnPraise.get()), static_cast<scene::DisplayObject*>(m_btnRob.get()),
          static_cast<scene::DisplayObject*>(m_btnAddFriend.get())})
        if (button)
            button->removeEventListeners(scene::Event::TRIGGERED);
    KvListBarBase::destroy();
}

} // namespace kv::social
