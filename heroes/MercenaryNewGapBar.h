#pragma once

#include <memory>
#include <string_view>

#include "scene/display/Sprite.h"
#include "ui/MemberTable.h"

namespace kv::ui {
class KvTextField;
}
namespace kv::scene {
class Image;
}

namespace kv::heroes {

// The separator between the heroes the player has (or can summon now) and those not yet summoned: a caption
// between two gold lines, the left one mirrored. Flattened once made. Make it with create().
class MercenaryNewGapBar : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "MercenaryNewGapBarUIMC";

    static std::shared_ptr<MercenaryNewGapBar> create();
    MercenaryNewGapBar();

    ui::KvTextField* textNoCall() const { return m_textNoCall.get(); }

private:
    void build();

    ui::MemberTable m_members;
    std::shared_ptr<ui::KvTextField> m_textNoCall;
    std::shared_ptr<scene::Image> m_lineGapLeft;
    std::shared_ptr<scene::Image> m_lineGapRight;
};

} // namespace kv::heroes
