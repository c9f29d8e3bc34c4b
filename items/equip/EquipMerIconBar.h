#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class DisplayObject;
class Image;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
struct LayoutChild;
} // namespace kv::ui

namespace kv::items {

// One owner of the equipment screen's list: the player's head or a hero's card, a needle while selected or
// pressed, and the upgrade prompt the screen switches on.
class EquipMerIconBar : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "merIconBarUIMC";

    EquipMerIconBar(std::string merId, bool isRole = false);

    const std::string& mercenaryId() const { return m_merid; }
    std::int32_t mercenaryRank() const;
    bool isRole() const { return m_isRole; }
    void setIcon(std::string_view merId, bool isRole = false);
    void setNeedleShow();
    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;

    ui::IconItemAnchorage* iconItem() const { return m_iconItem.get(); }
    scene::DisplayObject* upImage() const { return m_upImage.get(); }
    scene::DisplayObject* needle() const { return m_needle.get(); }

private:
    std::shared_ptr<scene::DisplayObject> getOtherComponent(const ui::LayoutChild& child);

    std::string m_merid;
    bool m_isRole = false;
    const base::JsonValue* m_mConfig = nullptr;
    ui::MemberTable m_members;
    std::shared_ptr<ui::IconItemAnchorage> m_iconItem;
    std::shared_ptr<scene::DisplayObject> m_upImage, m_needle;
};

} // namespace kv::items
