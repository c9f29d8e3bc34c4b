#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "scene/display/Image.h"

namespace kv::scene {
class Event;
}

namespace kv::battle {

// One card of the bonus pop-up: four faces of the bonus atlas at texture scale 0.8, the pivot always at the
// centre of the face shown. A touch that ends over the card makes it dispatch "triggered".
class BattleBonusCard : public scene::Image {
public:
    static constexpr std::int32_t FACE = 0;
    static constexpr std::int32_t BACK = 1;
    static constexpr std::int32_t GOLD_BACK = 2;
    static constexpr std::int32_t SELECTED = 3;

    BattleBonusCard();
    static std::shared_ptr<BattleBonusCard> create();
    ~BattleBonusCard() override;

    // Shows face t; any other value changes nothing.
    void setCardTexture(std::int32_t t);
    std::int32_t cardTexture() const { return m_face; }
    // Touchable again, no filter, then face i.
    void reset(std::int32_t i);
    bool canTouch() const { return m_canTouch; }
    // False greys the card.
    void setCanTouch(bool value);

private:
    void onTouch(scene::Event& e);

    std::array<std::shared_ptr<scene::Texture>, 4> m_textures;
    std::int32_t m_face = FACE;
    bool m_canTouch = true;
};

} // namespace kv::battle
