/*
 * Builds the login window's server picker from the game context's server list and keeps it in step
 * with the login scene, which owns the chosen index. Construction copies the list into entries,
 * fills the row list, then selects a page bar, whose callback refills the rows for that page. A
 * chosen row is turned back into an index into the full list and handed to the scene; the strip's
 * texts are redrawn from that index when ChangeServers is called. The scene is looked up afresh at
 * each use, so the window also works while none is registered.
 */
#include "game/login/ServerListUI.h"

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/ServerListPages.h"
#include "game/ServerTypeList.h"
#include "game/login/IServerListHost.h"
#include "game/login/LoginList.h"
#include "game/login/LoginSkin.h"
#include "game/login/ServerListBar.h"
#include "game/login/ServerSelectBar.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

namespace {

constexpr double kRowListWidth = 528;
constexpr double kPageListWidth = 205;
constexpr double kListHeight = 405;
// The layout is drawn on the whole design canvas; centring puts its middle on the window's origin.
constexpr double kDesignWidth = 1152;
constexpr double kDesignHeight = 768;

std::shared_ptr<IServerListHost> serverListHost()
{
    // Null when nothing is registered under that name or the registered window does not implement
    // the host interface, so callers test it before use.
    return std::dynamic_pointer_cast<IServerListHost>(ui::KvUIManager::getRegedUIInstance(ui::WindowName::loginScene));
}

std::int32_t chosenIndex()
{
    const auto scene = serverListHost();
    // -1 stands both for a missing scene and for a scene that has no choice yet.
    return scene ? scene->loginServerIndex() : -1;
}

std::string numberText(const ServerListUI::Entry& entry)
{
    return std::to_string(entry.serverIndex) + ui::DiversityManager::getString("serverList", "fu");
}

} // namespace

ServerListUI::ServerListUI()
    : KvUIBase(LAYOUT)
    , m_serverSp(std::make_shared<scene::Sprite>())
{
    // Ties layout names to fields. The spellings, "textNmae" included, are lookup keys and have to
    // match the layout; a field whose name is not found stays null, hence the null checks further
    // down.
    member("bg_lastBg1", m_bg_lastBg1);
    member("bg_lastBg2", m_bg_lastBg2);
    member("BTN_begin", m_BTN_begin);
    member("BG_txtName", m_BG_txtName);
    member("pointList", m_pointList);
    member("allPoint", m_allPoint);
    member("textIndex", m_textIndex);
    member("textNmae", m_textNmae);
    member("textIntr", m_textIntr);
}

ServerListUI::~ServerListUI() = default;

std::shared_ptr<ServerListUI> ServerListUI::registered()
{
    return std::dynamic_pointer_cast<ServerListUI>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME));
}

ServerListUI::DisplayObjectPtr ServerListUI::getOtherComponent(const ui::LayoutChild& child)
{
    // An empty sprite marks the spot and can take children, such as the two lists added to their
    // anchors later.
    if (child.kind == "UILocationPoint")
        return std::make_shared<scene::Sprite>();
    // Without the common skins the panels are flat quads of their skin's colour.
    if (child.base == ui::LayoutBase::Scale9Image)
        return LoginSkin::panel(ui::KvUIScale9ImageBase::of(child).imageSkin.value_or("9s_0"), child.width,
                                child.height);
    if (child.base == ui::LayoutBase::Scale3Image)
        return LoginSkin::panel(ui::KvUIScale3ImageBase::of(child).imageSkin.value_or("3s_0"), child.width,
                                child.height);
    return nullptr;
}

void ServerListUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Sorts by name: pieces with "bg_" or "BG_" anywhere in the name go to the panel, so
    // "BG_txtName" lands there too while "BTN_begin" does not. "bg_lastBg1" is left out because it
    // belongs to the strip; "bg_lastBg2" does pass here and is handed to the strip in
    // onConstructed.
    if (object && child.name != "bg_lastBg1" &&
        (child.name.find("bg_") != std::string::npos || child.name.find("BG_") != std::string::npos))
        m_serverSp->addChild(object);
}

