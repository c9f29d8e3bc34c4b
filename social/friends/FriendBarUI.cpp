/*
 * Builds one card of the friend screen from a named layout and fills it from a friend record, or
 * leaves it as the "add friend" card when there is none. The constructor binds the layout's parts
 * to the members, creates the background and then hands a given record to refreshInfoShow, which
 * can run again later for new data. Selection and touch changes both end in refreshBG, which picks
 * the background from the two states together. Parts are tested for null before use, so a layout
 * that lacks one still gives a card.
 */
#include "social/friends/FriendBarUI.h"

#include "game/player/ui/HeadManager.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "social/friends/FriendAtlases.h"
#include "ui/KvUIBase.h"
#include "ui/controls/KvImageButton.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/SexBarUI.h"

namespace kv::social {

using namespace net::messages;

FriendBarUI::FriendBarUI(std::shared_ptr<FriendInfo> info)
{
    // The table has to be complete before the layout is parsed, because the parse is handed it to
    // connect the layout's names with these pointers.
    m_members.add("addFriendbutton", m_addFriendbutton);
    m_members.add("faceImage", m_faceImage);
    m_members.add("sexPoint", m_sexPoint);
    m_members.add("levelPoint", m_levelPoint);
    m_members.add("txtNameText", m_txtNameText);
    m_members.add("txtLevelText", m_txtLevelText);
    m_members.add("txtSeverText", m_txtSeverText);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [](const ui::LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
                                    // An image button placeholder becomes a button from the friend
                                    // atlas at three quarters of its size, so one 40 wide shows 30
                                    // wide. A location point becomes an empty sprite, a holder
                                    // that refreshInfoShow can put icons or the portrait into.
                                    if (child.childKind == ui::ChildKind::Placeholder &&
                                        child.base == ui::LayoutBase::ImageButton) {
                                        auto button = ui::WindowKit::childImageButton(FRIEND_UI_RES, child);
                                        if (button) {
                                            button->setScaleX(BUTTON_SCALE);
                                            button->setScaleY(BUTTON_SCALE);
                                        }
                                        return button;
                                    }
                                    if (child.childKind == ui::ChildKind::LocationPoint)
                                        return std::make_shared<scene::Sprite>();
                                    return nullptr;
                                },
                                {});
    // The labels take no touches themselves; the background is the part made touchable for the
    // card.
    for (auto* text : {m_txtNameText.get(), m_txtLevelText.get(), m_txtSeverText.get()})
        if (text)
            text->setTouchable(false);
    m_bg = ui::WindowKit::image(FRIEND_UI_RES, "bg");
    if (m_bg)
        m_bg->setTouchable(true);
    refreshBG();
    if (info) {
        if (m_addFriendbutton)
            m_addFriendbutton->setVisible(false);
        refreshInfoShow(info);
    } else {
        if (m_addFriendbutton)
            m_addFriendbutton->setVisible(true);
        if (m_txtNameText)
            m_txtNameText->setText(ui::DiversityManager::getString("friendUI", "addFriend"));
        // The layout's own placeholder text would otherwise stay visible, since without a record
        // nothing else writes these two.
        for (auto* text : {m_txtLevelText.get(), m_txtSeverText.get()})
            if (text)
                text->setText("");
    }
    // Index 0 puts the background behind everything the layout has already added.
    if (m_bg)
        addChildAt(m_bg, 0);
}

void FriendBarUI::refreshInfoShow(const std::shared_ptr<FriendInfo>& info)
{
    // A null record leaves the card showing what it showed before.
    if (!info)
        return;
    m_name = info->friendName;
    // Named by the player, so a script finds the card it means.
    setName(info->friendName);
    if (m_txtNameText)
        m_txtNameText->setText(info->friendName);
    if (m_txtLevelText)
        m_txtLevelText->setText(std::to_string(info->level));
    // Index 12 reads "12服".
    if (m_txtSeverText)
        m_txtSeverText->setText(std::to_string(info->severIndex) + "服");
    if (m_sexPoint) {
        // The old icon goes first, so refreshing the same card again does not stack icons.
        m_sexPoint->removeChildren(0, -1, true);
        m_sexPoint->addChild(std::make_shared<ui::SexBarUI>(static_cast<std::int32_t>(info->sex)));
    }
    if (m_levelPoint) {
        m_levelPoint->removeChildren(0, -1, true);
        if (auto level = ui::WindowKit::image(FRIEND_UI_RES, "level"))
            m_levelPoint->addChild(level);
    }
    if (m_faceImage) {
        // The old portrait must be detached before m_face is reassigned, as m_face is the only
        // handle on it here. Only that child is removed; anything else in the holder stays.
        if (m_face)
            m_faceImage->removeChild(m_face.get());
        // A head index of -1 means no portrait, and face() then returns null.
        m_face = info->currHeadIndex != -1 ? game::HeadManager::showHeadDisplay(info->currHeadIndex, info->headRes)
                                           : nullptr;
        if (m_face) {
            m_face->setTouchable(false);
            m_faceImage->addChild(m_face);
        }
    }
}

void FriendBarUI::refreshBG()
{
    if (!m_bg)
        return;
    // Either state is enough: a selected card stays lit when the finger lifts, and an unselected
    // one is lit only while pressed.
    const bool lit = isSelected() || isTouchDown();
    if (auto lit_bg = ui::WindowKit::image(FRIEND_UI_RES, lit ? "bg_selected" : "bg")) {
        // Swapping the texture keeps the same image object, so its place at the back and its touch
        // setting survive. The size is then fitted to the new texture.
        m_bg->setTexture(lit_bg->texture());
        m_bg->readjustSize();
    }
}

void FriendBarUI::setIsSelected(bool value)
{
    if (value == isSelected())
        return;
    // The base stores the value first, because refreshBG reads it back through isSelected().
    KvListBarBase::setIsSelected(value);
    refreshBG();
}

void FriendBarUI::setIsTouchDown(bool value)
{
    if (value == isTouchDown())
        return;
    KvListBarBase::setIsTouchDown(value);
    refreshBG();
}

} // namespace kv::social
