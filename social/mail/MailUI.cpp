/*
 * Shows the mailbox in two tabs and keeps its lists in step with the MailBox. makeMails() copies
 * the box's record pointers into three groups sorted by sendTime: unread, read and interaction.
 * The add, remove and view calls then edit those groups and relist, which hands the new entry
 * count to a ShownRows; that calls back with the slice to draw, and showMails() or showInteracts()
 * aims pooled rows at it. The groups must stay sorted, since later arrivals are placed by binary
 * search. Markers and fill count are read from the box, not from these groups.
 */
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
#include "social/ShownRows.h"
#include "social/mail/InteractBarUI.h"
#include "social/mail/MailBarUI.h"
#include "social/mail/MailText.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/PreloadList.h"
#include "ui/list/KvCommonList.h"

namespace kv::social {

using namespace net::messages;

void MailUI::sortBySendTime(std::vector<MailPtr>& mails)
{
    std::stable_sort(mails.begin(), mails.end(),
                     [](const MailPtr& a, const MailPtr& b) { return a->sendTime < b->sendTime; });
}

namespace {

constexpr std::string_view kArtBag = "#Mail";

// The mail windows' atlas and layouts, fetched once when the run makes the windows. The atlas (1 MiB) waits on
// disk until a mail window is shown, not in memory for the whole run.
void preloadArt()
{
    const std::vector<std::string> resources =
        ui::PreloadList()
            .atlases({MailUI::UI_RES})
            .layouts({MailUI::LAYOUT, MailBarUI::LAYOUT, InteractBarUI::LAYOUT, "MailDetailUIMC"});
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

// m_fen is made here, before the layout is parsed, because onParseUIComponent() adds to it without
// a null check.
MailUI::MailUI(MailBox& box)
    : KvUIBase(LAYOUT)
    , m_box(box)
    , m_fen(std::make_shared<scene::Sprite>())
{
    preloadArt();
    // Ties layout names to the pointers. A name the layout lacks leaves its pointer null, so each
    // use of these checks first.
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
    return ui::atlasChild(child, UI_RES);
}

void MailUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Matches "Bg_" anywhere in the name, case included: "listBg_1" moves into m_fen, "bg_1" stays
    // where the layout put it.
    if (object && child.name.find("Bg_") != std::string::npos)
        m_fen->addChild(object);
}

void MailUI::onConstructed()
{
    // Flattened once, after parsing has gathered the background pieces, then put at index 0 so
    // that it lies behind the other children.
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
    // ShownRows works out which entries are in view from the count, ROW_HEIGHT and the list, and
    // asks for them by first index and number. It refers to the list made just above, so the lists
    // must come first.
    m_mailShown = std::make_unique<ShownRows>(
        *m_mailList, ROW_HEIGHT, [this](std::size_t first, std::size_t count) { showMails(first, count); });
    m_interactShown = std::make_unique<ShownRows>(
        *m_interactList, ROW_HEIGHT, [this](std::size_t first, std::size_t count) { showInteracts(first, count); });
    if (m_listPoint) {
        m_listPoint->addChild(m_mailList);
        m_listPoint->addChild(m_interactList);
    }
    if (m_tabBtn) {
        m_tabBtn->setSelectedIndex(0);
        m_tabBtn->addEventListener(scene::Event::CHANGE,
                                   [this](scene::Event&) { onTabChange(m_tabBtn->selectedIndex()); });
    }
    // Called by hand because the index was set before the CHANGE listener was added. onTabChange()
    // uses both lists unchecked, so they must exist by now.
    onTabChange(0);
    if (m_closeBtn)
        m_closeBtn->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) {
            ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
        });
    // The rows' layouts come with the window's: rows made before they arrived are made again from them.
    std::weak_ptr<MailUI> self = std::static_pointer_cast<MailUI>(shared_from_this());
    // The callbacks hold a weak pointer: a layout may arrive after the window is gone, and waiting
    // for it must not keep the window alive.
    for (const std::string_view layout : {MailBarUI::LAYOUT, InteractBarUI::LAYOUT})
        ui::LayoutLibrary::load(layout, [self](bool loaded) {
            auto window = self.lock();
            if (!window || !loaded)
                return;
            // With the pools empty, showMails() and showInteracts() make new rows. If the box does
            // not count the window as open yet, the first show does the listing instead.
            window->m_mailPool.clear();
            window->m_interactPool.clear();
            if (window->m_box.isMailUIOpen())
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

// Takes both markers from the box's present state, so it can run after a message, a show or a
// reset alike, and running it twice changes nothing.
void MailUI::onMailNotify()
{
    if (m_mailRed)
        m_mailRed->setVisible(m_box.hasNewMail());
    if (m_interactRed)
        m_interactRed->setVisible(m_box.hasNewInteract());
}

void MailUI::onTabChange(std::int32_t index)
{
    // Another index, such as -1 for no selection, leaves the present tab in view instead of hiding
    // both lists.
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
    // A full build is needed only while the box does not count the window as open. After that the
    // add, remove and view calls keep the groups current, so showing the window again does not
    // sort the mailbox anew.
    if (!m_box.isMailUIOpen())
        makeMails();
    m_box.setWindow(std::static_pointer_cast<MailUI>(shared_from_this()));
    // Runs once the box knows the window, and before the markers and the fill count are read, so
    // that both are taken after the deletion.
    m_box.deleteExpireTimeMail();
    onMailNotify();
    showFillCount();
}

void MailUI::makeMails()
{
    m_nonReadMail.clear();
    m_readedMail.clear();
    m_interacts.clear();
    // What a full mailbox lists, in list order; a server listing more keeps its records in the model only.
    std::vector<MailPtr> unread, read;
    for (const MailPtr& mail : m_box.mailArr())
        (mail->isRead ? read : unread).push_back(mail);
    // Places still free, shared by the two mail groups with unread served first. With a cap of
    // 100, 70 unread and 50 read mails, all 70 unread are listed, left falls to 30, and the 30
    // oldest read mails follow.
    std::size_t left = MAX_ROWS;
    for (auto* group : {&unread, &read}) {
        sortBySendTime(*group);
        const std::size_t take = std::min(left, group->size());
        auto& listed = group == &unread ? m_nonReadMail : m_readedMail;
        listed.assign(group->begin(), group->begin() + static_cast<std::ptrdiff_t>(take));
        left -= take;
    }
    relistMails();
    m_interacts.assign(m_box.interactArr().begin(), m_box.interactArr().end());
    sortBySendTime(m_interacts);
    // Interaction mails have a cap of their own, separate from the one the two mail groups share.
    // Being sorted oldest first, the list loses its newest entries here.
    if (m_interacts.size() > MAX_ROWS)
        m_interacts.resize(MAX_ROWS);
    relistInteracts();
    showFillCount();
}

// Before the window is built (its layout still on the way) there are no lists to show in.
void MailUI::relistMails()
{
    if (m_mailShown)
        m_mailShown->setCount(m_nonReadMail.size() + m_readedMail.size());
}

void MailUI::relistInteracts()
{
    if (m_interactShown)
        m_interactShown->setCount(m_interacts.size());
}

// Called by ShownRows. The slice must lie within the listed mails, as the index is not checked.
// Pool row i shows entry first + i, so scrolling re-aims the same rows and the pool grows no
// larger than the biggest slice asked for.
void MailUI::showMails(std::size_t first, std::size_t count)
{
    m_mailList->clearAll(false);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = first + i;
        // The two groups are read as one run. With 3 unread mails, entry 2 is the last unread and
        // entry 5 is m_readedMail[2].
        const MailPtr& mail =
            entry < m_nonReadMail.size() ? m_nonReadMail[entry] : m_readedMail[entry - m_nonReadMail.size()];
        if (m_mailPool.size() <= i)
            m_mailPool.push_back(std::make_shared<MailBarUI>(m_box));
        const auto& row = m_mailPool[i];
        // A row is filled anew when it held another record, or when the record's id is no longer
        // the one the row was filled with. Otherwise refreshInfo() is enough, for example after
        // the mail was read.
        if (row->mailInfo() != mail || row->mailID() != mail->mailId)
            row->setBarMsg(mail);
        else
            row->refreshInfo();
        m_mailList->addItem(row);
    }
}

// Works as showMails() does, but fills each row again on every call, without comparing what it
// held.
void MailUI::showInteracts(std::size_t first, std::size_t count)
{
    m_interactList->clearAll(false);
    for (std::size_t i = 0; i < count; ++i) {
        if (m_interactPool.size() <= i)
            m_interactPool.push_back(std::make_shared<InteractBarUI>(m_box));
        const auto& row = m_interactPool[i];
        row->setBarMsg(m_interacts[first + i]);
        m_interactList->addItem(row);
    }
}

namespace {

// Where `mail` goes in a group kept by sending time: after the mails sent at the same time, as it came last.
void insertMailBySendTime(std::vector<MailPtr>& group, const MailPtr& mail)
{
    // upper_bound needs the group sorted by sendTime. With times 10, 20, 20, 30, a new mail of 20
    // goes to index 3, behind both equal ones.
    const auto at = std::upper_bound(group.begin(), group.end(), mail,
                                     [](const MailPtr& a, const MailPtr& b) { return a->sendTime < b->sendTime; });
    group.insert(at, mail);
}

// Drops the mail of `mailId` from the group; false when it is not there.
bool eraseListedMail(std::vector<MailPtr>& group, const std::string& mailId)
{
    const auto it = std::find_if(group.begin(), group.end(), [&](const MailPtr& m) { return m->mailId == mailId; });
    if (it == group.end())
        return false;
    group.erase(it);
    return true;
}

} // namespace

void MailUI::addOneMailBar(const MailPtr& mail)
{
    // While the box does not count the window as open, the arrival is left out here; makeMails()
    // reads the box at the first show.
    if (!mail || !m_box.isMailUIOpen())
        return;
    // The newest arrival goes after the mails of its second; with the list full, the last listed drops out, as
    // a relisting would leave it (one new mail costs a place found, not a sort of the mailbox).
    insertMailBySendTime(mail->isRead ? m_readedMail : m_nonReadMail, mail);
    // A read mail gives way before an unread one. When the whole list is unread its newest entry
    // goes, which can be the mail just inserted.
    if (m_nonReadMail.size() + m_readedMail.size() > MAX_ROWS)
        (m_readedMail.empty() ? m_nonReadMail : m_readedMail).pop_back();
    relistMails();
    showFillCount();
}

void MailUI::addOneInteractBar(const MailPtr& mail)
{
    if (!mail || !m_box.isMailUIOpen())
        return;
    insertMailBySendTime(m_interacts, mail);
    if (m_interacts.size() > MAX_ROWS)
        m_interacts.pop_back();
    relistInteracts();
    showFillCount();
}

void MailUI::removeOneBar(const std::string& mailId)
{
    showFillCount();
    if (!m_box.isMailUIOpen())
        return;
    // A mail beyond those listed moves up into the freed place.
    const bool more = m_box.mailArr().size() > m_nonReadMail.size() + m_readedMail.size() ||
                      m_box.interactArr().size() > m_interacts.size();
    // The search stops at the first group holding the id, so the interaction mails are looked
    // through only when neither mail group has it.
    if (eraseListedMail(m_nonReadMail, mailId) || eraseListedMail(m_readedMail, mailId)) {
        if (more)
            makeMails();
        else
            relistMails();
        return;
    }
    if (eraseListedMail(m_interacts, mailId)) {
        if (more)
            makeMails();
        else
            relistInteracts();
    }
}

// Moves a mail from the unread to the read group. An id that is not listed as unread, because it
// is unknown or already read, changes nothing.
void MailUI::setViewMail(const std::string& mailId)
{
    const auto it =
        std::find_if(m_nonReadMail.begin(), m_nonReadMail.end(), [&](const MailPtr& m) { return m->mailId == mailId; });
    if (it == m_nonReadMail.end())
        return;
    // Copied, not referenced: erasing invalidates the iterator and drops the group's own pointer,
    // while the record is still needed below.
    const MailPtr mail = *it;
    m_nonReadMail.erase(it);
    // Set on the record itself, which the box's array points to as well, so a later makeMails()
    // puts it in the read group too.
    mail->isRead = true;
    insertMailBySendTime(m_readedMail, mail);
    relistMails();
}

std::vector<MailPtr> MailUI::listedMails() const
{
    std::vector<MailPtr> mails(m_nonReadMail);
    mails.insert(mails.end(), m_readedMail.begin(), m_readedMail.end());
    return mails;
}

namespace {

// Collects the list's present items that are of the wanted row type, skipping others. Before the
// window is built the list is null and the result is empty.
template <class Row>
std::vector<std::shared_ptr<Row>> listRowsOf(const ui::KvCommonList* list)
{
    std::vector<std::shared_ptr<Row>> rows;
    if (!list)
        return rows;
    if (const auto& items = list->list())
        for (const auto& item : *items)
            if (auto row = std::dynamic_pointer_cast<Row>(item))
                rows.push_back(row);
    return rows;
}

} // namespace

std::vector<std::shared_ptr<MailBarUI>> MailUI::mailRows() const { return listRowsOf<MailBarUI>(m_mailList.get()); }

std::vector<std::shared_ptr<InteractBarUI>> MailUI::interactRows() const
{
    return listRowsOf<InteractBarUI>(m_interactList.get());
}

void MailUI::showFillCount()
{
    // Counts what the box holds, both kinds together, so the number can be larger than the rows
    // listed.
    const auto total = static_cast<std::int32_t>(m_box.mailArr().size() + m_box.interactArr().size());
    // Turns red when fewer than five places are left: with a capacity of 100, a total of 95 keeps
    // the normal colour and 96 is red.
    const char* colour = MailBox::MAX_MAIL_COUNT - total >= 5 ? "#F6E0AB" : "#FF0000";
    // The order matters, as the language text takes its arguments by position: colour, total,
    // capacity.
    const std::string args[] = {colour, std::to_string(total), std::to_string(MailBox::MAX_MAIL_COUNT)};
    if (m_txtTitle)
        m_txtTitle->setText(MailText::get("mailtxt", args));
}

// Empties the box as well as the window, so that nothing of the previous session can be listed
// again.
void MailUI::recoveryToInit()
{
    m_box.clear();
    for (auto* list : {m_mailList.get(), m_interactList.get()})
        if (list)
            list->clearAll(true);
    m_nonReadMail.clear();
    m_readedMail.clear();
    m_interacts.clear();
    m_mailPool.clear();
    m_interactPool.clear();
    // Relisted after the groups are emptied, so that each ShownRows gets a count of 0 and does not
    // ask for entries that are gone.
    relistMails();
    relistInteracts();
    onMailNotify();
}

} // namespace kv::social
