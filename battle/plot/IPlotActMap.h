#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/plot/PlotRun.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {
class DisplayObject;
}
namespace kv::game {
class GameRole;
}

namespace kv::battle {

// What the plot's campaign-map points need of the campaign screen, which implements it when it is built and
// installs it on the run's plot player. Without one those points complete at once with a log line.
class IPlotActMap {
public:
    virtual ~IPlotActMap() = default;
    virtual game::GameRole* getRoleById(std::string_view id) = 0;
    // Adds a role to the piece map (no path piece, not on the friends' layer).
    virtual void addRoleToMap(const std::shared_ptr<game::GameRole>& role) = 0;
    virtual void removeRoleById(std::string_view id) = 0;
    virtual void setViewCenter(std::int32_t x, std::int32_t y, bool smooth) = 0;
    // Where the player's walking role stands.
    virtual scene::Point playerRolePosition() = 0;
    // The screen's control layer, its guide layer and the layer of other players' roles; null when absent.
    virtual std::shared_ptr<scene::DisplayObject> uiSprite() = 0;
    virtual std::shared_ptr<scene::DisplayObject> noviceGuideSprite() = 0;
    virtual std::shared_ptr<scene::DisplayObject> friendLayer() = 0;
};

// The class-wide front end of the current plot player's campaign map; it holds nothing.
class PlotActMap {
public:
    PlotActMap() = delete;
    static void setActMap(IPlotActMap* map)
    {
        if (IPlotRun* run = PlotRun::current())
            run->setActMap(map);
    }
    static IPlotActMap* actMap()
    {
        const IPlotRun* run = PlotRun::current();
        return run ? run->actMap() : nullptr;
    }
};

} // namespace kv::battle
