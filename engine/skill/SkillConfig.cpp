/*
 * Fills the engine's skill table from a JSON array and answers lookups and preload lists from it.
 * init() turns each element into a SkillRecord; the list functions then look a record up by code
 * and walk its sing points and cast points, gathering resource names from the raw JSON objects the
 * points refer to. The service object at the end connects creatures to the same table and gives
 * each one a SkillController.
 */
#include "engine/skill/SkillConfig.h"

#include <algorithm>

#include "base/Debugger.h"
#include "base/LooseJson.h"
#include "engine/basic/KvEng.h"
#include "engine/map/KvSkillServices.h"
#include "engine/skill/SkillController.h"

namespace kv::engine {

namespace {

// Drops empty names and those already listed, so the names a, b, a leave a, b. The search is
// linear, and the order of first appearance is kept.
void addOnce(std::vector<std::string>& list, const base::JsonValue& entry, std::string_view key)
{
    const std::string value = base::loose::textAt(entry, key);
    if (!value.empty() && std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// Walks the entries of one list-valued key over both phases.
template <class Visit>
void forEachEntry(const SkillRecord& record, std::string_view key, Visit visit)
{
    // Sing is walked before cast, and this fixes the order of the resulting list.
    for (const std::vector<SkillPoint>* phase : {&record.sing, &record.cast}) {
        for (const SkillPoint& point : *phase) {
            if (!point.object)
                continue;
            const base::JsonValue* list = base::loose::member(*point.object, key);
            if (!list || !list->IsArray())
                continue;
            for (const base::JsonValue& entry : list->GetArray()) {
                if (entry.IsObject())
                    visit(entry);
            }
        }
    }
}

} // namespace

void SkillConfig::init(const base::JsonValue& config)
{
    if (!config.IsArray()) {
        base::Debugger::log("SkillConfig: the skill table is no array; nothing registered");
        return;
    }
    std::size_t index = 0;
    for (const base::JsonValue& element : config.GetArray()) {
        std::shared_ptr<SkillRecord> record = SkillRecord::parse(element);
        if (!record) {
            base::Debugger::log("SkillConfig: skill entry " + std::to_string(index) +
                                " is no object with a skillCode; skipped");
        } else {
            if (record->blockedPoint)
                base::Debugger::log("SkillConfig: skill " + record->skillCode +
                                    " has a point without a numeric timeP; it and the points after it never fire");
            // std::move is only a cast here: the key is read from the record before the assignment
            // empties it.
            KvEng::instance().skillTable()[record->skillCode] = std::move(record);
        }
        ++index;
    }
}

std::shared_ptr<const SkillRecord> SkillConfig::getSkillConfig(std::string_view code)
{
    KvEng* engine = KvEng::current();
    // Looks at the current engine without making one, so a lookup has no side effect.
    if (!engine)
        return nullptr;
    const auto found = engine->skillTable().find(code);
    return found == engine->skillTable().end() ? nullptr : found->second;
}

std::optional<std::vector<std::string>> SkillConfig::getSkillEffectList(std::string_view code)
{
    const std::shared_ptr<const SkillRecord> record = getSkillConfig(code);
    if (!record)
        return std::nullopt;
    std::vector<std::string> list;
    // One walk over the points keeps the order of first appearance across both keys.
    for (const std::vector<SkillPoint>* phase : {&record->sing, &record->cast}) {
        for (const SkillPoint& point : *phase) {
            if (!point.object)
                continue;
            // Within one point all "effect" entries come before the "moveEffect" entries, whatever
            // their order in the JSON.
            for (const char* key : {"effect", "moveEffect"}) {
                const base::JsonValue* entries = base::loose::member(*point.object, key);
                if (!entries || !entries->IsArray())
                    continue;
                for (const base::JsonValue& entry : entries->GetArray()) {
                    if (!entry.IsObject())
                        continue;
                    addOnce(list, entry, "effCode");
                    if (std::string_view(key) == "moveEffect")
                        addOnce(list, entry, "endEffCode");
                }
            }
        }
    }
    // A known skill without effects gives an empty list, which differs from the nullopt of an
    // unknown code.
    return list;
}

std::optional<std::vector<std::string>> SkillConfig::getSkillSoundResList(std::string_view code)
{
    const std::shared_ptr<const SkillRecord> record = getSkillConfig(code);
    if (!record)
        return std::nullopt;
    std::vector<std::string> list;
    forEachEntry(*record, "playSound", [&list](const base::JsonValue& entry) { addOnce(list, entry, "soundRes"); });
    return list;
}

namespace {

// Adapter between the engine's service interface and the static registry. It has no state, so
// replacing it loses nothing.
class ConfiguredSkills final : public ISkillServices {
public:
    std::unique_ptr<ISkillController> createController(KvCreature& owner) override
    {
        return std::make_unique<SkillController>(owner);
    }
    ISkillController::SkillConfig getSkillConfig(std::string_view code) override
    {
        return SkillConfig::getSkillConfig(code);
    }
};

} // namespace

void SkillConfig::installSkillServices() { KvEng::instance().setSkillServices(std::make_unique<ConfiguredSkills>()); }

void SkillConfig::clearAll()
{
    // Only the table's references go: a controller in the middle of a skill shares ownership of
    // its record and can finish with it.
    if (KvEng* engine = KvEng::current())
        engine->skillTable().clear();
}

} // namespace kv::engine
