#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/animation/IAnimatable.h"
#include "scene/display/Sprite.h"

namespace kv::scene {
class Image;
class Juggler;
class Texture;
struct Point;
} // namespace kv::scene

namespace kv::engine {

class KvMap;
class KvMapLayer;
class KvTextureManager;

// A character placed on a map: a root point on the map ground and a pivot displacement of the drawing away
// from it. Its index among the map objects of its layer follows the root y (lower on the map = in front) and
// is kept when the root moves; an optional ground shadow stays on the root point.
//
// FIXME: this stands on a Sprite with the composite character's four containers (model, name, lower and upper
// effects), direction and juggler; once the composite character lands it becomes that class's subclass and the
// stand-in members below go.
class KvMapObject : public scene::Sprite, public scene::IAnimatable {
public:
    static constexpr std::int32_t DIR_RIGHT = 3;

    explicit KvMapObject(std::string modelId, KvTextureManager* textureManager = nullptr);
    ~KvMapObject() override;

    // Stand-in of the composite character's surface.
    const std::string& modelId() const { return m_modelId; }
    KvTextureManager* textureManager() const { return m_textureManager; }
    const std::shared_ptr<scene::Sprite>& modelCon() const { return m_modelCon; }
    const std::shared_ptr<scene::Sprite>& nameText() const { return m_nameText; }
    const std::shared_ptr<scene::Sprite>& effectConDown() const { return m_effectConDown; }
    const std::shared_ptr<scene::Sprite>& effectConUp() const { return m_effectConUp; }
    bool isDestoryed() const { return m_isDestoryed; }
    std::int32_t currentDir() const { return m_dir; }
    bool isMirror() const { return m_isMirror; }
    virtual void setDir(std::int32_t dir);
    void faceToTargetPoint(const scene::Point& targetPoint);
    virtual void doAction(std::string_view act, std::int32_t actTime, std::int32_t loop = 1);
    virtual void setDefaultAction(std::string_view act, std::int32_t actTime);
    virtual std::int32_t getActionDefaultTime(std::string_view act) const;
    virtual void setPartVisibleByType(std::string_view pType, bool v, std::int32_t autoResetTimeMS = 0);
    void addToJuggler(scene::Juggler* juggler);
    scene::Juggler* atJuggler() const { return m_atJuggler; }

    bool showShadow() const;
    void setShowShadow(bool value);
    double rootPX() const { return m_rootPX; }
    void setRootPX(double value);
    double rootPY() const { return m_rootPY; }
    void setRootPY(double value);
    double pivotPX() const { return m_pivotPX; }
    void setPivotPX(double value);
    double pivotPY() const { return m_pivotPY; }
    void setPivotPY(double value);
    KvMap* parentMap() const { return m_parentMap; }
    const std::shared_ptr<scene::Image>& shadowImage() const { return m_shadowImage; }

    // The map layer calls it to insert the object at its depth.
    void addToLayer(KvMapLayer& layer);
    void onAddedToMap(KvMap* thisMap) { m_parentMap = thisMap; }
    // Index where the walk from the bottom meets the object itself or the first child it is not in front of.
    std::int32_t findIndexToInsert(const scene::DisplayObjectContainer& mapLayer) const;
    // Re-sorts after a move of the root y; the rest of the layer is assumed sorted.
    void switchToRightDepth();

    void advanceTime(double time) override;
    // Idempotent; leaves the layer (without disposing), the juggler and the map.
    virtual void destroy();
    void dispose() override;

protected:
    void setShadowTexture(std::shared_ptr<scene::Texture> texture) { m_shadowTexture = std::move(texture); }

private:
    void setXY();
    void dropShadow();

    std::string m_modelId;
    KvTextureManager* m_textureManager;
    bool m_isDestoryed = false;
    std::int32_t m_dir = DIR_RIGHT;
    bool m_isMirror = false;
    std::shared_ptr<scene::Sprite> m_modelCon;
    std::shared_ptr<scene::Sprite> m_nameText;
    std::shared_ptr<scene::Sprite> m_effectConDown;
    std::shared_ptr<scene::Sprite> m_effectConUp;
    scene::Juggler* m_atJuggler = nullptr;

    KvMap* m_parentMap = nullptr;
    std::shared_ptr<scene::Texture> m_shadowTexture;
    std::shared_ptr<scene::Image> m_shadowImage;
    double m_rootPX = 0;
    double m_rootPY = 0;
    double m_pivotPX = 0;
    double m_pivotPY = 0;
};

} // namespace kv::engine
