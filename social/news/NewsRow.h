#pragma once

#include <memory>
#include <string_view>

#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::ui {
struct LayoutChild;
}

namespace kv::social {

// What the news rows share: the layout conversion (common buttons first, "Image" and "Point" anchors), the
// row background at the bottom, the sex badge and level picture, and a click sound for every answer.
class NewsRow : public ui::KvListBarBase {
public:
    static constexpr std::string_view BG_FRAME = "bg_receiveAdd";

protected:
    // `images`: whether anchors named "...Image" become empty images (not for the report row).
    void build(std::string_view layout, bool images);
    void addSexAndLevel(scene::Sprite* sexPoint, scene::Sprite* levelPoint, std::uint32_t sex);
    static void clickSound();
    static std::string text(std::string_view section, std::string_view key,
                            std::initializer_list<std::string> args = {});
    ui::MemberTable m_members;
};

} // namespace kv::social
