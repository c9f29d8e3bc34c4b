/*
 * Builds one toggle button per data item and ties them to a toggle group that holds the selection.
 * A change of the data or the factory marks the data invalid; draw() then rebuilds the tabs
 * through rebuildTabs() before it sizes and places them. The group's change event comes back
 * through onGroupChange(), which passes it on as the bar's own. While there are no tabs,
 * m_pendingSelectedIndex stands in for the group's index.
 */
#include "kit/TabBar.h"

#include <algorithm>
#include <cmath>

#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "kit/ListCollection.h"
#include "kit/ToggleButton.h"

namespace kv::kit {

TabBar::TabBar() { m_toggleGroup.addEventListener(KitEventType::CHANGE, this, &TabBar::onGroupChange); }

TabBar::~TabBar()
{
    m_toggleGroup.removeAllItems();
    if (m_dataProvider)
        m_dataProvider->removeEventListenersOf(this);
}

void TabBar::dispose()
{
    // The group was given plain pointers to the tabs, so it lets go of them before they are
    // disposed.
    m_toggleGroup.removeAllItems();
    for (const auto& tab : m_tabs)
        removeChild(tab.get(), true);
    m_tabs.clear();
    Control::dispose();
}

void TabBar::setDataProvider(std::shared_ptr<ListCollection> value)
{
    if (m_dataProvider == value)
        return;
    // A provider can be shared and live on elsewhere, so the old one must stop calling back before
    // it is let go.
    if (m_dataProvider)
        m_dataProvider->removeEventListener(KitEventType::CHANGE, this, &TabBar::onDataChange);
    m_dataProvider = std::move(value);
    if (m_dataProvider)
        m_dataProvider->addEventListener(KitEventType::CHANGE, this, &TabBar::onDataChange);
    invalidate(INVALIDATION_FLAG_DATA);
}

void TabBar::setTabFactory(TabFactory value)
{
    m_tabFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_DATA);
}

void TabBar::setDirection(std::string_view value) { setAndInvalidate(m_direction, value, INVALIDATION_FLAG_LAYOUT); }

void TabBar::setGap(double value) { setAndInvalidate(m_gap, value, INVALIDATION_FLAG_LAYOUT); }

std::int32_t TabBar::selectedIndex() const
{
    return m_tabs.empty() ? m_pendingSelectedIndex : m_toggleGroup.selectedIndex();
}

void TabBar::setSelectedIndex(std::int32_t value)
{
    m_pendingSelectedIndex = value;
    // Tabs due for a rebuild are built first, so the index is applied to the new set and not to
    // the old one.
    if (isInvalid(INVALIDATION_FLAG_DATA))
        validate();
    m_toggleGroup.setSelectedIndex(value);
}

Button* TabBar::getTabAt(std::int32_t index) const
{
    return index >= 0 && index < numTabs() ? m_tabs[static_cast<std::size_t>(index)].get() : nullptr;
}

void TabBar::onDataChange() { invalidate(INVALIDATION_FLAG_DATA); }

void TabBar::onGroupChange()
{
    // While the tabs are swapped the group's index may pass through values of no interest to
    // listeners; rebuildTabs() reports the outcome itself.
    if (m_isRebuilding)
        return;
    m_pendingSelectedIndex = m_toggleGroup.selectedIndex();
    dispatchEventWith(KitEventType::CHANGE);
}

void TabBar::rebuildTabs()
{
    // Read first: emptying the group and the tab list would lose the index that is to be kept.
    const std::int32_t previous = selectedIndex();
    m_isRebuilding = true;
    m_toggleGroup.removeAllItems();
    for (const auto& tab : m_tabs)
        removeChild(tab.get(), true);
    m_tabs.clear();
    const std::int32_t count = m_dataProvider ? m_dataProvider->length() : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        std::shared_ptr<Button> tab = m_tabFactory ? m_tabFactory() : std::make_shared<ToggleButton>();
        if (!tab)
            tab = std::make_shared<ToggleButton>();
        tab->setIsToggle(true);
        tab->nameList().add(DEFAULT_CHILD_NAME_TAB);
        tab->setLabel(m_dataProvider->fieldOf(i, "label"));
        addChild(tab);
        m_tabs.push_back(tab);
    }
    for (const auto& tab : m_tabs)
        m_toggleGroup.addItem(tab.get());
    // With 5 tabs and index 4, a provider cut to 3 items selects index 2 and sends one change;
    // when the index survives, nothing is sent.
    const std::int32_t wanted = m_tabs.empty() ? 0 : std::clamp(previous, 0, numTabs() - 1);
    m_toggleGroup.setSelectedIndex(wanted);
    m_isRebuilding = false;
    if (!m_tabs.empty() && wanted != previous) {
        m_pendingSelectedIndex = wanted;
        dispatchEventWith(KitEventType::CHANGE);
    }
}

void TabBar::draw()
{
    if (isInvalid(INVALIDATION_FLAG_DATA))
        rebuildTabs();
    const bool isVertical = m_direction == DIRECTION_VERTICAL;
    double width = explicitWidth();
    double height = explicitHeight();
    // Without a size, the bar takes the tabs' own sizes.
    double maxTabWidth = 0;
    double maxTabHeight = 0;
    for (const auto& tab : m_tabs) {
        tab->validate();
        maxTabWidth = std::max(maxTabWidth, tab->width());
        maxTabHeight = std::max(maxTabHeight, tab->height());
    }
    const double count = static_cast<double>(m_tabs.size());
    const double gaps = count > 0 ? m_gap * (count - 1) : 0;
    if (std::isnan(width))
        width = isVertical ? maxTabWidth : maxTabWidth * count + gaps;
    if (std::isnan(height))
        height = isVertical ? maxTabHeight * count + gaps : maxTabHeight;
    setSizeInternal(width, height, false);
    if (m_tabs.empty())
        return;
    // Three tabs in 320 with a gap of 10: the gaps take 20, each tab gets 100, and they start at
    // 0, 110 and 220. The early return above keeps count from being zero here.
    const double length = ((isVertical ? actualHeight() : actualWidth()) - gaps) / count;
    double position = 0;
    for (const auto& tab : m_tabs) {
        if (isVertical) {
            tab->setX(0);
            tab->setY(position);
            tab->setSize(actualWidth(), length);
        } else {
            tab->setX(position);
            tab->setY(0);
            tab->setSize(length, actualHeight());
        }
        position += length + m_gap;
    }
}

} // namespace kv::kit
