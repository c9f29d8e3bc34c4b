#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::ui {
class IconItem;
class IconItemAnchorage;
class KvButton;
class KvCommonList;
class KvTextField;
} // namespace kv::ui

namespace kv::items {

class SourcesSurroundings;

// Where an item is found: the item's icon and name over a list of its sources, one row per entry of its
// "getWay" list. A reachable row runs its macros (through the macro allow-list) and closes the pop-up; a
// locked one says so. Made once and kept; every way out empties it.
class GoodsDetailUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::goodsDetailUI;
    static constexpr std::string_view LAYOUT = "goodsDetailUIMC";
    static constexpr double ICON_SCALE = 0.8;
    static constexpr std::int32_t LIST_WIDTH = 253;
    static constexpr std::int32_t LIST_HEIGHT = 240;
    static constexpr double LIST_GAP = 5;

    explicit GoodsDetailUI(std::shared_ptr<SourcesSurroundings> surroundings);
    ~GoodsDetailUI() override;

    void showUI(const std::shared_ptr<ui::IconItem>& icon);
    void onSelectGoodsDetailBar();
    void close();
    void recoveryToInit() override;

    // Set when a row sent the player away; the world map reads and clears it.
    bool isSelect() const { return m_isSelect; }
    void setIsSelect(bool value) { m_isSelect = value; }
    std::int32_t currentIconRuleId() const { return m_currentIconRuleId; }
    const std::string& currentMerId() const { return m_currentMerId; }
    ui::KvCommonList* goodsList() const { return m_goodsList.get(); }
    ui::IconItemAnchorage* getIcon() const { return m_getIcon.get(); }
    ui::KvTextField* nameText() const { return m_nameText.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void empty();
    void onClickMask(scene::Event& event);

    std::shared_ptr<SourcesSurroundings> m_surroundings;
    std::shared_ptr<ui::KvTextField> m_nameText, m_getText;
    std::shared_ptr<ui::IconItemAnchorage> m_getIcon;
    std::shared_ptr<scene::Sprite> m_goActMapPoint;
    std::shared_ptr<ui::KvButton> m_buttonBack;
    std::shared_ptr<ui::KvCommonList> m_goodsList;
    std::shared_ptr<scene::Sprite> m_flteenSpr;
    bool m_isSelect = false;
    std::int32_t m_currentIconRuleId = 0;
    std::string m_currentMerId;
    scene::Subscription m_backTap, m_maskTouch, m_listChange;
};

} // namespace kv::items
