#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "scene/animation/IAnimatable.h"
#include "scene/display/Sprite.h"
#include "world/ActMapStageMark.h"

namespace kv::game {
class CampaignModel;
class GameRole;
} // namespace kv::game
namespace kv::scene {
class Event;
class Quad;
} // namespace kv::scene

namespace kv::world {

// The stage path of one level map: a piece per stage up to the one after the player's, two dots between
// consecutive pieces, a layer of walkers and one for the player's role, under a view that the pivot moves and
// the clip follows. The next stage is revealed with its dots rising one after the other (0.3 s each), then the
// piece rising from 200 below.
class ActMapPieceMap : public scene::Sprite {
public:
    static constexpr std::string_view PASS_DOOR_EFFECT = "C_Actmap_PassDoor";
    static constexpr double DOT_TIME = 0.3;
    static constexpr double VIEW_TIME = 1.0;

    // What the map asks of the screen it sits on.
    struct Screen {
        // The player's stage is in another level map than the one shown.
        std::function<void()> checkActMap;
        // Several stages were passed at once: the role is put on the player's stage.
        std::function<void()> putRoleOnPlayerStage;
        // A reveal ended: the walkers come.
        std::function<void()> revealed;
        // A story plays over the map: the map does not move under it.
        std::function<bool()> plotPlaying;
    };

    ActMapPieceMap(game::CampaignModel& model, PieceArt art, double sceneWidth, double sceneHeight, Screen screen);
    ~ActMapPieceMap() override;

    scene::Sprite* friendLayer() const { return m_friendLayer.get(); }
    scene::Sprite* roleLayer() const { return m_roleLayer.get(); }
    const std::string& currentLevelMapCode() const { return m_currentLevelMapCode; }
    std::int32_t currCreatedIndex() const { return m_currCreatedIndex; }
    bool isCreatePath() const { return m_isCreatePath; }
    void setIsCreatePath(bool value) { m_isCreatePath = value; }
    const std::vector<std::shared_ptr<ActMapPiece>>& pieces() const { return m_pieceList; }
    const std::vector<std::shared_ptr<scene::Image>>& pathDots() const { return m_pathList; }
    const std::shared_ptr<scene::DisplayObject>& passDoorEffect() const { return m_effPassDoor; }
    const scene::Rectangle& pieceViewRect() const { return m_pieceViewRect; }

    void showPieceMap(const std::string& levelMapCode, const std::string& atMapCode, bool showBG = true);
    void checkNextPath(const std::string& atMapCode);
    static std::string getPathTextureName(const std::string& pathType);
    void setPassedActMapIndex(std::int32_t index);
    ActMapPiece* getPieceByActMapCode(const std::string& code) const;
    ActMapPiece* getPieceByActMapIndex(std::int32_t index) const;
    void addRoleToMap(const std::shared_ptr<game::GameRole>& role, std::int32_t atPieceIndex = -1,
                      bool toFriendLayer = false);
    void removeRoleById(const std::string& roleId);
    game::GameRole* getRoleById(const std::string& roleId) const;
    void setViewCenter(std::int32_t vx, std::int32_t vy, bool smooth = false);
    void clearPieceMap();

    void setPivotX(double value) override;
    void setPivotY(double value) override;

    // The finger drags the view; let go, it glides on, each frame twice its speed, the speed losing a tenth.
    static constexpr double GLIDE_FRICTION = 0.9;
    void onDragBegin();
    void onDragMove(double dx, double dy);
    void onDragEnd();
    void glide();
    double speedX() const { return m_speedX; }
    double speedY() const { return m_speedY; }

private:
    // The view moved by (dx, dy), kept inside the view rectangle.
    void moveViewBy(double dx, double dy);
    void onTouch(scene::Event& event);
    std::shared_ptr<ActMapPiece> makePiece(const rapidjson::Value& record);
    // The two dots at the thirds between the last piece and `piece`.
    void addDots(const ActMapPiece& piece, const std::shared_ptr<scene::Texture>& texture, bool onFloor);
    std::shared_ptr<scene::Texture> pathTexture() const;
    void showPathEffect();
    // A reveal still running when the next one starts ends at once, so no piece of it is lost.
    void finishReveal();
    void onPathComplete();
    void stopTween(std::shared_ptr<scene::Tween>& tween);

    game::CampaignModel& m_model;
    PieceArt m_art;
    double m_sceneWidth, m_sceneHeight;
    Screen m_screen;

    std::string m_currentLevelMapCode;
    const rapidjson::Value* m_currentLevelMapConfig = nullptr;
    std::int32_t m_mapWidth = 0, m_mapHeight = 0;
    std::vector<std::shared_ptr<ActMapPiece>> m_pieceList;
    std::unordered_map<std::string, std::shared_ptr<ActMapPiece>> m_pieceMap;
    std::vector<std::shared_ptr<scene::Image>> m_pathList;
    std::vector<std::shared_ptr<scene::Image>> m_tweenPathList;
    std::int32_t m_currCreatedIndex = -1;
    std::shared_ptr<ActMapPiece> m_lastPiece;
    bool m_isCreatePath = false;
    std::shared_ptr<scene::Sprite> m_floor;
    std::shared_ptr<scene::Quad> m_bgBox;
    std::shared_ptr<scene::Sprite> m_friendLayer;
    std::shared_ptr<scene::Sprite> m_roleLayer;
    std::unordered_map<std::string, std::shared_ptr<game::GameRole>> m_roleMap;
    scene::Rectangle m_pieceViewRect;
    std::shared_ptr<scene::Tween> m_viewPortTween;
    std::shared_ptr<scene::Tween> m_pathTween;
    std::shared_ptr<scene::Image> m_risingDot;
    double m_risingDotY = 0;
    std::shared_ptr<scene::DisplayObject> m_effPassDoor;
    double m_speedX = 0, m_speedY = 0;
    std::shared_ptr<scene::IAnimatable> m_glider;
    bool m_gliding = false;
    scene::Subscription m_touch;
};

} // namespace kv::world
