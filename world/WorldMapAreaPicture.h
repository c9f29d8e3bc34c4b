#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Sprite.h"

namespace kv::engine {
class KvMapDisplay;
class KvTextureManager;
} // namespace kv::engine
namespace kv::scene {
class Image;
class Juggler;
class Tween;
} // namespace kv::scene

namespace kv::world {

// One scrolling background strip of the world map: two copies of an atlas frame side by side, so moving it by
// one picture's width looks the same.
class VoskWorldMapLayer : public scene::Sprite {
public:
    explicit VoskWorldMapLayer(std::string_view frameName);

    double speed() const { return m_speed; }
    void setSpeed(double value) { m_speed = value; }
    void setPivotX(double value) override;
    void setPivotY(double value) override;
    scene::Image* bgImage() const { return m_bgImage.get(); }

private:
    std::shared_ptr<scene::Image> m_bgImage;
    double m_speed = 0;
};

// The picture of one area on the world map, with its glow; an area code the table does not know shows "wm01".
class VoskWorldAreaMapPiece : public scene::Sprite {
public:
    static constexpr std::string_view FALLBACK = "wm01";
    static constexpr double SHAKE_TIME = 2.0;
    static constexpr double SHAKE_RISE = 20;

    // Texture and effect of each known area code.
    static const std::map<std::string, std::string, std::less<>>& worldResObj();
    static const std::map<std::string, std::string, std::less<>>& worldEffectObj();

    VoskWorldAreaMapPiece(std::string_view areaCode, engine::KvTextureManager* tManager, scene::Juggler* juggler);
    ~VoskWorldAreaMapPiece() override;

    const std::string& areaCode() const { return m_areaCode; }
    engine::KvMapDisplay* mapDisplay() const { return m_mapDisplay.get(); }
    scene::DisplayObject* effect() const { return m_effect.get(); }
    scene::Tween* tween() const { return m_tween.get(); }
    // Bobbing up and down without end (true) or stopped (false).
    void shak(bool on = true);
    void disposePiece();

private:
    std::string m_areaCode;
    scene::Juggler* m_juggler;
    std::shared_ptr<engine::KvMapDisplay> m_mapDisplay;
    std::shared_ptr<scene::DisplayObject> m_effect;
    std::shared_ptr<scene::Tween> m_tween;
};

} // namespace kv::world
