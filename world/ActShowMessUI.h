#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Juggler;
class Sprite;
class Tween;
} // namespace kv::scene

namespace kv::world {

// The gains of a passed stage: one line per kind that is not zero (experience, gold, campsite stamina, arena
// challenges), each an icon and a text, rising with an overshoot and closing itself after the rise.
class ActShowMessUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ActShowMessUI;
    static constexpr double RISE_TIME = 1.5;
    static constexpr double RISE_TO_Y = 150;
    // The kinds by index: each names the common frame of its icon and the text's key.
    static constexpr std::array<std::string_view, 4> typeList{"exp", "glod1", "sp", "arenaTimes"};

    explicit ActShowMessUI(scene::Juggler* ui);
    ~ActShowMessUI() override;

    void showData(const std::vector<std::int32_t>& dataArr);
    std::shared_ptr<scene::Sprite> showSprite(std::int32_t r, std::int32_t v);
    void onClose();

    scene::Sprite* dataSprite() const { return m_dataSprite.get(); }
    const std::shared_ptr<scene::Tween>& tween() const { return m_tween; }

private:
    scene::Juggler* m_ui;
    std::shared_ptr<scene::Sprite> m_dataSprite;
    std::shared_ptr<scene::Tween> m_tween;
};

} // namespace kv::world
