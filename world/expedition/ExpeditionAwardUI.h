/*
 * Declares the award window, which collects its layout children by family while parsing and shows
 * them by index afterwards. setInfo is the entry point for each award and needs the layout built
 * first.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/KeyedMap.h"
#include "ui/WindowName.h"
#include "world/expedition/ExpeditionPopUp.h"

namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
}

namespace kv::world {

// The box award pop-up: the items the world granted, in a centred row, and up to three fixed slots for the
// box's expedition gold, gold and role experience.
class ExpeditionAwardUI : public ExpeditionPopUp {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ExpeditionAwardUI;
    static constexpr std::string_view LAYOUT = "ExpeAwardUIMC";
    static constexpr std::size_t FIXED_SLOTS = 3;

    explicit ExpeditionAwardUI(ExpeditionManager& model);

    // `floor` is the box's floor (1-based), as the answer names it.
    void setInfo(const base::KeyedMap<std::uint32_t>& goodsObj, std::int32_t floor);
    // Shows one fixed slot with the named common-atlas icon and the given number. It does not
    // refresh the flattened sprite; setInfo does that around its calls.
    void setIconResource(std::size_t index, std::string_view iconCode, const std::string& num);

    const std::vector<std::shared_ptr<ui::IconItemAnchorage>>& goods() const { return m_goodsArray; }
    scene::Sprite* pointGoods() const { return m_pointGoods.get(); }
    const std::vector<std::shared_ptr<scene::Image>>& icons() const { return m_iconArr; }
    const std::vector<std::shared_ptr<scene::TextField>>& funds() const { return m_textFundArr; }
    const std::vector<std::shared_ptr<scene::DisplayObject>>& iconBacks() const { return m_bgIconArr; }

protected:
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    // Holds the static picture and the fixed slots as one cached drawing, so changes to its
    // children need an unflatten and a new flatten.
    std::shared_ptr<scene::Sprite> m_flattenSprite = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::DisplayObject> m_bg;
    std::shared_ptr<scene::TextField> m_textTitle;
    std::shared_ptr<scene::Sprite> m_pointGoods;
    // The item slots of the latest setInfo call, in display order.
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> m_goodsArray;
    // Name and object pairs gathered during parsing; onConstructed sorts them and moves the
    // objects into the arrays below.
    std::vector<std::pair<std::string, std::shared_ptr<scene::Image>>> m_icons;
    std::vector<std::pair<std::string, std::shared_ptr<scene::TextField>>> m_funds;
    std::vector<std::pair<std::string, std::shared_ptr<scene::DisplayObject>>> m_backs;
    // Sorted by name, so the same index in these three arrays belongs to the same slot.
    std::vector<std::shared_ptr<scene::Image>> m_iconArr;
    std::vector<std::shared_ptr<scene::TextField>> m_textFundArr;
    std::vector<std::shared_ptr<scene::DisplayObject>> m_bgIconArr;
};

} // namespace kv::world
