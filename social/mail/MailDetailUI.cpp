/*
 * Shows one mail in a window and turns the player's choice into a fetch or remove request. Layout
 * parsing sorts the parts into a frame sprite and an attachments sprite and collects the icon
 * slots, then onConstructed stacks them and wires the buttons. Each setInfo call empties the
 * window and fills it from the given mail, leaving behind the mail id, the number of item kinds
 * and the collectable flag that onGet and onDeleteAnswer rely on. Requests go out through the
 * MailBox, and the bag is checked through the MailEnvironment.
 */
#include "social/mail/MailDetailUI.h"

#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "social/mail/MailEnvironment.h"
#include "social/mail/MailText.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/widgets/KvScorllTxt.h"

namespace kv::social {

using namespace net::messages;

namespace {

constexpr std::uint32_t kTextColour = 0x804822;

} // namespace

MailDetailUI::MailDetailUI(MailBox& box, MailEnvironment& environment)
    : IconItemUIBase(LAYOUT)
    , m_box(box)
    , m_environment(environment)
    , m_downSp(std::make_shared<scene::Sprite>())
    , m_fen(std::make_shared<scene::Sprite>())
{
    // The members are registered, and both sprites created, before the layout is parsed: parsing
    // fills the former by name, and onParseUIComponent adds children to the latter.
    member("bg_title", m_bgTitle);
    member("btn_delete", m_btnDelete);
    member("btn_get", m_btnGet);
    member("closeBtn", m_closeBtn);
    member("bg_1", m_bg1);
    member("bg_2", m_bg2);
    member("vb_diamondBg", m_vbDiamondBg);
    member("vb_coin", m_vbCoin);
    member("vb_exp", m_vbExp);
    member("vb_txtGem", m_vbTxtGem);
    member("vb_txtGold", m_vbTxtGold);
    member("vb_txtexp", m_vbTxtexp);
    member("vb_title", m_vbTitle);
}

MailDetailUI::~MailDetailUI() = default;

ui::KvUIBase::DisplayObjectPtr MailDetailUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child);
    auto converted = IconItemUIBase::getOtherComponent(child);
    // Only icon slots are scaled; whatever else the base class converts passes through unchanged.
    if (auto slot = std::dynamic_pointer_cast<ui::IconItemAnchorage>(converted)) {
        slot->setScaleX(SLOT_SCALE);
        slot->setScaleY(SLOT_SCALE);
    }
    return converted;
}

void MailDetailUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    // The match is case-sensitive and may sit anywhere in the name. "vb_diamondBg" therefore goes
    // to the attachments, as its "Bg" is not "bg_". Renaming a layout part can move it to the
    // other sprite, or to neither.
    if (child.name.find("bg_") != std::string::npos)
        m_fen->addChild(object);
    else if (child.name.find("vb_") != std::string::npos)
        m_downSp->addChild(object);
    // Slots are kept in the order they are parsed, and setInfo fills them in that order.
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(object))
        m_iconAnchorList.push_back(slot);
}

void MailDetailUI::onConstructed()
{
    // Mirrored in place: it covers what it covered, 2 px to the left, so the two halves meet in a fold.
    if (m_bg2) {
        // With x at 0 and a width of 250, x becomes 248 and the mirrored picture spans -2 to 248.
        m_bg2->setScaleX(-1);
        m_bg2->setX(m_bg2->x() + m_bg2->width() - 2);
    }
    m_detailTxt = std::make_shared<ui::KvScorllTxt>("", TEXT_WIDTH, txtHeigth, true,
                                                    ui::GameFontManager::NORMAL_FONT_NAME, 28, kTextColour, false, 50);
    m_detailTxt->setX(TEXT_X);
    m_detailTxt->setY(TEXT_Y);
    addChild(m_detailTxt);
    if (auto* image = dynamic_cast<scene::Image*>(m_bg1.get()))
        image->setSmoothing("none");
    // Both go in at index 0, so the later one ends up lowest: the frame at the back, the
    // attachments above it, then the body text. Swapping the two calls would put the frame over
    // the attachments.
    addChildAt(m_downSp, 0);
    addChildAt(m_fen, 0);
    if (m_vbTitle)
        m_vbTitle->setText(MailText::get("attachments"));
    if (m_btnDelete) {
        m_btnDelete->setLabel(MailText::get("delete"));
        m_btnDelete->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onDelete(); });
    }
    if (m_btnGet)
        m_btnGet->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onGet(); });
    // The listener holds a bare this, as the window owns the button; a shared pointer here would
    // form a cycle and keep the window alive.
    if (m_closeBtn)
        m_closeBtn->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) {
            ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
        });
    clear();
}

// An empty text is also the mark of a free amount slot, so setInfo depends on this reset before it
// places new amounts.
void MailDetailUI::clear()
{
    for (const SlotPtr& slot : m_iconAnchorList)
        slot->clearIcon();
    for (auto* text : {m_vbTxtGem.get(), m_vbTxtGold.get(), m_vbTxtexp.get()})
        if (text)
            text->setText("");
    ui::WindowKit::setVisible({m_vbDiamondBg.get(), m_vbCoin.get(), m_vbExp.get()}, false);
    m_itemNum = 0;
    m_itemKinds = 0;
}

