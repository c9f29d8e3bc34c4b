/*
 * Declares the portrait sprite, which is filled once by its constructor and can be given a new HP
 * fraction afterwards. It shares the hero record read-only and hands out raw pointers to parts it
 * keeps owning.
 */
#pragma once

#include <memory>

#include "scene/display/Sprite.h"
#include "ui/MemberTable.h"

namespace kv::net::messages {
class TargetPlayerMercInfo;
}
namespace kv::scene {
class Image;
class Quad;
} // namespace kv::scene
namespace kv::ui {
class StarBarUI;
}

namespace kv::world {

// One hero of an expedition target: icon, rank frames, stars and the HP it carries, dead ones darkened.
class MerHeaderBar : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "MerHeaderBarMC";

    // The record may be null: the layout is then shown unfilled and hpFill() and deadCover()
    // return null.
    MerHeaderBar(std::shared_ptr<const net::messages::TargetPlayerMercInfo> merInfo, double hpNum);

    void refreshMercenaryShow(double hpNum);

    scene::Sprite* pointHpUp() const { return m_pointHpUp.get(); }
    scene::Sprite* pointImgDie() const { return m_pointImgDie.get(); }
    // Null until a refresh has run with an HP of exactly zero.
    scene::Quad* deadCover() const { return m_deadCover.get(); }
    scene::Image* hpFill() const { return m_hpFill.get(); }

private:
    std::shared_ptr<const net::messages::TargetPlayerMercInfo> m_merInfo;
    // Ties layout child names to the sprite and image members below.
    ui::MemberTable m_members;
    // Holds the parsed children except the HP holder, flattened at the end of construction.
    std::shared_ptr<scene::Sprite> m_flateenSprite = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Sprite> m_pointStars, m_pointHeadIcon, m_pointHpUp, m_pointImgDie;
    std::shared_ptr<scene::Image> m_imgRankBG, m_imgRankFG, m_bloodDown, m_hpFill;
    std::shared_ptr<scene::Quad> m_deadCover;
    std::shared_ptr<ui::StarBarUI> m_starBar;
};

} // namespace kv::world
