#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "scene_events/Event.h"

namespace kv::engine {

class KvCreature;

// What a skill controller reports, dispatched on the controller itself (never bubbling):
//   "SkillControl"        once for every key of every fired point, after the key was handled;
//   "OtherSkillControl"   for a key the controller does not handle, after the owner's onSkillControl hook;
//   "SkillControl_Number" once per creature of a "numberEffect" key's list, before that key's "SkillControl";
//   "SkillComplete"       when the cast phase has run out (the target list is still there).
class SkillControlEvent : public scene::Event {
public:
    static constexpr std::string_view SKILL_CONTROL_OTHER = "OtherSkillControl";
    static constexpr std::string_view SKILL_CONTROL = "SkillControl";
    static constexpr std::string_view NUMBER_EFFECT = "SkillControl_Number";
    static constexpr std::string_view COMPLETE = "SkillComplete";

    explicit SkillControlEvent(std::string_view type)
        : scene::Event(type, false)
    {
    }

    // The point's key and its value as configured (null on "SkillComplete"). The value lives as long as the
    // skill's registered configuration.
    std::string controlName;
    const base::JsonValue* controlPar = nullptr;
    // On a number event, the creature it is about; on "SkillControl" of "numberEffect", the list's first.
    std::shared_ptr<KvCreature> numberTarget;
    std::int32_t damageNumber = 0;
    std::int32_t healthNumber = 0;
    std::int32_t heapDamageNumber = 0;
    std::int32_t heapHealthNumber = 0;
    bool isCSDamage = false;
};

} // namespace kv::engine
