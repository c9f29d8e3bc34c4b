#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/KvUIBase.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::kit {
class Scale9Image;
}
namespace kv::scene {
class Image;
class Sprite;
class TextField;
} // namespace kv::scene

namespace kv::ui {

// A list row of one ranked player (the arena's opponents, a ranking list): the place, a medal picture instead
// for the first three, a clipped portrait, name, level and score over a background whose skin the row picks.
class RankedPlayerRow : public KvListBarBase {
public:
    static constexpr double HEAD_SIZE = 80;
    static constexpr double HEAD_SCALE = 0.8;

protected:
    // Parses `layout` into the row with the shared members and whatever the row added to m_members first;
    // `other` makes the children the common components do not. The texts and portrait take no touches.
    void buildRow(std::string_view layout, const KvUIBase::OtherComponentFn& other);
    // The place as its number, or for 1 to 3 the medal `medalFrame` of `atlas`.
    void showPlace(std::int32_t place, std::string_view atlas, const std::string& medalFrame);
    void showSkin(std::string_view skin);
    void showNameAndLevel(const std::string& name, std::int64_t level);

    MemberTable m_members;
    std::shared_ptr<kit::Scale9Image> m_imageBG;
    std::shared_ptr<scene::Image> m_rankImage, m_playerHead;
    std::shared_ptr<scene::Sprite> m_pointHead;
    std::shared_ptr<scene::TextField> m_txtRank, m_txtName, m_txtLevel, m_txtScore;
};

} // namespace kv::ui
