#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "scene_events/Subscription.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class Image;
class Sprite;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
struct LayoutChild;
} // namespace kv::ui

namespace kv::world {

class HeroChallengeManager;
class HeroFloorBar;

// What a floor bar asks of the screen that lists it.
class HeroFloorBarOwner {
public:
    // The bar was tapped (a touch that ended on it without scrolling the list).
    virtual void onFloorTapped(HeroFloorBar& bar) = 0;

protected:
    ~HeroFloorBarOwner() = default;
};

// One floor of the tower: its number, up to two normal stars, the special star and how many players cleared
// it. Locked floors are grey and nameless; the selected floor shows its pressed face and the challenge button.
class HeroFloorBar : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "HeroFloorBarUIMC";
    static constexpr std::string_view HERO_FLOOR_BAR = "hero_Floor_Bar";
    static constexpr double STAR_WIDTH = 50;
    static constexpr double STAR_HEIGHT = 52;

    HeroFloorBar(HeroChallengeManager& model, HeroFloorBarOwner& owner, std::int32_t floor);

    std::int32_t floor() const { return m_floor; }
    bool isLocked() const { return m_isLocked; }
    bool isSelect() const { return m_isSelecte; }
    void setIsSelect(bool value);
    void setInitBar();
    void unLockFloor(bool initShow = false);
    void lightStars(std::int32_t n);
    void lightSpecialStar(bool value);
    void passedPlayer(double n);
    void onClick();

    // A tap selects through the owner; the row base's own selection is not used.
    void setIsSelected(bool value) override;
    void destroy() override;

    scene::Sprite* pointStar() const { return m_pointStar.get(); }
    scene::Sprite* pointSpecialStar() const { return m_pointSpecialStar.get(); }
    scene::TextField* txtFloor() const { return m_txtFloor.get(); }
    scene::TextField* txtPassedPlayer() const { return m_txtPassedPlayer.get(); }
    ui::KvButton* challengeButton() const { return m_challengeButton.get(); }
    scene::Image* downImage() const { return m_downImage.get(); }

private:
    std::shared_ptr<scene::DisplayObject> getOtherComponent(const ui::LayoutChild& child);
    void grey(bool on);
    void showFirstFloor();

    HeroChallengeManager& m_model;
    HeroFloorBarOwner& m_owner;
    std::int32_t m_floor = 0;
    bool m_isLocked = true;
    bool m_isSelecte = false;
    ui::MemberTable m_members;
    std::shared_ptr<scene::Sprite> m_bgContent = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Sprite> m_pointStar, m_pointSpecialStar;
    std::shared_ptr<scene::TextField> m_txtFloor, m_txtPassedPlayer;
    std::shared_ptr<scene::Image> m_normalImage, m_downImage;
    std::shared_ptr<ui::KvButton> m_challengeButton;
    scene::Subscription m_tap;
};

} // namespace kv::world
