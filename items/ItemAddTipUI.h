#pragma once

#include <memory>
#include <string_view>

#include "items/QueuedItemTipUI.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Sprite;
}

namespace kv::items {

// The single-item tip: one gained item at a time with its name and description (for equipment its base
// attributes), bounced in; a tap closes it and 200 ms later the next queued item comes up. It shows what
// assembling gave, and the soul screen feeds it the fragments gained there.
class ItemAddTipUI : public QueuedItemTipUI {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::itemAddTip;
    static constexpr std::string_view LAYOUT = "ItemAddedTipUIMC";
    static constexpr std::string_view UI_RES = "ui/itemAddTip/itemAddTip.atf";

    explicit ItemAddTipUI(net::GameClient* client);

    scene::Sprite* pointStar() const { return m_pointStar.get(); }

protected:
    bool takes(const net::messages::PlayerItemAddedNotify& notify) const override;
    void describe(const base::JsonValue& config) override;
    void onTap() override;

private:
    std::shared_ptr<scene::Sprite> m_pointStar;
};

} // namespace kv::items
