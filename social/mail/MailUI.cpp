#include "social/mail/MailUI.h"

#include <algorithm>

#include "base/res/PreloadedBag.h"
#include "game/GameContext.h"
#include "kit/Button.h"
#include "kit/TabBar.h"
#include "net/GameClient.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene_events/Event.h"
#include "social/mail/InteractBarUI.h"
#include "social/mail/MailBarUI.h"
#include "social/mail/MailText.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"

namespace kv::social {

using namespace net::messages;

template <class Row>
void MailUI::sortBySendTime(std::vector<std::shared_ptr<Row>>& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->mailInfo()->sendTime < b->mailInfo()->sendTime; });
}

template void MailUI::sortBySendTime(std::vector<std::shared_ptr<MailBarUI>>&);
template void MailUI::sortBySendTime(std::vector<std::shared_ptr<InteractBarUI>>&);

namespace {

constexpr std::string_view kArtBag = "#Mail";

// The mail windows' atlas and layouts, fetched once when the run makes the windows. The atlas (1 MiB) waits on
// disk until a mail window is shown, not in memory for the whole run.
void preloadArt()
{
    std::vector<std::string> resources{std::string(MailUI::UI_RES), std::string(MailUI::UI_RES) + ".xml"};
    for (const std::string_view layout :
         {MailUI::LAYOUT, MailBarUI::LAYOUT, InteractBarUI::LAYOUT, std::string_view("MailDetailUIMC")})
        resources.push_back(ui::LayoutLibrary::resourceId(layout));
    base::preloadBag(kArtBag, resources, base::PreloadedArt::OnDisk, "mail");
}

ui::LayoutSettings rowSettings()
{
    ui::LayoutSettings settings;
    settings.gap = MailUI::ROW_GAP;
    settings.paddingLeft = 5;
    settings.paddingTop = 5;
    return settings;
}

} // namespace

MailUI::MailUI(MailBox& box)
    : KvUIBase(LAYOUT)
    , m_box(box)
    , m_fen(std::make_shared<scene::Sprite>())
{
    preloadArt();
    member("closeBtn", m_closeBtn);
    member("tabBtn", m_tabBtn);
    member("txtTitle", m_txtTitle);
    member("listPoint", m_listPoint);
    member("mailRed", m_mailRed);
    member("interactRed", m_interactRed);
}

MailUI::~MailUI() = default;

ui::KvUIBase::DisplayObjectPtr MailUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child);
    return nullptr;
}

void MailUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && child.name.find("Bg_") != std::string::npos)
        m_fen->addChild(object);
}

void MailUI::onConstructed()
{
    m_fen->flatten();
    addChildAt(m_fen, 0);
    for (auto* marker : {m_mailRed.get(), m_interactRed.get()})
        if (marker) {
            marker->setVisible(false);
            marker->setTouchable(false);
        }
    if (m_txtTitle)
        m_txtTitle->setTouchable(false);
    m_mailList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT, rowSettings());
    m_interactList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT, rowSettings());
    if (m_listPoint) {
        m_listPoint->addChild(m_mailList);
        m_listPoint->addChild(m_interactList);
    }
    if (m_tabBtn) {
        m_tabBtn->setSelectedIndex(0);
        m_tabBtn->addEventListener(scene::Event::CHANGE,
                                   [this](scene::Event&) { onTabChange(m_tabBtn->selectedIndex()); });
    }
    onTabChange(0);
    if (m_closeBtn)
        m_closeBtn->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) {
            ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
        });
    // The rows' layouts come with the window's: rows made before they arrived are made again from them.
    std::weak_ptr<MailUI> self = std::static_pointer_cast<MailUI>(shared_from_this());
    for (const std::string_view layout : {MailBarUI::LAYOUT, InteractBarUI::LAYOUT})
        ui::LayoutLibrary::load(layout, [self](bool loaded) {
            auto window = self.lock();
            if (window && loaded && window->m_box.isMailUIOpen())
                window->makeMails();
        });
    // After the model's listeners (which stand first): the markers read the model updated.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_subscriptions.push_back(client->on<PlayerMailNotify>([this](const PlayerMailNotify&) { onMailNotify(); }));
        m_subscriptions.push_back(
            client->on<PlayerMailRemoveAnswer>([this](const PlayerMailRemoveAnswer&) { onMailNotify(); }));
        m_subscriptions.push_back(
            client->on<PlayerMailFetchAnswer>([this](const PlayerMailFetchAnswer&) { onMailNotify(); }));
        m_subscriptions.push_back(
            client->on<PlayerMailViewAnswer>([this](const PlayerMailViewAnswer&) { onMailNotify(); }));
    }
}

