#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/map/KvMap.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::scene {
class Quad;
class TouchEvent;
} // namespace kv::scene

namespace kv::game {
class GameRole;
}

namespace kv::hud {

class MainMapDisplayObject;

// The town hub: the engine map of code "x00" whose entries with a feature code are buildings and the rest
// decorations. It scrolls by dragging, glides on after a release (one step per frame of the battle juggler)
// and carries the novice guide's layer above everything.
class MainMap : public engine::KvMap {
public:
    static constexpr double GLIDE_FACTOR = 2;
    static constexpr double GLIDE_DECAY = 0.1;

    // Builds the map and its buildings (the configuration must be loaded) and joins the battle juggler.
    // `sceneSize` stands in for the engine's design size (tests).
    static std::shared_ptr<MainMap> create(std::string mCode,
                                           std::optional<std::pair<double, double>> sceneSize = std::nullopt);

    explicit MainMap(std::string mCode);
    ~MainMap() override;

    std::shared_ptr<scene::DisplayObject> parseMapDisplay(const base::JsonValue& configObj) override;
    void advanceTime(double time) override;

    void onClickMap(scene::TouchEvent& event);
    // What a touch of the map does: a press stops any glide, a move scrolls by the finger's step (the scene
    // pixels it moved, previous minus current), a release glides on with the last step.
    void pressMap();
    void dragMap(double stepX, double stepY);
    void releaseMap();
    // One glide step (once per frame).
    void onAdvanceTime();
    void setShowAppoint(std::string_view targetName, double mainX);
    // A building's position in the guide layer's coordinates; resultPoint unchanged when there is none.
    std::optional<scene::Point> getElementPoint(std::string_view targetName,
                                                std::optional<scene::Point> resultPoint1 = {});
    scene::Sprite* noviceGuideSprite() const { return m_noviceGuideSprite.get(); }
    MainMapDisplayObject* getFuncationObject(std::string_view str) const;
    const std::map<std::string, std::shared_ptr<MainMapDisplayObject>, std::less<>>& getAllFuncationObject() const
    {
        return m_funcationObject;
    }
    void recoveryToInit();
    // Stands a role on the town's seat `seatIndex` (the configuration's "battle"."leftSeat"; past the last,
    // the last), facing right, and adds it to the map. Without seats it stands at 30 % of the width and 70 %
    // of the height.
    void addRoleToSeat(game::GameRole& role, std::int32_t seatIndex);
    // The heroes standing on the town (the main UI manager's figures of the default formation).
    std::vector<std::shared_ptr<game::GameRole>>& mainMercenaryList() { return m_mainMercenaryList; }

    double tempPivotX() const { return m_tempPivotX; }
    double tempPivotY() const { return m_tempPivotY; }
    double slideXSpeed() const { return m_slideXSpeed; }
    bool isSlide() const { return m_isSlide; }
    // The scene the view is shown on (the engine's design size unless a test sets one).
    void setSceneSize(double width, double height);

protected:
    double sceneWidth() const override;
    double sceneHeight() const override;

private:
    void scrollStep(double factor);
    void afterInit();

    bool m_isSlide = false;
    std::shared_ptr<scene::Quad> m_mapQuad;
    scene::Rectangle m_mapViewRect;
    std::shared_ptr<scene::Rectangle> m_currViewRect;
    std::map<std::string, std::shared_ptr<MainMapDisplayObject>, std::less<>> m_funcationObject;
    std::vector<std::shared_ptr<game::GameRole>> m_mainMercenaryList;
    std::shared_ptr<scene::Sprite> m_noviceGuideSprite;
    double m_slideXSpeed = 0;
    double m_slideYSpeed = 0;
    double m_tempPivotX = 0;
    double m_tempPivotY = 0;
    std::optional<double> m_sceneWidth;
    std::optional<double> m_sceneHeight;
    scene::Subscription m_touch;
};

} // namespace kv::hud
