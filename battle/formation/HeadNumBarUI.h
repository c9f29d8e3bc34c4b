#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Sprite.h"
#include "ui/MemberTable.h"

namespace kv::scene {
class Image;
}
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

// A row of the formation screen's count strip: a hero's portrait and how many link skills it gains.
class HeadNumBarUI : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "HeadNumBarUIMC";

    static std::shared_ptr<HeadNumBarUI> create();
    HeadNumBarUI();

    void setInfo(const std::string& merId, std::int32_t num);
    const std::string& getMerId() const { return m_merId; }
    ui::KvTextField* txtNum() const { return m_txtNum.get(); }

private:
    void build();

    ui::MemberTable m_members;
    std::shared_ptr<scene::Sprite> m_fenten;
    std::shared_ptr<scene::Sprite> m_headIcon;
    std::shared_ptr<ui::KvTextField> m_txtNum;
    std::string m_merId;
};

} // namespace kv::battle
