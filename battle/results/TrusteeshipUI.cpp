/*
 * Gathers gold, experience and item notifications while a flag is on and turns them into one
 * results window when the flag goes off. The handlers just add to two sums and a list;
 * settleAccount shows the window and starts the display from that stored data. Experience appears
 * in one timed step, gold climbs on a repeating timer, and items become list cells. The stored
 * data outlives the listening period: onClickOk or clearPlayerState empties it, so a period begun
 * before either adds to the earlier one.
 */
#include "battle/results/TrusteeshipUI.h"

#include <climits>
#include <cmath>

#include "base/Numbers.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "platform/EventLoop.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconServices.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/list/LayoutSettings.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

using namespace net::messages;

// The value must hold a std::string exactly: the pointer form of any_cast gives null for another
// type, such as a const char*, and the cell then gets no slot or icon.
void OneGoods::setData(std::any value)
{
    KvListBarBase::setData(value);
    const auto* code = std::any_cast<std::string>(&value);
    if (!code)
        return;
    auto slot = ui::IconItemAnchorage::create(100, 100);
    slot->setScaleX(SCALE);
    slot->setScaleY(SCALE);
    slot->setAutoShowAnchorageBg(true);
    addChild(slot);
    auto icon = ui::IconItem::create(*code);
    icon->setScaleX(SCALE);
    icon->setScaleY(SCALE);
    icon->setX(1);
    icon->setY(1);
    addChild(icon);
}

ItemList::ItemList()
{
    ui::LayoutSettings settings;
    settings.paddingLeft = 10;
    m_listMercenary = std::make_shared<ui::KvCommonList>(nullptr, 600, 260, settings);
    addChild(m_listMercenary);
}

// Replaces the rows with one new cell per code, in order; repeated codes give repeated cells.
// Twelve codes fill rows of five, five and two.
void ItemList::addItemList(const std::vector<std::string>& codes)
{
    m_listMercenary->clearAll(false);
    m_mercenaryBarList.clear();
    auto cells = std::make_shared<ui::KvListBarList>();
    for (const std::string& code : codes) {
        auto cell = std::make_shared<OneGoods>();
        cell->setData(code);
        cell->setY(8);
        m_mercenaryBarList.push_back(cell);
        cells->push_back(cell);
    }
    m_listMercenary->addItems(ui::KvMultiListBar::getMultiKvListItemBar(cells, 5, 10, true));
}

TrusteeshipUI::TrusteeshipUI(net::GameClient* client, platform::EventLoop* loop)
    : KvUIBase(LAYOUT)
    , m_client(client)
    , m_loop(loop)
{
    member("btn_OK", m_btnOK);
    member("txtGold", m_txtGold);
    member("txtexp", m_txtexp);
    member("BG_titleTxt", m_bgTitleTxt);
}

TrusteeshipUI::~TrusteeshipUI() { stopListening(); }

ui::KvUIBase::DisplayObjectPtr TrusteeshipUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base != ui::LayoutBase::Image)
        return nullptr;
    return ui::WindowKit::childImage(UI_RES, child);
}

// Children with "bg_" anywhere in their name move into one sprite, which onConstructed puts at
// index 0, behind the rest. The match is case-sensitive, so "BG_titleTxt" is not moved.
void TrusteeshipUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& converted)
{
    if (!converted || child.name.find("bg_") == std::string::npos)
        return;
    if (!m_flateenSprite)
        m_flateenSprite = std::make_shared<scene::Sprite>();
    m_flateenSprite->addChild(converted);
}

void TrusteeshipUI::onConstructed()
{
    if (!m_flateenSprite)
        m_flateenSprite = std::make_shared<scene::Sprite>();
    // The list joins the window later, in rewardArrFun. That method and clearPlayerState use
    // m_itemList directly, so this must have run before either.
    m_itemList = std::make_shared<ItemList>();
    m_itemList->setX(-254);
    m_itemList->setY(-55);
    for (const auto& text : {m_txtexp, m_txtGold})
        if (text)
            text->setText("0");
    if (m_bgTitleTxt)
        m_bgTitleTxt->setText(ui::DiversityManager::getString("trusteeship", "titleTxt"));
    if (m_btnOK)
        m_btnOK->setLabel(ui::DiversityManager::getString("Common", "buttonYes"));
    addChildAt(m_flateenSprite, 0);
}

void TrusteeshipUI::setAddListener(bool boo)
{
    // The first call hooks up the button, whichever value it passes; m_okListening keeps later
    // calls from adding a second handler.
    if (m_btnOK && !m_okListening) {
        m_btnOK->addEventListener(scene::Event::TRIGGERED, this, &TrusteeshipUI::onClickOk);
        m_okListening = true;
    }
    // Repeating the current state does nothing, so false without an earlier true opens no window.
    if (boo == m_flag)
        return;
    if (boo) {
        if (m_client) {
            m_listeners.push_back(
                m_client->on<PlayerItemAddedNotify>(this, &TrusteeshipUI::onItemAddedNotify, INT_MAX));
            m_listeners.push_back(
                m_client->on<PlayerGoldCheckNotify>(this, &TrusteeshipUI::onPlayerGoldCheck, INT_MAX));
            m_listeners.push_back(m_client->on<PlayerExpCheckNotify>(this, &TrusteeshipUI::onPlayerExpCheck, INT_MAX));
        }
        m_flag = true;
        return;
    }
    // Listening ends before the settlement, since the gold timer reads m_goldChange afresh at each
    // tick.
    stopListening();
    settleAccount();
}