void ServerListUI::onConstructed()
{
    if (m_BG_txtName)
        m_BG_txtName->setText(ui::DiversityManager::getString("serverList", "txtName"));
    if (m_BTN_begin) {
        m_BTN_begin->setLabel(ui::DiversityManager::getString("serverList", "starGame"));
        LoginSkin::plainButton(m_BTN_begin.get(), 0x3A8C3A);
    }
    // The panel's texts above its backgrounds, whatever order the layout lists them in.
    for (std::int32_t i = 0, n = m_serverSp->numChildren(); i < n; ++i) {
        // A moved text goes to the end and the next child slides into slot i, so i steps back to
        // look at that slot again, and n shrinks so that moved texts are not visited twice. With
        // text A, background, text B the result is background, A, B: the texts keep their order
        // among themselves.
        auto* child = m_serverSp->getChildAt(i);
        if (dynamic_cast<scene::TextField*>(child)) {
            m_serverSp->setChildIndex(child, m_serverSp->numChildren() - 1);
            --i;
            --n;
        }
    }
    m_qflist = std::make_shared<LoginList>(kRowListWidth, kListHeight);
    m_allSeverList = std::make_shared<LoginList>(kPageListWidth, kListHeight);
    // Set before any row is added, so that no later selection is missed.
    m_qflist->setOnChange([this](std::int32_t index, LoginListBar* row) { onSelectService(index, row); });
    if (m_pointList)
        m_pointList->addChild(m_qflist);
    if (m_allPoint)
        m_allPoint->addChild(m_allSeverList);

    // A null list or one that is not an array leaves m_entries empty; the strip then keeps its
    // layout texts. The order of the array matters: an entry's position is the index the scene
    // stores, and the last one counts as the newest.
    if (const rapidjson::Value* list = GameContext::serverList(); list && list->IsArray()) {
        for (const auto& value : list->GetArray()) {
            Entry entry;
            entry.serverIndex = base::JSONUtil::getInt(&value, {"serverIndex"});
            entry.name = base::JSONUtil::getStr(&value, {"name"});
            m_entries.push_back(std::move(entry));
        }
    }
    // The order counts: this call settles the scene's chosen index, which createSelectList then
    // reads to pick the page.
    createServiceList();
    createSelectList();

    m_lastServerSp = std::make_shared<scene::Sprite>();
    addChild(m_lastServerSp);
    // Added after the strip, so the panel is drawn above it.
    addChild(m_serverSp);
    // The text pointers are cast to the common base so that one list can hold all the pieces; a
    // null one stays null through the cast and is skipped.
    for (const auto& piece : {m_bg_lastBg1, m_bg_lastBg2, std::static_pointer_cast<scene::DisplayObject>(m_textIndex),
                              std::static_pointer_cast<scene::DisplayObject>(m_textNmae),
                              std::static_pointer_cast<scene::DisplayObject>(m_textIntr)})
        if (piece)
            m_lastServerSp->addChild(piece);
    for (const auto& anchor : {m_pointList, m_allPoint})
        if (anchor)
            m_serverSp->addChild(anchor);
    // Hidden until onSelectSever sees a finished tap on the strip.
    m_serverSp->setVisible(false);
    m_lastServerSp->addEventListener(scene::TouchEvent::TOUCH, this, &ServerListUI::onSelectSever);
    // Half the design canvas, 576 by 384, becomes the window's origin.
    setPivotX(kDesignWidth / 2);
    setPivotY(kDesignHeight / 2);
}

std::shared_ptr<ServerListBar> ServerListUI::makeRow(const Entry& entry) const
{
    return ServerListBar::create(numberText(entry), entry.name, entry.status);
}

void ServerListUI::createServiceList()
{
    const auto n = static_cast<std::int32_t>(m_entries.size());
    // Every server shows as full except the newest (the last of the list), which shows as new.
    for (std::int32_t i = 0; i < n; ++i) {
        Entry& entry = m_entries[static_cast<std::size_t>(i)];
        // Stored in the entry, not just in the row, because changeServerList builds new rows from
        // the same entries. With 12 servers, indexes 0 to 10 are full and 11 gets 4; a single
        // server gets 4.
        entry.status = i == n - 1 ? 4 : ServerTypeList::FULL;
        auto row = makeRow(entry);
        // Tested before adding, so the list stops at ten rows, while the loop runs on to give the
        // remaining entries their status.
        if (m_qflist->numRows() <= 9)
            m_qflist->addRow(row);
    }
    if (n == 0)
        return;
    // With no choice yet, the newest server becomes the default, in the strip and in the scene.
    // Without a scene the strip still shows it, but chosenIndex stays -1.
    if (chosenIndex() == -1) {
        showInStrip(n - 1);
        if (auto scene = serverListHost())
            scene->setLoginServerIndex(n - 1);
    } else {
        showInStrip(chosenIndex());
    }
}

void ServerListUI::createSelectList()
{
    if (!GameContext::serverList())
        return;
    const auto n = static_cast<std::int32_t>(m_entries.size());
    // Integer division gives the zero-based page: with pages of ten, index 23 is on page 2. A
    // choice of -1 is cut towards zero and so gives page 0.
    const std::int32_t selectedPage = chosenIndex() / ServerListPages::PAGE_SIZE;
    for (std::int32_t p = 0; p < ServerListPages::pageCount(n); ++p) {
        auto bar = ServerSelectBar::create();
        bar->setData(p);
        // The page number and the callback have to be in place before setIsSelected below, which
        // calls back at once and makes changeServerList replace the rows laid down by
        // createServiceList.
        bar->setCallFun([this](std::int32_t page) { changeServerList(page); });
        m_allSeverList->addRow(bar);
        if (p == selectedPage) {
            bar->setIsSelected(true);
            bar->CommonSelectBar(p);
        }
    }
    // An empty answer leaves the page list where it is.
    if (auto scroll = ServerListPages::pageListScroll(selectedPage, m_allSeverList->firstRowHeight()))
        m_allSeverList->scrollToPosition(0, *scroll);
}

