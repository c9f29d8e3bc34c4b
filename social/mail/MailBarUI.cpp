/*
 * Fills one mail row from a MailInfo and opens that mail when the row is selected. Construction
 * binds layout names to members and parses the layout; after that setBarMsg stores the mail and
 * refreshInfo redraws the row from it. Selection enters through setIsSelected, which updates the
 * skin and then calls openMail. The row shares the MailInfo object instead of copying it, so a
 * read mark set on that object shows at the next refreshInfo.
 */
#include "social/mail/MailBarUI.h"

#include <ctime>

#include "base/TimeUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/Scale9Image.h"
#include "net/GameClient.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "social/mail/MailAtlas.h"
#include "social/mail/MailDetailUI.h"
#include "social/mail/MailText.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"

namespace kv::social {

using namespace net::messages;

MailBarUI::MailBarUI(MailBox& box)
    : m_box(box)
{
    // The names have to be in the table before parseUISprite runs, since parsing fills the members
    // through it. A part the layout lacks leaves its pointer null, which is why later code tests
    // each one before use.
    m_members.add("bg_1", m_bg1);
    m_members.add("bg_pic", m_bgPic);
    m_members.add("itemicon", m_itemicon);
    m_members.add("bg_titleTxt", m_titleTxt);
    m_members.add("bg_sendUser", m_sendUser);
    m_members.add("bg_txtDate", m_txtDate);
    m_members.add("bg_txtTime", m_txtTime);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [this](const ui::LayoutChild& child) { return getOtherComponent(child); }, {});
    // Hit testing skips untouchable texts, so a tap on them reaches what lies behind.
    for (auto* text : {m_titleTxt.get(), m_sendUser.get(), m_txtDate.get(), m_txtTime.get()})
        if (text)
            text->setTouchable(false);
}

std::shared_ptr<scene::DisplayObject> MailBarUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind != ui::ChildKind::Placeholder)
        return nullptr;
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(MAIL_UI_RES, child);
    if (child.base == ui::LayoutBase::IconAnchorage) {
        auto slot = ui::IconItemAnchorage::fromLayout(child);
        slot->setScaleX(ICON_SCALE);
        slot->setScaleY(ICON_SCALE);
        slot->setTouchable(false);
        return slot;
    }
    return nullptr;
}

void MailBarUI::setBarMsg(const MailPtr& mail)
{
    // A null mail empties the id but leaves the drawn content as it was, because refreshInfo
    // returns early; openMail then does nothing.
    m_mailInfo = mail;
    m_mailID = mail ? mail->mailId : std::string();
    refreshInfo();
}

void MailBarUI::refreshInfo()
{
    if (!m_mailInfo)
        return;
    const MailInfo& mail = *m_mailInfo;
    // Each branch sets the visibility of both pictures, because the row may have shown a mail of
    // the other kind before.
    if (mail.showItemCode.empty()) {
        if (m_itemicon) {
            m_itemicon->clearIcon();
            m_itemicon->setVisible(false);
        }
        if (m_bgPic) {
            // The open and the closed envelope share their size: the picture keeps the layout's.
            m_bgPic->setTexture(ui::WindowKit::frame(MAIL_UI_RES, mail.isRead ? "mailOpen" : "mail"));
            m_bgPic->setVisible(true);
        }
    } else {
        if (m_itemicon) {
            m_itemicon->addIcon(ui::IconItem::create(mail.showItemCode));
            m_itemicon->setVisible(true);
        }
        if (m_bgPic)
            m_bgPic->setVisible(false);
    }
    if (m_titleTxt)
        m_titleTxt->setText(MailText::title(mail));
    if (m_sendUser)
        m_sendUser->setText(MailText::get("sender") +
                            (mail.sendRoleName.empty() ? MailText::get("sys") : mail.sendRoleName));
    if (m_txtDate) {
        // The day is that of the device's time zone. tm_mon counts from 0, so March, stored as 2,
        // is passed as 3.
        const std::time_t when = static_cast<std::time_t>(mail.sendTime);
        std::tm local{};
        localtime_r(&when, &local);
        const std::string args[] = {std::to_string(local.tm_mon + 1), std::to_string(local.tm_mday)};
        m_txtDate->setText(MailText::get("d", args));
    }
    // expireTime is in seconds and the server clock in milliseconds: 1000 s against a clock of
    // 400000 ms leaves 600000 ms.
    if (m_txtTime)
        m_txtTime->setText(base::TimeUtil::getTimeStringDay(static_cast<double>(mail.expireTime) * 1000.0 -
                                                            game::LocalPlayerManager::serverTimeMS()));
    refreshSkin();
}

void MailBarUI::refreshSkin()
{
    if (!m_bg1)
        return;
    if (auto skin = ui::CommonComponentManager::getScale9Textures(isSelected() ? "9s_8" : "9s_3"))
        m_bg1->setTextures(skin);
}

void MailBarUI::setIsSelected(bool value)
{
    // The base call comes first because refreshSkin reads isSelected(). Each call with true opens
    // the mail, even if the row was selected already.
    KvListBarBase::setIsSelected(value);
    refreshSkin();
    if (value)
        openMail();
}

void MailBarUI::openMail()
{
    if (!m_mailInfo)
        return;
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_OPEN_MAIL);
    // This marks the mail locally and sends nothing, so the request below is still needed. A mail
    // with an item icon stays unread here.
    if (!m_mailInfo->isRead && m_mailInfo->showItemCode.empty())
        m_box.setViewMail(m_mailID);
    auto view = std::make_shared<PlayerMailViewRequest>();
    view->mailId = m_mailID;
    m_box.send(view);
    // Held: the window may rebuild this row's list while the detail opens.
    const MailPtr mail = m_mailInfo;
    ui::KvUIManager::centerShowUI(MailDetailUI::REG_UI_NAME, true);
    if (auto detail =
            std::dynamic_pointer_cast<MailDetailUI>(ui::KvUIManager::getRegedUIInstance(MailDetailUI::REG_UI_NAME)))
        detail->setInfo(mail);
}

} // namespace kv::social
