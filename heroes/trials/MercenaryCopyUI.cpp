/*
 * Builds one bar per row of the trial manager at construction, then keeps refreshing, sorting and
 * filtering those same bars. Opening the window or receiving a record notice leads to
 * refreshBarsShow, which hands the manager's records to the bars, sorts the full list and gives
 * the selected tab's share to fill. A tab change needs just filtered and fill, as the full list is
 * already in order. The full list and the map share ownership of the bars, while m_shown holds
 * bare pointers to them, so code that drops bars must end in fill.
 */
#include "heroes/trials/MercenaryCopyUI.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "game/hero/MercenaryCopyManager.h"
#include "game/hero/MercenaryManager.h"
#include "heroes/trials/MercenaryCopyAskUI.h"
#include "heroes/trials/MercenaryCopyBarUI.h"
#include "heroes/trials/TrialSurroundings.h"
#include "kit/KitEventType.h"
#include "kit/TabBar.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/records/mercenaryCopy.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {

MercenaryCopyUI::MercenaryCopyUI(net::GameClient* client, TrialSurroundings& surroundings)
    : KvUIBase(LAYOUT)
    , m_client(client)
    , m_surroundings(surroundings)
{
    // These fields can be null, so the methods below test each one before use; a new use needs the
    // same test.
    member("backButton", m_backButton);
    member("txtTitle", m_txtTitle);
    member("tabBar", m_tabBar);
    member("pointList", m_pointList);
    member("btn_ask", m_btnAsk);
}

MercenaryCopyUI::~MercenaryCopyUI() = default;

ui::KvUIBase::DisplayObjectPtr MercenaryCopyUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(BUTTON_RES, child);
    return ui::CommonComponentManager::getCommonCompenent(child);
}

// Plates and pieces named with the bg_ prefix are gathered in one sprite, which onConstructed puts
// behind everything else.
void MercenaryCopyUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    const bool plate = child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image;
    if (plate || child.name.starts_with("bg_"))
        m_bgSprite->addChild(object);
}

void MercenaryCopyUI::onConstructed()
{
    addChildAt(m_bgSprite, 0);
    m_bgSprite->flatten();
    m_bgSprite->setTouchable(false);
    if (m_txtTitle)
        m_txtTitle->setText(ui::DiversityManager::getString("mercenaryCopyUI", "copyUITitle"));
    // The list has to exist before createBars runs, because fill uses it without a null check. It
    // is made even when there is no pointList to hang it on.
    m_commonList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT);
    if (m_pointList)
        m_pointList->addChild(m_commonList);
    if (m_btnAsk) {
        m_btnAsk->setScaleX(0.7);
        m_btnAsk->setScaleY(0.7);
    }
    if (m_tabBar)
        for (std::int32_t i = 0; i < m_tabBar->numTabs(); ++i)
            if (auto* tab = m_tabBar->getTabAt(i))
                tab->setName("tab" + std::to_string(i));
    createBars();
    // Subscribed here and not in onShowUI, so closing the window leaves it in place and the bars
    // stay current while hidden. The notice's content is not read; the refresh takes its records
    // from the manager.
    if (m_client)
        m_records = m_client->on<net::messages::MercCopyCheckNotify>(
            [this](const net::messages::MercCopyCheckNotify&) { refreshBarsShow(); });
}

void MercenaryCopyUI::createBars()
{
    m_mercenaryBarList.clear();
    m_mercenaryMap.clear();
    if (auto* manager = game::MercenaryCopyManager::current())
        for (const rapidjson::Value* row : manager->rows()) {
            auto bar = MercenaryCopyBarUI::create(row);
            // The key is the bar's mercenary type as text, and refreshBarsShow looks bars up by a
            // record's copyCode, so the two numbers must agree for a record to reach its bar.
            m_mercenaryMap[std::to_string(bar->mercenaryType())] = bar;
            m_mercenaryBarList.push_back(bar);
        }
    fill(m_mercenaryBarList);
}

void MercenaryCopyUI::fill(const std::vector<std::shared_ptr<MercenaryCopyBarUI>>& rows)
{
    m_commonList->clearAll();
    // The bare pointers are replaced together with the list's content, so shownBars matches what
    // was last filled in, in the same order.
    m_shown.clear();
    auto list = std::make_shared<ui::KvListBarList>();
    for (const auto& row : rows) {
        list->push_back(row);
        m_shown.push_back(row.get());
    }
    m_commonList->addItems(ui::KvMultiListBar::getMultiKvListItemBar(list, 3, 3, true));
}

std::vector<MercenaryCopyBarUI*> MercenaryCopyUI::shownBars() const { return m_shown; }

// Returns null for a code without a bar. The pointer stays owned by the window, so callers should
// not keep it beyond the window's life.
MercenaryCopyBarUI* MercenaryCopyUI::bar(std::int32_t code) const
{
    const auto found = m_mercenaryMap.find(std::to_string(code));
    return found == m_mercenaryMap.end() ? nullptr : found->second.get();
}