void MailUI::onMailNotify()
{
    if (m_mailRed)
        m_mailRed->setVisible(m_box.hasNewMail());
    if (m_interactRed)
        m_interactRed->setVisible(m_box.hasNewInteract());
}

void MailUI::onTabChange(std::int32_t index)
{
    if (index != 0 && index != 1)
        return;
    m_mailList->setVisible(index == 0);
    m_interactList->setVisible(index == 1);
}

void MailUI::onShowUI()
{
    KvUIBase::onShowUI();
    // The tabs by their index, as the interaction tab is asked for by name.
    if (m_tabBtn) {
        m_tabBtn->validate();
        for (std::int32_t i = 0; i < m_tabBtn->numTabs(); ++i)
            if (kit::Button* tab = m_tabBtn->getTabAt(i))
                tab->setName("tab" + std::to_string(i));
    }
    if (!m_box.isMailUIOpen())
        makeMails();
    m_box.setWindow(std::static_pointer_cast<MailUI>(shared_from_this()));
    m_box.deleteExpireTimeMail();
    onMailNotify();
    showFillCount();
}

void MailUI::makeMails()
{
    for (auto* list : {m_mailList.get(), m_interactList.get()})
        list->clearAll(true);
    m_nonReadMail.clear();
    m_readedMail.clear();
    m_interactBarList.clear();
    // Rows for what a full mailbox shows, in list order; a server listing more keeps its records in the model
    // but gets no display object for each.
    const auto byTime = [](const MailPtr& a, const MailPtr& b) { return a->sendTime < b->sendTime; };
    std::vector<MailPtr> unread, read;
    for (const MailPtr& mail : m_box.mailArr())
        (mail->isRead ? read : unread).push_back(mail);
    std::size_t left = MAX_ROWS;
    for (auto* group : {&unread, &read}) {
        // Stable: mails sent in one second keep the order they came in. The box holds at most MAX_HELD_MAILS.
        std::stable_sort(group->begin(), group->end(), byTime);
        const std::size_t take = std::min(left, group->size());
        for (std::size_t i = 0; i < take; ++i) {
            auto row = std::make_shared<MailBarUI>(m_box);
            row->setBarMsg((*group)[i]);
            ((*group)[i]->isRead ? m_readedMail : m_nonReadMail).push_back(row);
        }
        left -= take;
    }
    relistMails();
    std::vector<MailPtr> interacts(m_box.interactArr().begin(), m_box.interactArr().end());
    std::stable_sort(interacts.begin(), interacts.end(), byTime);
    const std::size_t take = std::min(MAX_ROWS, interacts.size());
    for (std::size_t i = 0; i < take; ++i) {
        auto row = std::make_shared<InteractBarUI>(m_box);
        row->setBarMsg(interacts[i]);
        m_interactBarList.push_back(row);
    }
    relistInteracts();
    showFillCount();
}

void MailUI::relistMails()
{
    sortBySendTime(m_nonReadMail);
    sortBySendTime(m_readedMail);
    m_mailList->clearAll(false);
    for (const auto* group : {&m_nonReadMail, &m_readedMail})
        for (const auto& row : *group)
            m_mailList->addItem(row);
}

