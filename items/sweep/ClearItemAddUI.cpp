/*
 * Adds up what the server reports between the start and the end of a sweep, then deals it out into
 * result rows. sweepMode finds the registered window and calls beginSweep, which resets the totals
 * and subscribes; the notification handlers only accumulate. endSweep unsubscribes and runs
 * settleAccount, which fixes the number of passes and either shows a single row or sets a timer on
 * onTimeOutDo. The timer and the backdrop taps share onTimeOutDo, and comparing m_index with
 * m_times tells whether rows are still to come.
 */
#include "items/sweep/ClearItemAddUI.h"

#include <algorithm>

#include "engine/core/JugglerManager.h"
#include "items/sweep/ChestItemTipUI.h"
#include "items/sweep/ClearItembar.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/mercenaryCopy.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::items {

namespace {
constexpr std::string_view kForenoticeList = "forenotice";
}

ClearItemAddUI::ClearItemAddUI(net::GameClient* client, Random random)
    : ui::IconItemUIBase(LAYOUT)
    , m_client(client)
    , m_random(std::move(random))
{
    member("txtTitle", m_txtTitle);
    member("pointSprite", m_pointSprite);
    member("backBtn", m_backBtn);
}

ClearItemAddUI::~ClearItemAddUI() { stopTimer(); }

ui::KvUIBase::DisplayObjectPtr ClearItemAddUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point becomes an empty sprite, so that onConstructed can hang the list on it.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return ui::IconItemUIBase::getOtherComponent(child);
}

void ClearItemAddUI::onConstructed()
{
    ui::LayoutSettings settings;
    settings.paddingTop = 10;
    settings.paddingBottom = 20;
    // The list is made even if the layout supplied no point for it, so later code uses m_itemList
    // without a null check.
    m_itemList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT, settings);
    if (m_pointSprite)
        m_pointSprite->addChild(m_itemList);
    if (m_txtTitle)
        m_txtTitle->setText(ui::DiversityManager::getString("EliteUI", "clearResult"));
}

void ClearItemAddUI::stopTimer()
{
    // With no juggler left the handle is simply dropped, and without a timer the call does
    // nothing, so it can be repeated freely.
    if (m_timer)
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_timer);
    m_timer.reset();
}

// Leaves m_index, m_rows and the list alone: settleAccount sets the index anew and onClose empties
// the rows.
void ClearItemAddUI::intiAccount()
{
    m_type = 0;
    m_times = 0;
    m_itemArr.clear();
    m_iconAnchorList.clear();
    m_goldNum = 0;
    m_expNum = 0;
    stopTimer();
}

void ClearItemAddUI::sweepMode(bool on, Kind kind)
{
    if (auto tip =
            std::dynamic_pointer_cast<ChestItemTipUI>(ui::KvUIManager::getRegedUIInstance(ChestItemTipUI::REG_UI_NAME)))
        tip->setIsShowUi(!on);
    auto results = std::dynamic_pointer_cast<ClearItemAddUI>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME));
    if (!results)
        return;
    if (on)
        results->beginSweep(kind);
    else
        results->endSweep();
}

void ClearItemAddUI::beginSweep(Kind kind)
{
    // A second start must not get as far as intiAccount, which would wipe the gains collected so
    // far.
    if (m_flag)
        return;
    m_kind = kind;
    intiAccount();
    if (m_client) {
        using namespace net::messages;
        m_commands.clear();
        m_commands.push_back(m_client->on<PlayerItemAddedNotify>(this, &ClearItemAddUI::onItemAddedNotify));
        m_commands.push_back(m_client->on<PlayerGoldCheckNotify>(this, &ClearItemAddUI::onPlayerGoldCheck));
        m_commands.push_back(m_client->on<PlayerExpCheckNotify>(this, &ClearItemAddUI::onPlayerExpCheck));
        // Held apart from m_commands, so endSweep does not drop it; onPlayerMerc or recoveryToInit
        // does.
        if (kind == Kind::Trial)
            m_mercListener = m_client->on<MercCopyCheckNotify>(this, &ClearItemAddUI::onPlayerMerc, 1);
    }
    m_flag = true;
}

void ClearItemAddUI::endSweep()
{
    if (!m_flag)
        return;
    // Unsubscribing first freezes the totals before settleAccount divides them.
    m_commands.clear();
    settleAccount();
    m_flag = false;
}

void ClearItemAddUI::onItemAddedNotify(const net::messages::PlayerItemAddedNotify& notify)
{
    // The notification is copied because the rows use it long after this call. Each one is a
    // single unit when passes are dealt out, however many items it holds.
    m_itemArr.push_back(std::make_shared<net::messages::PlayerItemAddedNotify>(notify));
}

void ClearItemAddUI::onPlayerGoldCheck(const net::messages::PlayerGoldCheckNotify& notify)
{
    // Losses count here, while experience below takes gains only: changes of +100 and -30 leave 70
    // gold but 100 experience.
    m_goldNum += notify.goldChange;
}

void ClearItemAddUI::onPlayerExpCheck(const net::messages::PlayerExpCheckNotify& notify)
{
    if (notify.expChange > 0)
        m_expNum += notify.expChange;
}

void ClearItemAddUI::onPlayerMerc(const net::messages::MercCopyCheckNotify& notify)
{
    m_type = 1;
    // Without a record m_times stays 0, and settleAccount then puts the whole trial into one row.
    if (!notify.records.empty() && notify.records.front())
        m_times = static_cast<std::int32_t>(notify.records.front()->maxMonsterWave);
    m_mercListener.reset();
}