void MailDetailUI::onCloseUI()
{
    // The counts return to zero along with the icons, while m_mailId keeps its value until the
    // next setInfo.
    clear();
    IconItemUIBase::onCloseUI();
}

void MailDetailUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

void MailDetailUI::setInfo(const MailPtr& mail)
{
    if (!mail)
        return;
    m_mailId = mail->mailId;
    clear();
    // Items, money and gold take the attachments area; points and experience alone keep the full text, yet
    // are collected like the rest: the "new" marker counts them, so the player can always take them.
    m_isFullTxt = mail->items.empty() && mail->money == 0 && mail->gold == 0;
    m_collectable = !m_isFullTxt || mail->integral > 0 || mail->exp > 0;
    m_detailTxt->setHeight(m_isFullTxt ? fullTxtHeigth : txtHeigth);
    m_downSp->setVisible(!m_isFullTxt);
    if (m_btnGet)
        m_btnGet->setLabel(MailText::get(m_collectable ? "get" : "close"));
    // Here the content is an argument of a localised sentence. Only the argument is escaped, so
    // markup in the sentence itself still works.
    if (mail->type == MailEum::ARENA_AWARD) {
        const std::string args[] = {MailText::escape(mail->content)};
        m_detailTxt->setText(ui::DiversityManager::getString("ArenaUI", "arenaDayContent", args));
    } else {
        // The body is the sender's text: the field formats markup, so it is escaped to show as typed.
        m_detailTxt->setText(MailText::escape(mail->content));
    }
    if (m_bgTitle)
        m_bgTitle->setText(MailText::escape(MailText::title(*mail)));

    struct Amount {
        std::int32_t value;
        const char* frame;
    };
    // The order of this table decides which amount gets the first free slot.
    const Amount amounts[] = {
        {mail->integral, "integral"}, {mail->money, "coinIcon"}, {mail->gold, "glod1"}, {mail->exp, "exp"}};
    struct Slot {
        scene::DisplayObject* icon;
        scene::TextField* text;
    };
    const Slot slots[] = {{m_vbDiamondBg.get(), m_vbTxtGem.get()},
                          {m_vbCoin.get(), m_vbTxtGold.get()},
                          {m_vbExp.get(), m_vbTxtexp.get()}};
    for (const Amount& amount : amounts) {
        if (amount.value <= 0)
            continue;
        // An amount takes the first slot whose text is still empty, and writing the text claims
        // it. With money 50 and exp 20 alone, the first slot shows the coin and "X 50", the second
        // the experience icon and "X 20", and the third stays hidden.
        for (const Slot& slot : slots) {
            if (!slot.text || !slot.text->text().empty())
                continue;
            if (auto* image = dynamic_cast<scene::Image*>(slot.icon)) {
                if (auto texture = ui::CommonAtlas::getCommonTexture(amount.frame))
                    image->setTexture(texture);
            }
            if (slot.icon)
                slot.icon->setVisible(true);
            slot.text->setText("X " + std::to_string(amount.value));
            break;
        }
    }
    // This counts all kinds, whereas m_itemNum counts the icons placed: a mail with seven kinds
    // and five slots gives 7 and 5.
    m_itemKinds = static_cast<std::int32_t>(mail->items.size());
    for (const auto& [code, count] : mail->items.entries()) {
        // The smaller of the two limits applies, so a layout with fewer slots than ITEM_SLOTS is
        // never indexed past its end.
        if (m_itemNum >= static_cast<std::int32_t>(std::min(ITEM_SLOTS, m_iconAnchorList.size())))
            break;
        auto icon = ui::IconItem::create(code);
        icon->setItemCount(static_cast<std::int32_t>(count));
        m_iconAnchorList[static_cast<std::size_t>(m_itemNum)]->addIcon(icon);
        ++m_itemNum;
    }
}

void MailDetailUI::onGet()
{
    // A failed bag check returns before anything is sent and leaves the window open, so the player
    // can try again. A mail with nothing to collect skips straight to closing.
    if (m_collectable) {
        // Every kind needs its cell, shown or not: the world grants them all.
        if (!m_environment.checkEmptyBagCount(m_itemKinds, true))
            return;
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_ITEMADDNEWUI_GAINGOODS);
        auto fetch = std::make_shared<PlayerMailFetchRequest>();
        fetch->mailId = m_mailId;
        m_box.send(fetch);
    }
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

void MailDetailUI::onDelete()
{
    // The confirmation may outlive this window, so it holds a weak pointer, and an answer that
    // arrives after the window is gone does nothing.
    std::weak_ptr<MailDetailUI> self = std::static_pointer_cast<MailDetailUI>(shared_from_this());
    ui::MessageManager::showConfirmMessage(
        MailText::get("comfron"), "",
        [self](ui::ConfirmBoxReturnInfo& answer) {
            if (auto window = self.lock())
                window->onDeleteAnswer(answer.confirm);
        },
        {}, true);
}

void MailDetailUI::onDeleteAnswer(bool confirmed)
{
    // Declining short-circuits the test, so no bag toast appears on a cancel.
    if (!confirmed || !m_environment.checkEmptyBagCount(m_itemKinds, true))
        return;
    // The mail stays in the mailbox until the server's answer arrives; false marks the removal as
    // the player's own.
    m_box.sendRemove(m_mailId, false);
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

} // namespace kv::social
