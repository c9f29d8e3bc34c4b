#pragma once

#include <memory>
#include <string_view>

#include "ui/icon/IconItemUIBase.h"

namespace kv::net::messages {
class GameItemInfo;
}
namespace kv::scene {
class TextField;
}
namespace kv::ui {
class IconItemAnchorage;
}

namespace kv::items {

// One item card of a gain row: the item's icon and its name.
class AddItemInfoUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view LAYOUT = "AddItemInfoUIMC";

    explicit AddItemInfoUI(std::shared_ptr<net::messages::GameItemInfo> info = nullptr);
    ~AddItemInfoUI() override;

    // The same by code alone, for callers without an item record.
    void setInfo(std::string_view itemCode);

    const std::shared_ptr<ui::IconItemAnchorage>& itemAnchorage() const { return m_itemAnchorage; }
    scene::TextField* itemName() const { return m_itemName.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void fill(std::string_view itemCode, const std::shared_ptr<net::messages::GameItemInfo>& info);

    std::shared_ptr<net::messages::GameItemInfo> m_info;
    std::shared_ptr<ui::IconItemAnchorage> m_itemAnchorage;
    std::shared_ptr<scene::TextField> m_itemName;
};

} // namespace kv::items
