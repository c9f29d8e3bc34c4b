#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "scene/display/Sprite.h"

namespace kv::scene {
class Image;
class Juggler;
class Texture;
class Tween;
} // namespace kv::scene

namespace kv::world {

// Where the stage path takes its pictures and effects: the campaign screen's atlas and the UI effects in the
// program, recorded frames in tests.
struct PieceArt {
    // The frame of the campaign atlas at scale 0.8, or null when the atlas has none of that name.
    std::function<std::shared_ptr<scene::Texture>(std::string_view frame)> frame;
    // A looping (-1) or one-shot effect at (0, 0) inside `at`; null when the code has none.
    std::function<std::shared_ptr<scene::DisplayObject>(std::string_view code, std::int32_t loop,
                                                        scene::DisplayObjectContainer* at)>
        effect;
    // A transparent 1 x 1 texture.
    std::function<std::shared_ptr<scene::Texture>()> empty;
    scene::Juggler* juggler = nullptr;
};

// One stage on the path: its ground tile at the bottom, a transparent marker, the elite badge and the looping
// effects of its type (the first code while not passed, the second once passed; none with the bonus at once).
class ActMapPiece : public scene::Sprite {
public:
    static constexpr std::int32_t LAWN_GROUND = 1, LAWN_GROUND2 = 11, TILE_GROUND = 2, TILE_GROUND2 = 21;
    static constexpr std::int32_t SLATE_GROUND = 3, SLATE_GROUND2 = 31, PILLAR_GROUND = 4, PILLAR_GROUND2 = 41;
    static constexpr std::int32_t PLAZA_GROUND = 5, PLAZA_GROUND2 = 51, PLANK_GROUND = 6, PLANK_GROUND2 = 61;
    static constexpr std::int32_t SAND_GROUND = 7, SAND_GROUND2 = 71, LAVA_GROUND = 8, LAVA_GROUND2 = 81;
    static constexpr double RISE = 200;
    static constexpr double RISE_TIME = 0.3;

    ActMapPiece(const rapidjson::Value* config, std::int32_t groundType, bool isBonusAtOnce, PieceArt art);
    ~ActMapPiece() override;

    double targetX() const { return m_targetX; }
    double targetY() const { return m_targetY; }
    std::string actMapCode() const;
    std::int32_t pieceType() const { return m_pieceType; }
    void setPieceType(std::int32_t type);
    bool isPassed() const { return m_isPassed; }
    void setIsPassed(bool passed);
    std::int32_t groundType() const { return m_groundType; }
    void setGroundType(std::int32_t type);
    // The frame the ground tile shows ("ground1" when the atlas has none for the type).
    const std::string& groundFrame() const { return m_groundFrame; }
    const std::shared_ptr<scene::DisplayObject>& effect() const { return m_effect; }
    const std::shared_ptr<scene::DisplayObject>& eliteEffect() const { return m_eliteEffect; }
    const std::shared_ptr<scene::Image>& subTypeImage() const { return m_subTypeImage; }
    const std::string& effectCode() const { return m_effectCode; }

    // Rises from RISE below into its place; `outComplete` runs at the end.
    void showOutEffect();
    // Ends a running rise at the rest position, without its completion.
    void settle();
    std::function<void()> outComplete;
    void dispose() override;

private:
    void refreshGroundShow();
    void refreshPieceShow(bool isShowEffect = false);
    void refreshPieceSubTypeShow();
    void refreshEffect();
    void stopTweens();

    const rapidjson::Value* m_actMapConfig = nullptr;
    PieceArt m_art;
    std::int32_t m_pieceType = -1;
    std::int32_t m_groundType = -1;
    bool m_isPassed = false;
    bool m_isBonusAtOnce = false;
    double m_targetX = 0, m_targetY = 0;
    std::string m_groundFrame;
    std::string m_effectCode;
    std::shared_ptr<scene::Image> m_groundImage;
    std::shared_ptr<scene::Image> m_piece;
    std::shared_ptr<scene::Image> m_subTypeImage;
    std::shared_ptr<scene::DisplayObject> m_effect;
    std::shared_ptr<scene::DisplayObject> m_eliteEffect;
    std::shared_ptr<scene::Tween> m_upTween;
};

} // namespace kv::world