void ClearItemAddUI::settleAccount()
{
    ui::KvUIManager::showUI(REG_UI_NAME, true, true, kForenoticeList);
    if (auto* backdrop = popUpBG())
        m_backdropTouch = backdrop->subscribe(scene::TouchEvent::TOUCH, [this, backdrop](scene::Event& event) {
            auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
            if (touch && touch->getTouch(backdrop, scene::TouchPhase::ENDED))
                onBackdropTap();
        });
    if (m_kind == Kind::Trial)
        m_type = 1;
    m_number = static_cast<std::int32_t>(m_itemArr.size());
    // No number of passes was reported. Unless ten were asked for, everything goes into one
    // untitled row, and index and times both become 1 so that the tap handlers treat the reveal as
    // finished.
    if (m_times == 0) {
        if (m_kind != Kind::EliteTenTimes) {
            m_times = 1;
            m_index = 1;
            auto row =
                ClearItembar::create(0, m_itemArr, m_goldNum, m_expNum, m_type, engine::JugglerManager::uiJuggler());
            m_rows.push_back(row);
            m_itemList->addItem(row);
            for (const auto& slot : row->getIconList())
                m_iconAnchorList.push_back(slot);
            return;
        }
        m_times = 10;
    }
    m_index = 0;
    // m_times cannot be 0 here, as the block above replaced it. With 23 notifications and 10
    // passes, each pass is owed 2 and 3 are left over for onTimeOutDo to scatter.
    m_numleft = m_number % m_times;
    m_nummer = m_number / m_times;
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        // The timer holds only a weak reference, so it neither keeps the window alive nor calls
        // into a destroyed one.
        std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
        m_timer = juggler->repeatCall(
            [weak] {
                if (auto self = std::static_pointer_cast<ClearItemAddUI>(weak.lock()))
                    self->onTimeOutDo();
            },
            PASS_DELAY, 0);
    }
    // Shows the first pass without waiting. The timer has to exist by now, because with a single
    // pass this very call is the one that stops it.
    onTimeOutDo();
}

void ClearItemAddUI::onTimeOutDo()
{
    if (m_times <= 0 || m_index >= m_times) {
        stopTimer();
        return;
    }
    std::int32_t take = m_nummer;
    // A leftover joins this pass when the random value exceeds 0.4, or by force once the leftovers
    // fill all remaining passes. With 3 left of 10 passes and no luck, passes 8, 9 and 10 take one
    // each, so none is lost.
    if (m_numleft > 0 && (m_numleft >= m_times - m_index || (m_random && m_random() * 10 > 4))) {
        ++take;
        --m_numleft;
    }
    take = std::min<std::int32_t>(take, static_cast<std::int32_t>(m_itemArr.size()));
    Gains pass(m_itemArr.begin(), m_itemArr.begin() + take);
    m_itemArr.erase(m_itemArr.begin(), m_itemArr.begin() + take);
    // Each pass shows an even share; the remainders are not shown.
    const std::int32_t gold = m_goldNum / m_times;
    const std::int32_t exp = m_expNum / m_times;
    // Earlier rows jump to their final numbers and icons, so only the newest one is animated.
    for (const auto& row : m_rows)
        row->closeEffect();
    auto row =
        ClearItembar::create(m_index + 1, std::move(pass), gold, exp, m_type, engine::JugglerManager::uiJuggler());
    m_rows.push_back(row);
    m_itemList->addItem(row);
    for (const auto& slot : row->getIconList())
        m_iconAnchorList.push_back(slot);
    commonListLaction(static_cast<std::int32_t>(row->height()));
    ++m_index;
    if (m_index >= m_times)
        stopTimer();
}

void ClearItemAddUI::commonListLaction(std::int32_t height)
{
    // m_index is still that of the row just added, counted from 0. The first two rows do not
    // scroll; a fifth row (index 4) of height 200 scrolls to 10 + 200 * 2 = 410. The new row's
    // height stands for that of all rows.
    if (m_index > 1)
        m_itemList->scrollToPosition(0, 10 + static_cast<double>(height) * (m_index - 2), 0);
}

void ClearItemAddUI::onBackdropTap()
{
    // A tap during the reveal does not restart the timer, so the following row may come sooner
    // than a full delay later.
    if (m_index > 0 && m_index < m_times) {
        onTimeOutDo();
        return;
    }
    m_backdropTouch = {};
    onClose();
}

void ClearItemAddUI::onClickBack()
{
    // Ignored while passes are still being revealed; the backdrop is what hurries them along.
    if (m_index == 0 || m_index >= m_times)
        onClose();
}

void ClearItemAddUI::onShowUI()
{
    ui::IconItemUIBase::onShowUI();
    if (m_backBtn)
        m_backTrigger = m_backBtn->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickBack(); });
}

void ClearItemAddUI::onClose()
{
    m_backTrigger = {};
    m_backdropTouch = {};
    // The timer goes before the rows are cleared, since a later tick would add a row to the closed
    // window.
    stopTimer();
    m_itemList->clearAll(true);
    m_rows.clear();
    m_iconAnchorList.clear();
    ui::KvUIManager::closeUI(REG_UI_NAME);
}

void ClearItemAddUI::recoveryToInit()
{
    // Dropping the subscriptions and m_flag abandons a running sweep without showing results; a
    // later endSweep then does nothing.
    m_commands.clear();
    m_mercListener.reset();
    m_flag = false;
    m_itemList->clearAll(true);
    m_rows.clear();
    intiAccount();
    m_index = 0;
}

void ClearItemAddUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

} // namespace kv::items
