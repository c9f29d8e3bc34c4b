#pragma once

#include <cstdint>
#include <memory>

namespace kv::engine {

class KvMapObject;

// The skill timeline of one creature, as the map and creature code see it. The effects subsystem supplies the
// real one through KvSkillServices; the configuration it runs is opaque here.
class ISkillController {
public:
    using SkillConfig = std::shared_ptr<const void>;
    virtual ~ISkillController() = default;
    virtual void startSkill(const SkillConfig& skillConfig, KvMapObject* target, std::int32_t singTime,
                            std::int32_t caseTime) = 0;
    // `time` in seconds; nothing while idle.
    virtual void advanceTime(double time) = 0;
    // Drops the owner, the configuration and the targets; the controller is not used afterwards.
    virtual void dispose() = 0;
};

} // namespace kv::engine
