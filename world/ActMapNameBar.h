#pragma once

#include <memory>
#include <string>

#include "scene/display/Sprite.h"

namespace kv::game {
class CampaignModel;
}
namespace kv::scene {
class Image;
class Juggler;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::world {

// The banner that names a level map when it is shown: the area's name slides up and the level map's down into
// their boxes in 1 s, then the whole banner fades out in 3 s and leaves its parent.
class ActMapNameBar : public scene::Sprite {
public:
    static constexpr double SLIDE_TIME = 1.0;
    static constexpr double FADE_TIME = 3.0;

    ActMapNameBar(game::CampaignModel& model, std::shared_ptr<scene::Image> border, scene::Juggler* juggler);
    ~ActMapNameBar() override;

    // Shows the banner on `screen` at (x, y); nothing for an unknown level map or one without an area.
    void setAndShowMapName(const std::string& levelMapCode, scene::DisplayObjectContainer& screen, double x, double y);
    ui::KvTextField* areaText() const { return m_txtAreaMapName.get(); }
    ui::KvTextField* levelMapText() const { return m_txtLevelMapName.get(); }

private:
    void onTweenComplete();
    void stop();

    game::CampaignModel& m_model;
    scene::Juggler* m_juggler;
    std::shared_ptr<scene::Image> m_imgBorder;
    std::shared_ptr<ui::KvTextField> m_txtAreaMapName, m_txtLevelMapName;
    std::shared_ptr<scene::Sprite> m_conAreaMapName, m_conLevelMapName;
    std::shared_ptr<scene::Tween> m_areaMapTween, m_levelMapTween;
};

} // namespace kv::world
