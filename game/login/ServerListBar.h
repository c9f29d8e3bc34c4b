#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/login/LoginList.h"
#include "ui/MemberTable.h"

namespace kv::ui {
class KvTextField;
}

namespace kv::game {

// One server row of the server list: its number, name and state in the state's colour on a panel that lights
// up ("9s_2") while the row is selected or touched and is plain ("9s_3") otherwise.
class ServerListBar : public LoginListBar {
public:
    static constexpr std::string_view LAYOUT = "ServerListBarUIMC";

    static std::shared_ptr<ServerListBar> create(const std::string& setIndex, const std::string& setName,
                                                 std::int32_t serverStatus);

    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;
    void refreshBG();

    // The list index of the row's server entry (-1 when not stamped).
    std::int32_t data = -1;

    const std::string& skin() const { return m_skin; }
    ui::KvTextField* textIndex() const { return m_textIndex.get(); }
    ui::KvTextField* textNmae() const { return m_textNmae.get(); }
    ui::KvTextField* textStatus() const { return m_textStatus.get(); }

    ServerListBar() = default;

private:
    void init(const std::string& setIndex, const std::string& setName, std::int32_t serverStatus);

    ui::MemberTable m_members;
    std::shared_ptr<ui::KvTextField> m_textIndex;
    std::shared_ptr<ui::KvTextField> m_textNmae;
    std::shared_ptr<ui::KvTextField> m_textStatus;
    std::shared_ptr<scene::DisplayObject> m_bg;
    std::string m_skin = "9s_3";
};

} // namespace kv::game