void TrusteeshipUI::stopListening()
{
    m_listeners.clear();
    m_flag = false;
}

void TrusteeshipUI::clearPlayerState()
{
    // setAddListener(false) would not do here, because it also opens the settlement window.
    stopListening();
    m_rewardArr.clear();
    resetData();
    m_itemList->addItemList({});
    if (thisUiIsShow())
        ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, false);
}

// The sign is kept: +300 and then -500 leave -200, and goldArrFun counts down to that.
void TrusteeshipUI::onPlayerGoldCheck(const PlayerGoldCheckNotify& gold) { m_goldChange += gold.goldChange; }

void TrusteeshipUI::onPlayerExpCheck(const PlayerExpCheckNotify& exp)
{
    // Losses are dropped, unlike with gold: +50 and then -20 leave 50.
    if (exp.expChange > 0)
        m_expChange += exp.expChange;
}

void TrusteeshipUI::onItemAddedNotify(const PlayerItemAddedNotify& added)
{
    m_rewardArr.push_back(std::make_shared<PlayerItemAddedNotify>(added));
}

void TrusteeshipUI::settleAccount()
{
    ui::KvUIManager::showUI(REG_UI_NAME, true, true);
    if (auto* holder = parent())
        holder->setChildIndex(this, holder->numChildren() - 1);
    expArrFun();
    goldArrFun();
    rewardArrFun();
}

void TrusteeshipUI::onShowUI()
{
    KvUIBase::onShowUI();
    expArrFun();
}

// Runs from both onShowUI and settleAccount. A second call replaces the timer with a new one, and
// the label ends at the same total either way.
void TrusteeshipUI::expArrFun()
{
    if (m_expChange == 0 || !m_loop)
        return;
    // The whole total shows at the first tick.
    m_expTimer = std::make_unique<platform::Timer>(*m_loop);
    m_expTimer->startOnce(static_cast<platform::TimeMs>(DELAY_MS), [this] {
        if (m_txtexp)
            m_txtexp->setText(std::to_string(base::toInt32(m_expChange)));
    });
}

// A sum of 105 adds 5 per tick, shows 95 at the 19th and is set to 105 at the 20th. A sum of 7 has
// a step of 0, so the label stays at 0 until the 20th tick shows 7. A zero sum starts no timer.
void TrusteeshipUI::goldArrFun()
{
    if (m_goldChange == 0 || !m_loop)
        return;
    m_goldFlag = 0;
    m_goldTicks = 0;
    m_goldTimer = std::make_unique<platform::Timer>(*m_loop);
    m_goldTimer->startRepeating(DELAY_MS, [this] {
        const std::int32_t total = base::toInt32(m_goldChange);
        ++m_goldTicks;
        m_goldFlag += base::toInt32(m_goldChange / REPEAT_COUNT);
        // The steps are whole numbers: the last one shows the sum itself, whatever the remainder or the sign.
        const bool reached = total >= 0 ? m_goldFlag >= total : m_goldFlag <= total;
        if (reached || m_goldTicks >= REPEAT_COUNT)
            m_goldFlag = total;
        if (m_txtGold)
            m_txtGold->setText(std::to_string(m_goldFlag));
        if (m_goldFlag == total)
            m_goldTimer->stop();
    });
}

// Makes one code per item entry over all stored notifications, in arrival order, without merging
// equal codes. Null entries are left out; without tables no code is filtered.
void TrusteeshipUI::rewardArrFun()
{
    std::vector<std::string> codes;
    ui::IconTables* tables = ui::IconTables::current();
    for (const auto& notify : m_rewardArr) {
        for (const auto& item : notify->itemsAdded) {
            // An item the tables do not know has no cell.
            if (item && (!tables || tables->itemConfig(item->itemCode)))
                codes.push_back(item->itemCode);
        }
    }
    m_itemList->addItemList(codes);
    addChild(m_itemList);
}

void TrusteeshipUI::resetData()
{
    m_goldFlag = 0;
    m_goldChange = 0;
    m_expChange = 0;
    if (m_goldTimer)
        m_goldTimer->stop();
    if (m_expTimer)
        m_expTimer->stop();
    for (const auto& text : {m_txtexp, m_txtGold})
        if (text)
            text->setText("0");
}

// Listening stays as it was. The item rows also stay in the list until the next rewardArrFun or
// clearPlayerState replaces them.
void TrusteeshipUI::onClickOk()
{
    m_rewardArr.clear();
    resetData();
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, false);
}

} // namespace kv::battle
