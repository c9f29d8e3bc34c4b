#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/plot/PlotControlBase.h"
#include "scene_events/geom/Point.h"

namespace kv::game {
class GameRole;
}
namespace kv::scene {
class Tween;
}

namespace kv::battle {

// The plot points that act on roles and maps. A missing object, a missing role or the wrong map makes a point
// complete at once; a point that completes while its animation runs on overlaps the points after it.

// A role of the battle map when there is one, else of the campaign map; null when none is found.
game::GameRole* plotRoleById(std::string_view id);

// A skill point has nothing to play: it completes at once with a warning, so a battle never waits on it.
class PlotControlSkill : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
};

class PlotControlRoleEffect : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
};

class PlotControlRoleAction : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
};

class PlotControlAddRemoveBattleRole : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
};

class PlotControlAddRemoveActmapRole : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
    static void onRemoveRole(const std::string& removeRoleId);

private:
    std::shared_ptr<scene::Tween> m_fadeInTween;
    std::shared_ptr<scene::Tween> m_fadeOutTween;
};

class PlotControlActmapRoleMove : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
    // Leaves the role at the walk's end.
    void stopPlotControl() override;
    void dispose() override;
    const scene::Point& targetPoint() const { return m_targetPoint; }

private:
    void onMoving();
    void onMoveDone();
    void dropTween();

    scene::Point m_targetPoint;
    std::weak_ptr<game::GameRole> m_role;
    std::shared_ptr<scene::Tween> m_moveTween;
};

class PlotControlRebirthRole : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
};

class PlotControlRoleDir : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
};

class PlotControlActmapVisible : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;

private:
    std::shared_ptr<scene::Tween> m_fadeTween;
    std::shared_ptr<scene::Tween> m_friendFadeTween;
};

class PlotControlEscape : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
};

} // namespace kv::battle
