#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/KvComplex.h"

namespace kv::scene {
class DisplayObjectContainer;
class Image;
class Texture;
} // namespace kv::scene

namespace kv::engine {

class KvMap;
class KvMapLayer;
class KvTextureManager;

// A composite character placed on a map: a root point on the map ground and a pivot displacement of the
// drawing away from it. Its index among the map objects of its layer follows the root y (lower on the map = in
// front) and is kept when the root moves; an optional ground shadow stays on the root point.
class KvMapObject : public KvComplex {
public:
    // A null manager means the shared one.
    explicit KvMapObject(std::string_view modelId, KvTextureManager* textureManager = nullptr);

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

    // Idempotent; leaves the layer (without disposing), the juggler and the map.
    void destroy() override;

protected:
    void setShadowTexture(std::shared_ptr<scene::Texture> texture) { m_shadowTexture = std::move(texture); }

private:
    void setXY();
    void dropShadow();

    KvMap* m_parentMap = nullptr;
    std::shared_ptr<scene::Texture> m_shadowTexture;
    std::shared_ptr<scene::Image> m_shadowImage;
    double m_rootPX = 0;
    double m_rootPY = 0;
    double m_pivotPX = 0;
    double m_pivotPY = 0;
};

} // namespace kv::engine
