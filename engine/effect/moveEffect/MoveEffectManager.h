#pragma once

#include <memory>
#include <string_view>

#include "base/JSONUtil.h"
#include "engine/effect/moveEffect/KvEffectMoverBase.h"

namespace kv::engine {

class KvEffect;
class KvMapObject;
class KvTextureManager;

// Builds projectiles from move configurations (a skill point's "moveEffect" entries, or other game code's):
// the flying effect by "effCode", a mover by "moveType" ("line", "parabola", "bezier"), random end and control
// offsets from the configured ranges (each given for the unmirrored facing), an optional arrival effect, and
// the projectile placed on the start object's map, looping until it arrives. Class functions only.
class MoveEffectManager {
public:
    static constexpr std::string_view LINE_MOVER = "line";
    static constexpr std::string_view PARABOLA_MOVER = "parabola";
    static constexpr std::string_view BEZIER_MOVER = "bezier";

    MoveEffectManager() = delete;

    // Null when nothing was made: no configuration, no start object or map, no effect for the code, or a move
    // type other than the three (the effect made is then disposed; nothing is left on the map).
    static std::shared_ptr<KvEffect> showMoveEffectByConfig(const base::JsonValue* config, KvMapObject* startObj,
                                                            const MoveTarget& targetObj,
                                                            KvTextureManager* effTextureManager = nullptr);
};

} // namespace kv::engine
