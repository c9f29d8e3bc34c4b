#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Sprite.h"
#include "ui/MemberTable.h"

namespace kv::scene {
class Image;
class Juggler;
class TextField;
class Tween;
} // namespace kv::scene

namespace kv::world {

// One segment of the expedition tower: two floors, each with a start point, a target and a box on a stair,
// the two floor labels and the bouncing arrow at the next target. Points are indexed 0 to 5 along the path.
class ExpeditionBar : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "ExpeditionBarMC";
    static constexpr std::string_view EXPEDITION_BOX = "C_ExpeditionBox";
    static constexpr std::size_t POINTS = 6;

    explicit ExpeditionBar(scene::Juggler* juggler);
    ~ExpeditionBar() override;

    void setTextLv(const std::string& lv1, const std::string& lv2);
    // A figure goes to the target point of `index` unless one stands there; otherwise, with isBox, a closed box
    // plays at its box point.
    void addDisplayObjToPoint(std::int32_t index, const std::shared_ptr<scene::DisplayObject>& displayObj,
                              bool isBox = false);
    void clearTagertRole(std::int32_t index, bool isMer = false);
    void clearAllPoints();
    void setArrows(std::int32_t targetIndex, std::int32_t dir);
    void clearArrows();

    static bool getIsMonster(std::int32_t index) { return index == 1 || index == 4; }
    static bool getIsStair(std::int32_t index) { return index == 2 || index == 5; }
    static bool getIsChangeBar(std::int32_t index) { return index == 5; }
    static bool getIsFloorUp(std::int32_t index) { return index > 2; }
    scene::Sprite* getTargetPointByIndex(std::int32_t index) const;
    scene::Sprite* getBoxPointByIndex(std::int32_t index) const;

    scene::Sprite* point(std::int32_t index) const;
    std::int32_t pointCount() const { return static_cast<std::int32_t>(POINTS); }
    // The picture's height: the step by which segments stack and scroll.
    double pictureHeight() const;
    scene::TextField* label(std::int32_t which) const { return which == 1 ? m_lv1.get() : m_lv2.get(); }
    scene::Image* arrow() const { return m_arrowsImg.get(); }

private:
    scene::Juggler* m_juggler;
    ui::MemberTable m_members;
    std::array<std::shared_ptr<scene::Sprite>, POINTS> m_points;
    std::shared_ptr<scene::Image> m_bgImg;
    std::shared_ptr<scene::TextField> m_lv1, m_lv2;
    std::shared_ptr<scene::Image> m_arrowsImg;
    std::shared_ptr<scene::Tween> m_arrowsTween;
};

} // namespace kv::world
