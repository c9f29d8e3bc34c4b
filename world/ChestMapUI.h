/*
 * Declares the chest window, which reads its content from the campaign model and sends its request
 * through a function passed in, so it needs no knowledge of the network layer beyond the command
 * type.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::game {
// Forward declarations are enough here, as the class holds these types only by reference or shared
// pointer.
class CampaignModel;
}
namespace kv::net {
class NetCommand;
}
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::world {

// A level map's one-time chest: its gold, money and first three items, with the fetch button while the world
// lists the chest as waiting and not yet fetched, else only the close button.
class ChestMapUI : public ui::IconItemUIBase {
public:
    using Send = std::function<void(std::shared_ptr<net::NetCommand>)>;

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::chestMapUI;
    static constexpr std::string_view LAYOUT = "ChestMapUIMC";
    static constexpr std::string_view UI_RES = "ui/actMap/actMap.atf";
    static constexpr double FRAME_SCALE = 0.8;

    ChestMapUI(game::CampaignModel& model, Send send);
    ~ChestMapUI() override;

    void showChest(const std::string& bigCode);
    void onClickDraw();
    void onClickColse();
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;
    // Points at a member, so it is valid only as long as the window.
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }

    const std::string& levelMapCode() const { return m_levelMapCode; }
    ui::KvButton* cmdDraw() const { return m_cmdDraw.get(); }
    ui::KvButton* cmdClose() const { return m_cmdClose.get(); }
    ui::KvTextField* txtGold() const { return m_txtGold.get(); }
    ui::KvTextField* txtMoney() const { return m_txtMoney.get(); }
    const std::vector<SlotPtr>& iconArr() const { return m_iconArr; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    // Held by reference: the model has to outlive the window.
    game::CampaignModel& m_model;
    // May be empty; it is tested before the call.
    Send m_send;
    // The chest on show, empty before the first showChest.
    std::string m_levelMapCode;
    // Every slot the layout made, in order of creation, while m_iconArr below holds the three
    // named ones in filling order and may contain nulls.
    std::vector<SlotPtr> m_iconAnchorList;
    std::vector<SlotPtr> m_iconArr;
    std::shared_ptr<ui::UIIconAnchorage> m_icon0, m_icon1, m_icon2;
    std::shared_ptr<ui::KvTextField> m_txtGold, m_txtMoney;
    std::shared_ptr<ui::KvButton> m_cmdClose, m_cmdDraw;
};

} // namespace kv::world
