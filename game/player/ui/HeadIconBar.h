#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/list/KvListBar.h"

namespace kv::scene {
class Sprite;
class Tween;
} // namespace kv::scene

namespace kv::game {

// One cell of the head picker's grids: the portrait of one head index, enlarged while it is the pick.
class HeadIconBar : public ui::KvListBar {
public:
    static constexpr std::string_view LAYOUT = "headBarUIMC";
    static constexpr double TWEEN_TIME = 0.3;
    static constexpr double MAX_SCALE = 1.1;

    explicit HeadIconBar(std::int32_t index);

    // Enlarges (true) or restores (false) the cell over TWEEN_TIME on the UI juggler.
    void showMaxTween(bool max = false);
    bool isSelect() const { return m_isSelect; }
    std::int32_t headIndex() const { return m_index; }
    scene::Sprite* pointHead() const { return m_pointHead.get(); }
    // The portrait shown in the cell (the first child of pointHead), null when none.
    scene::DisplayObject* portrait() const;
    void destroy() override;

private:
    std::shared_ptr<scene::Sprite> m_pointHead;
    std::int32_t m_index = -1;
    // Weak: a running tween holds the cell, and the juggler holds the tween only while it runs.
    std::weak_ptr<scene::Tween> m_tween;
    bool m_isSelect = false;
};

} // namespace kv::game