void ServerListUI::changeServerList(std::int32_t index)
{
    if (!m_qflist)
        return;
    // The old page's rows go first, since the new ones are appended.
    m_qflist->clearAll(true);
    const auto n = static_cast<std::int32_t>(m_entries.size());
    const std::int32_t chosen = chosenIndex();
    for (std::int32_t i = 0; i < ServerListPages::PAGE_SIZE; ++i) {
        // Turns a place on the page into an index into the whole list. Page 2 of 23 servers covers
        // 20 to 29, of which 20, 21 and 22 get rows and the others are skipped.
        const std::int32_t v = index * ServerListPages::PAGE_SIZE + i;
        if (v < 0 || v >= n)
            continue;
        Entry& entry = m_entries[static_cast<std::size_t>(v)];
        entry.index = v;
        auto row = makeRow(entry);
        // The row carries its index in the whole list, as its position restarts at 0 on each page;
        // onSelectService relies on this.
        row->data = v;
        m_qflist->addRow(row);
        // While nothing is chosen, the newest server is marked instead, provided this page holds
        // it. The position passed on is that of the row just added.
        if (v == chosen || (chosen == -1 && v == n - 1)) {
            row->setIsSelected(true);
            row->CommonList(m_qflist->numRows() - 1);
        }
    }
}

void ServerListUI::onSelectService(std::int32_t selectedIndex, LoginListBar* selected)
{
    const auto* row = dynamic_cast<const ServerListBar*>(selected);
    // The fourth row of page 2 has position 3 but data 23, and 23 is what the scene needs. The
    // position serves when the row is of another type or its data is negative.
    const std::int32_t index = row && row->data >= 0 ? row->data : selectedIndex;
    if (auto scene = serverListHost())
        scene->setLoginServerIndex(index);
}

void ServerListUI::showInStrip(std::int32_t index)
{
    // An index outside the list, -1 included, leaves the strip's texts as they were.
    if (index < 0 || index >= static_cast<std::int32_t>(m_entries.size()))
        return;
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (m_textIndex)
        m_textIndex->setText(numberText(entry));
    if (m_textNmae)
        m_textNmae->setText(entry.name);
}

void ServerListUI::ChangeServers(bool Acquiesce)
{
    const std::int32_t chosen = chosenIndex();
    showInStrip(chosen);
    // The strip is refreshed in any case; Acquiesce additionally scrolls the row list towards the
    // chosen server. Neither the shown page nor the marked row changes here.
    if (!Acquiesce || !m_qflist || chosen < 0)
        return;
    if (auto scroll = ServerListPages::rowListScroll(chosen, m_qflist->firstRowHeight()))
        m_qflist->scrollToPosition(0, *scroll);
}

void ServerListUI::showUI()
{
    ui::KvUIManager::centerShowUI(REG_UI_NAME, false);
    engine::GameSoundManager::playEffectSound(OPEN_SOUND_RES, 0, false, false);
}

void ServerListUI::closeUI()
{
    // Undoes what onShowUI attached, and the flag lets the next show attach it again.
    if (m_listening && m_BTN_begin)
        m_BTN_begin->removeEventListener(scene::Event::TRIGGERED, this, &ServerListUI::onClickLogin);
    m_listening = false;
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, false, false);
}

void ServerListUI::onShowUI()
{
    KvUIBase::onShowUI();
    // Takes the view's vertical offset off the position, after the base class has handled the
    // show. onUIViewChanged keeps this correction up to date.
    setY(y() - ui::KvUIManager::uiView().y);
    // The flag keeps a repeated show from attaching a second listener, which would log in twice
    // for one press.
    if (!m_listening && m_BTN_begin) {
        m_listening = true;
        m_BTN_begin->addEventListener(scene::Event::TRIGGERED, this, &ServerListUI::onClickLogin);
    }
}

void ServerListUI::onUIViewChanged(const scene::Rectangle& before)
{
    KvUIBase::onUIViewChanged(before);
    // Placed when shown; a hidden list is placed afresh at its next show.
    if (thisUiIsShow())
        setY(y() - (ui::KvUIManager::uiView().y - before.y));
}

void ServerListUI::onSelectSever(scene::Event& event)
{
    // The cast is unchecked, so this handler may be attached to touch events only.
    auto& touch = static_cast<scene::TouchEvent&>(event);
    if (m_serverSp && touch.getTouch(m_lastServerSp.get(), scene::TouchPhase::ENDED))
        m_serverSp->setVisible(true);
}

void ServerListUI::onClickLogin()
{
    // Logging in may destroy this window (a connection starts): it stays alive until closed here.
    auto self = shared_from_this();
    if (auto scene = serverListHost())
        scene->onClickLogin();
    // Runs even when there is no login scene, so the button closes the window in either case.
    closeUI();
}

void ServerListUI::destory()
{
    for (const auto& list : {m_qflist, m_allSeverList}) {
        if (!list)
            continue;
        list->clearAll(true);
        list->destroy();
    }
    // Null lists make changeServerList and ChangeServers return early if they are called after
    // this point.
    m_qflist = nullptr;
    m_allSeverList = nullptr;
    KvUIBase::destory();
}

} // namespace kv::game
