#pragma once

#include "base/JSONUtil.h"

namespace kv::engine {
class KvMapObject;
}

namespace kv::ui {

// What flies a move effect from one role to another (the life-steal flight); the run's window system holds
// the one in use, and without one the move-effect manager flies it.
class EffectMover {
public:
    virtual ~EffectMover() = default;
    // The current window system's (defined with it, so this layer does not include it); null without one.
    static EffectMover* ofRun();
    // Either role may be null: it has left the battle.
    virtual void move(const base::JsonValue& config, engine::KvMapObject* from, engine::KvMapObject* to) = 0;
};

} // namespace kv::ui