void MailUI::relistInteracts()
{
    sortBySendTime(m_interactBarList);
    m_interactList->clearAll(false);
    for (const auto& row : m_interactBarList)
        m_interactList->addItem(row);
}

void MailUI::addOneMailBar(const MailPtr& mail)
{
    if (!mail || !m_box.isMailUIOpen())
        return;
    if (m_nonReadMail.size() + m_readedMail.size() >= MAX_ROWS) {
        makeMails();
        return;
    }
    auto row = std::make_shared<MailBarUI>(m_box);
    row->setBarMsg(mail);
    (mail->isRead ? m_readedMail : m_nonReadMail).push_back(row);
    relistMails();
    showFillCount();
}

void MailUI::addOneInteractBar(const MailPtr& mail)
{
    if (!mail || !m_box.isMailUIOpen())
        return;
    if (m_interactBarList.size() >= MAX_ROWS) {
        makeMails();
        return;
    }
    auto row = std::make_shared<InteractBarUI>(m_box);
    row->setBarMsg(mail);
    m_interactBarList.push_back(row);
    relistInteracts();
    showFillCount();
}

void MailUI::removeOneBar(const std::string& mailId)
{
    showFillCount();
    if (!m_box.isMailUIOpen())
        return;
    // A mail beyond the rows shown moves up into the freed row.
    const auto more = [this] {
        return m_box.mailArr().size() > m_nonReadMail.size() + m_readedMail.size() ||
               m_box.interactArr().size() > m_interactBarList.size();
    };
    for (auto* group : {&m_nonReadMail, &m_readedMail}) {
        const auto it =
            std::find_if(group->begin(), group->end(), [&](const auto& r) { return r->mailID() == mailId; });
        if (it != group->end()) {
            const auto row = *it;
            group->erase(it);
            m_mailList->removeItem(row, true);
            if (more())
                makeMails();
            return;
        }
    }
    const auto it = std::find_if(m_interactBarList.begin(), m_interactBarList.end(),
                                 [&](const auto& r) { return r->mailID() == mailId; });
    if (it != m_interactBarList.end()) {
        const auto row = *it;
        m_interactBarList.erase(it);
        m_interactList->removeItem(row, true);
        if (more())
            makeMails();
    }
}

void MailUI::setViewMail(const std::string& mailId)
{
    bool moved = false;
    for (auto it = m_nonReadMail.begin(); it != m_nonReadMail.end();) {
        if ((*it)->mailID() != mailId) {
            ++it;
            continue;
        }
        (*it)->mailInfo()->isRead = true;
        (*it)->refreshInfo();
        m_readedMail.push_back(*it);
        it = m_nonReadMail.erase(it);
        moved = true;
    }
    if (moved)
        relistMails();
}

std::vector<std::shared_ptr<MailBarUI>> MailUI::mailRows() const
{
    std::vector<std::shared_ptr<MailBarUI>> rows;
    if (const auto& list = m_mailList->list())
        for (const auto& row : *list)
            if (auto mail = std::dynamic_pointer_cast<MailBarUI>(row))
                rows.push_back(mail);
    return rows;
}

void MailUI::showFillCount()
{
    const auto total = static_cast<std::int32_t>(m_box.mailArr().size() + m_box.interactArr().size());
    const char* colour = MailBox::MAX_MAIL_COUNT - total >= 5 ? "#F6E0AB" : "#FF0000";
    const std::string args[] = {colour, std::to_string(total), std::to_string(MailBox::MAX_MAIL_COUNT)};
    if (m_txtTitle)
        m_txtTitle->setText(MailText::get("mailtxt", args));
}

void MailUI::recoveryToInit()
{
    m_box.clear();
    for (auto* list : {m_mailList.get(), m_interactList.get()})
        if (list)
            list->clearAll(true);
    m_nonReadMail.clear();
    m_readedMail.clear();
    m_interactBarList.clear();
    onMailNotify();
}

} // namespace kv::social
