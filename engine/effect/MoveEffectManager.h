#pragma once

#include <memory>
#include <string_view>

#include "base/JSONUtil.h"

namespace kv::engine {

class KvEffect;
class KvMapObject;
class KvTextureManager;

// Effects that fly from one map object to another: the effect of the configuration's "effCode" leaves the
// start object's position and reaches the target's (where it stands at each step) after "moveTime"
// milliseconds of effect-juggler time, then "endEffCode" plays once there and the flying effect is disposed.
// The "bezier" mover bends the path through a control point offset from the start by random amounts in
// ["bezierXRangeL", "bezierXRangeG"] (mirrored by the start object's facing) and ["bezierYRangeL",
// "bezierYRangeG"]; any other mover flies straight. "showAt" "down" puts it in the map's lower effect layer.
class MoveEffectManager {
public:
    static constexpr std::string_view BEZIER_MOVER = "bezier";

    MoveEffectManager() = delete;

    // Null, showing nothing, when the start object stands on no map or the effect code is unknown.
    static std::shared_ptr<KvEffect> showMoveEffectByConfig(const base::JsonValue* config, KvMapObject* startObj,
                                                            KvMapObject* targetObj,
                                                            KvTextureManager* effTextureManager = nullptr);
};

} // namespace kv::engine
