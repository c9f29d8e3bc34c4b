#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Control.h"
#include "kit/ToggleGroup.h"

namespace kv::kit {

class Button;
class ListCollection;

// A row (or column) of toggle tabs, one per item of its data provider, captioned with the item's "label".
// Tabs come from tabFactory (plain toggle buttons by default), carry the style name DEFAULT_CHILD_NAME_TAB
// and share the bar's length equally, with a gap between them. Exactly one tab is selected while there are
// any; selectedIndex follows taps and sends "change". A change of the data provider rebuilds the tabs and
// keeps the selected index where it still exists.
class TabBar : public Control {
public:
    static constexpr std::string_view DIRECTION_HORIZONTAL = "horizontal";
    static constexpr std::string_view DIRECTION_VERTICAL = "vertical";
    static constexpr std::string_view DEFAULT_CHILD_NAME_TAB = "kit-tab-bar-tab";
    using TabFactory = std::function<std::shared_ptr<Button>()>;

    TabBar();
    ~TabBar() override;
    void dispose() override;

    const std::shared_ptr<ListCollection>& dataProvider() const { return m_dataProvider; }
    void setDataProvider(std::shared_ptr<ListCollection> value);
    const TabFactory& tabFactory() const { return m_tabFactory; }
    void setTabFactory(TabFactory value);
    const std::string& direction() const { return m_direction; }
    void setDirection(std::string_view value);
    double gap() const { return m_gap; }
    void setGap(double value);

    std::int32_t selectedIndex() const;
    void setSelectedIndex(std::int32_t value);
    std::int32_t numTabs() const { return static_cast<std::int32_t>(m_tabs.size()); }
    Button* getTabAt(std::int32_t index) const;

protected:
    void draw() override;

private:
    void onDataChange();
    void onGroupChange();
    void rebuildTabs();

    std::shared_ptr<ListCollection> m_dataProvider;
    TabFactory m_tabFactory;
    std::string m_direction{DIRECTION_HORIZONTAL};
    double m_gap = 0;
    std::vector<std::shared_ptr<Button>> m_tabs;
    ToggleGroup m_toggleGroup;
    // The index asked for before the tabs exist.
    std::int32_t m_pendingSelectedIndex = 0;
    bool m_isRebuilding = false;
};

} // namespace kv::kit