void MercenaryCopyUI::onShowUI()
{
    KvUIBase::onShowUI();
    if (m_tabBar)
        m_tabBar->setSelectedIndex(0);
    // -1 stands for the first tab, the unfiltered one. It is set by hand because the change
    // listener is subscribed further down, and refreshBarsShow then fills the list for this tab.
    m_tabBarIndex = -1;
    m_taps.clear();
    if (m_backButton)
        m_taps.push_back(m_backButton->subscribe(scene::Event::TRIGGERED,
                                                 [](scene::Event&) { ui::KvUIManager::closeUI(REG_UI_NAME); }));
    if (m_tabBar)
        m_taps.push_back(m_tabBar->subscribe(kit::KitEventType::CHANGE,
                                             [this](scene::Event&) { tabChanged(m_tabBar->selectedIndex()); }));
    if (m_btnAsk)
        m_taps.push_back(m_btnAsk->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { showHelp(); }));
    refreshBarsShow();
    m_surroundings.attachTopBar(REG_UI_NAME);
}

void MercenaryCopyUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    // Drops the button and tab listeners, which onShowUI makes anew at each opening. The record
    // subscription is deliberately not among them.
    m_taps.clear();
}

void MercenaryCopyUI::refreshBarsShow()
{
    // A record whose code has no bar is passed over, and a bar without a record keeps what it
    // showed before.
    if (auto* manager = game::MercenaryCopyManager::current())
        for (const auto& record : manager->mercenaryRecord())
            if (auto* row = bar(record->copyCode))
                row->refreshShow(record);
    for (const auto& row : m_mercenaryBarList)
        row->setMak();
    // Higher useFul comes first, then higher progress: bars with (useFul, progress) of (1, 20),
    // (0, 90) and (1, 60) end up as (1, 60), (1, 20), (0, 90). The full list itself is reordered,
    // so every tab inherits the order, and ties keep their places from the previous sort, which
    // stops equal bars from jumping about.
    std::stable_sort(m_mercenaryBarList.begin(), m_mercenaryBarList.end(), [](const auto& a, const auto& b) {
        if (a->useFul() != b->useFul())
            return a->useFul() > b->useFul();
        return a->progressValue() > b->progressValue();
    });
    // A record update keeps the selected tab's filter.
    fill(filtered(m_tabBarIndex + 1));
}

// Takes the tab's position, not the stored m_tabBarIndex, which is one lower. Position 0 or below
// gives all bars; position 2 keeps those whose hero row is 1. The full list's order is preserved.
std::vector<std::shared_ptr<MercenaryCopyBarUI>> MercenaryCopyUI::filtered(std::int32_t index) const
{
    if (index <= 0)
        return m_mercenaryBarList;
    std::vector<std::shared_ptr<MercenaryCopyBarUI>> rows;
    for (const auto& row : m_mercenaryBarList)
        if (game::MercenaryManager::getMercenaryRowBytype(row->mercenaryType()) == index - 1)
            rows.push_back(row);
    return rows;
}

void MercenaryCopyUI::tabChanged(std::int32_t index)
{
    // The stored value is the tab position less one: choosing tab 2 stores 1, and the next refresh
    // asks filtered for 1 + 1 = 2. Choosing the tab already shown does nothing, so the list is not
    // rebuilt.
    if (index - 1 == m_tabBarIndex)
        return;
    fill(filtered(index));
    m_tabBarIndex = index - 1;
}

// Updates the bars in place. Nothing is sorted or refilled here, so the order on screen holds
// until the next refreshBarsShow.
void MercenaryCopyUI::refreshTimes()
{
    for (const auto& row : m_mercenaryBarList) {
        row->setMak();
        row->refreshTimes();
    }
}

// Asks the bars of all tabs, including those the current filter hides; without bars the answer is
// false.
bool MercenaryCopyUI::haveRedImg() const
{
    return std::any_of(m_mercenaryBarList.begin(), m_mercenaryBarList.end(),
                       [](const auto& row) { return row->getRedImg(); });
}

void MercenaryCopyUI::checkLevelUp()
{
    for (const auto& row : m_mercenaryBarList) {
        if (!row->levelUp)
            continue;
        // The flag is cleared before the announcement, so one level-up is announced once even if
        // this method is called again.
        row->levelUp = false;
        if (row->info())
            m_surroundings.announceLevelUp(row->info()->copyCode);
    }
}

void MercenaryCopyUI::showHelp()
{
    auto* manager = game::MercenaryCopyManager::current();
    auto ask = std::dynamic_pointer_cast<MercenaryCopyAskUI>(
        ui::KvUIManager::showUI(ui::WindowName::MercenaryCopyAskUI, true, true));
    // The cast gives null when no window came back or it is of another type, and then no text is
    // set.
    if (ask)
        ask->setinfo(base::JSONUtil::getStr(manager ? manager->config() : nullptr, {"remark"}),
                     ui::DiversityManager::getString("mercenaryCopyUI", "copyNotice"));
}

// The manager is cleared before the bars are reset. The bars are kept, not rebuilt, so the map,
// the list and m_shown remain valid.
void MercenaryCopyUI::recoveryToInit()
{
    if (auto* manager = game::MercenaryCopyManager::current())
        manager->clearAll();
    for (const auto& row : m_mercenaryBarList)
        row->reLogin();
}

} // namespace kv::heroes
