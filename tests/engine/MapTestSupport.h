/*
 * Stands up an engine for map tests with no network and records what the map asks of skills and
 * effects. The fixture starts the engine on a headless stage, installs the recording services and
 * puts map configurations into the resource manager as already loaded text. The services hand out
 * controllers and effects that write to the fixture's one record, which a test reads after driving
 * the map. They hold that record by reference, so it must outlive them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/core/IKvEffect.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/ISkillController.h"
#include "engine/map/KvSkillServices.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Sprite.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine::test {

// What the skill timeline and the effect factory were asked to do.
struct SkillRecord {
    // Starts and disposals land here in order of arrival; times go to `advances`, so the order
    // between a start and an advance is not kept.
    std::vector<std::string> calls;
    std::vector<double> advances;
    struct Effect {
        std::string code;
        std::int32_t dir;
        std::int32_t loop;
        std::int32_t effectTime;
        // Not owned: compare the address, but do not rely on the juggler still existing.
        scene::Juggler* juggler;
        bool autoDispose;
    };
    std::vector<Effect> effects;
};

class RecordingSkillController : public ISkillController {
public:
    explicit RecordingSkillController(SkillRecord& record)
        : m_record(record)
    {
    }
    void startSkill(const SkillConfig& skillConfig, KvMapObject* target, std::int32_t singTime,
                    std::int32_t caseTime) override
    {
        // The configuration arrives as an untyped pointer and the cast is unchecked, so it must be
        // the string getSkillConfig made, and not null. A line reads "start slash target=yes
        // sing=0 cast=300".
        m_record.calls.push_back("start " + *static_cast<const std::string*>(skillConfig.get()) +
                                 " target=" + (target ? "yes" : "no") + " sing=" + std::to_string(singTime) +
                                 " cast=" + std::to_string(caseTime));
    }
    void advanceTime(double time) override { m_record.advances.push_back(time); }
    void dispose() override { m_record.calls.push_back("dispose"); }

private:
    SkillRecord& m_record;
};

// Records how the map starts an effect it asked for.
class RecordingEffect : public IKvEffect {
public:
    RecordingEffect(SkillRecord& record, std::string code, std::int32_t dir)
        : m_record(record)
        , m_code(std::move(code))
        , m_dir(dir)
    {
    }
    std::shared_ptr<scene::DisplayObject> effectDisplay() override { return m_display; }
    void playEffect(std::int32_t loop, std::int32_t effectTime, scene::Juggler* atJuggler,
                    bool completeAutoDispse) override
    {
        // The values fill Effect by position. Three neighbours are of one integer type, so
        // reordering the fields would still compile and silently mix them up.
        m_record.effects.push_back({m_code, m_dir, loop, effectTime, atJuggler, completeAutoDispse});
    }
    void dispose() override { m_display->removeFromParent(true); }

private:
    SkillRecord& m_record;
    std::string m_code;
    std::int32_t m_dir;
    std::shared_ptr<scene::Sprite> m_display = std::make_shared<scene::Sprite>();
};

// A 1024 × 768 design scene on a recording GPU, a resource manager holding the given map configurations,
// the recording skill services and a random source that repeats `randoms`.
// Skill controllers and effects that write what is asked of them to one log; only "slash" is a skill and
// "none" no effect.
class RecordingServices final : public ISkillServices, public IEffectFactory {
public:
    explicit RecordingServices(SkillRecord& log)
        : m_log(log)
    {
    }
    std::unique_ptr<ISkillController> createController(KvCreature&) override
    {
        return std::make_unique<RecordingSkillController>(m_log);
    }
    ISkillController::SkillConfig getSkillConfig(std::string_view code) override
    {
        if (code != "slash")
            return nullptr;
        // The configuration is just the code itself, which startSkill later writes to the log.
        return std::make_shared<const std::string>(code);
    }
    std::shared_ptr<IKvEffect> getEffectByCode(std::string_view code, std::int32_t dir, KvTextureManager*) override
    {
        if (code == "none")
            return nullptr;
        return std::make_shared<RecordingEffect>(m_log, std::string(code), dir);
    }

private:
    SkillRecord& m_log;
};

class MapFixture {
public:
    MapFixture()
    {
        KvEng::instance().start(&stage.stage, "host", 1024, 768, {}, "", 0, 0);
        stage.loop.advance(0);
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setBrowserEnvironment("http://127.0.0.1:1/");
        // The HTTP client is null because configurations are added with their content and need no
        // fetching.
        context->setPlatform(stage.loop, nullptr);
        base::ResourceManager::initializeInstance(R"({"baseURL":"","isReleaseVersion":false,"resources":[]})", context);
        KvEng::instance().setSkillServices(std::make_unique<RecordingServices>(skills));
        // Each setter takes ownership, so there are two service objects, but both write to
        // `skills`.
        KvEng::instance().setEffectFactory(std::make_unique<RecordingServices>(skills));
        base::Environment::setRandomSource([this] {
            // With randoms {0.2, 0.7} the draws are 0.2, 0.7, 0.2. An empty list gives 0.0 and
            // avoids a modulo by zero, but still advances the index; set nextRandom to 0 to begin
            // at the first value.
            const double value = randoms.empty() ? 0.0 : randoms[nextRandom % randoms.size()];
            ++nextRandom;
            return value;
        });
    }
    ~MapFixture()
    {
        // This runs before the members go, while the random source's captured fixture and the loop
        // given to the resource context still exist.
        base::Environment::reset();
        base::ResourceManager::clearInstance();
        KvEng::clearAll();
    }

    // Registers "mapConfig/<code>.inf" as a loaded text.
    void addMapConfig(const std::string& code, const std::string& json)
    {
        base::ResourceManager& rm = *base::ResourceManager::instance();
        const std::string id = "mapConfig/" + code + ".inf";
        auto content = std::make_shared<base::Bytes>(json.begin(), json.end());
        // A second call for the same code swaps the content in the existing record. It does not
        // touch a configuration already parsed from the old text.
        if (auto existing = rm.getResource(id)) {
            existing->content = content;
            return;
        }
        auto record = std::make_shared<base::ResourceRecord>();
        record->id = id;
        record->type = "txt";
        record->url = id;
        record->content = content;
        rm.addResource(record);
    }

    // Declared first and so destroyed last, after the run and the stage.
    SkillRecord skills;
    std::vector<double> randoms;
    std::size_t nextRandom = 0;
    kv::test::HeadlessStageFixture stage{1024, 768};
    kv::test::EngineRun m_run;
};

} // namespace kv::engine::test
