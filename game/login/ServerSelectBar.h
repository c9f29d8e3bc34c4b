#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/login/LoginList.h"
#include "ui/MemberTable.h"

namespace kv::ui {
class KvTextField;
}

namespace kv::game {

// One page entry of the server list ("1—10服", "11—20服", ...). Becoming selected calls back with its page,
// which fills the row list with that page's servers; it lights up ("9s_2") while selected.
class ServerSelectBar : public LoginListBar {
public:
    static constexpr std::string_view LAYOUT = "servierSelectBarUIMC";

    static std::shared_ptr<ServerSelectBar> create();

    void setData(std::int32_t serTag);
    std::int32_t getTag() const { return m_serverTag; }
    void setCallFun(std::function<void(std::int32_t)> fun) { m_callfun = std::move(fun); }
    void CommonSelectBar(std::int32_t index) { CommonList(index); }
    void changeList();
    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;
    void refreshBG();

    const std::string& skin() const { return m_skin; }
    ui::KvTextField* label() const { return m_label.get(); }

    ServerSelectBar() = default;

private:
    void init();

    ui::MemberTable m_members;
    std::shared_ptr<ui::KvTextField> m_label;
    std::shared_ptr<scene::DisplayObject> m_bg;
    std::int32_t m_serverTag = 0;
    std::function<void(std::int32_t)> m_callfun;
    std::string m_skin = "9s_3";
};

} // namespace kv::game
