#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/plot/PlotControlBase.h"
#include "battle/plot/PlotRun.h"
#include "scene/display/Sprite.h"

namespace kv::scene {
class DisplayObject;
class Event;
} // namespace kv::scene

namespace kv::battle {

// A full-screen sequence of texts and pictures in PlotFullScreenInfoUI; the point ends when it has faded out.
class PlotControlFullScreenInfo : public PlotControlBase, public IPlotFullScreenInfoEnd {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
    void stopPlotControl() override;
    void showInfoComplete(std::uint64_t owner) override { completeFor(owner); }
};

// An effect at a spot of a named window for `uiEffectNextTime` ms (ends at once when that is not positive);
// the effect goes with its point.
class PlotControlUIEffect : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
    void stopPlotControl() override;
    void dispose() override;

private:
    void dropEffect();
    std::shared_ptr<scene::DisplayObject> m_eff;
};

// The layer of a tap point's effects, above every window: a tap on one of its tappable effects ends the
// point that made it. It has no area of its own.
class PlotUserClickSprite : public scene::Sprite {
public:
    static constexpr std::string_view NAME = "plotUserClick";

    PlotUserClickSprite();
    // True when an effect was shown (tappable unless ignoreClick).
    bool addEffect(std::string_view effCode, std::int32_t atX, std::int32_t atY, bool ignoreClick = false,
                   std::int32_t loop = -1);
    void setOwner(std::uint64_t generation) { m_owner = generation; }
    std::int32_t tappableCount() const { return m_tappable; }

private:
    void onTouch(scene::Event& e);
    std::uint64_t m_owner = 0;
    std::int32_t m_tappable = 0;
};

// Effects that wait for the player's tap. A point none of whose effects can be tapped would hold its plot
// (and a battle waiting on it) for ever: it completes at once with a warning instead.
class PlotControlUserClick : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
    void stopPlotControl() override;
    void dispose() override;
    PlotUserClickSprite* clickSprite() const { return m_clickSprite.get(); }

private:
    void dropSprite();
    std::shared_ptr<PlotUserClickSprite> m_clickSprite;
};

} // namespace kv::battle
