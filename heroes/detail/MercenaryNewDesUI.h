#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/JSONUtil.h"
#include "net/CommandSubscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::net {
class GameClient;
namespace messages {
class MercenaryCheckNotify;
class MercenaryInfo;
} // namespace messages
} // namespace kv::net
namespace kv::ui {
class KvTextField;
}

namespace kv::heroes {

// The hero detail's attribute list: fifteen lines "name        ：value", one per attribute. The detail screen
// puts it into its side area and fills it; while it is there it follows the shown hero type's updates.
class MercenaryNewDesUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::mercenaryNewDesUI;
    static constexpr std::string_view LAYOUT = "mercenaryNewDesUIMC";
    static constexpr std::size_t LINES = 15;
    // Between a line's name and its full-width colon.
    static constexpr std::string_view GAP = "        ";

    explicit MercenaryNewDesUI(net::GameClient* client);
    ~MercenaryNewDesUI() override;

    // The player's hero goes with the player.
    void recoveryToInit() override;

    // A hero without a record reads 0 on every line.
    void setShow(const net::messages::MercenaryInfo* info, const base::JsonValue* config);
    void onMercenaryCheck(const net::messages::MercenaryCheckNotify& notify);

    // The text field of line `index` (table order), null when the layout lacks it.
    ui::KvTextField* line(std::size_t index) const { return index < LINES ? m_lines[index].get() : nullptr; }
    std::int32_t shownType() const { return m_type; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    net::GameClient* m_client = nullptr;
    std::array<std::shared_ptr<ui::KvTextField>, LINES> m_lines;
    std::shared_ptr<ui::KvTextField> m_bgTxtName;
    // The type of the row last shown; -1 before the first fill.
    std::int32_t m_type = -1;
    net::CommandSubscription m_listener;
};

} // namespace kv::heroes
