/*
 * Brings up the engine's process-wide state over a recording GPU context, with one seat map, two
 * monsters and a fixed random source, and takes it down again with the object. The constructor
 * starts the engine, then the resources, then the configuration; the destructor releases the
 * object's own parts before it clears the shared state. Two such objects must not overlap, since
 * destroying one clears what the other still uses.
 */
#include "fuzz/entries/FuzzEngine.h"

#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/RunScope.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "battle/config/MonsterManager.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvSkillServices.h"
#include "engine/map/MapManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "game/GameContext.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"

namespace kv::fuzz {

namespace {

constexpr const char* kSeats = R"({"mapWidth":1152,"mapHeight":768,"battle":{
    "leftSeat":[{"x":200,"y":500,"row":0},{"x":300,"y":560,"row":0},{"x":200,"y":620,"row":0}],
    "rightSeat":[{"x":900,"y":500,"row":0},{"x":820,"y":560,"row":0},{"x":900,"y":620,"row":0}]}})";

constexpr const char* kMonsters = R"([
    {"monsterCode":"slime","modelId":"mon_slime","name":"Slime","level":1,"hp":120,"attack":14},
    {"monsterCode":"wolf","modelId":"mon_wolf","name":"Wolf","level":2,"hp":160,"attack":20}])";

} // namespace

FuzzEngine::FuzzEngine()
    : stage(loop, 1024, 768, 0, [](const std::string&, const std::string&) {
        // The stage gets a recording context in place of a real drawing surface; the answer owns
        // it.
        platform::NativeSurface::Answer answer;
        answer.context = std::make_unique<platform::RecordingGpuContext>(nullptr, 32, 32);
        return answer;
    })
{
    engine::KvEng::instance().start(&stage, "host", 1024, 768, {}, "", 0, 0);
    loop.advance(0);
    auto context = std::make_shared<base::ResourceLoaderContext>();
    context->setBrowserEnvironment("http://127.0.0.1:1/");
    context->setPlatform(loop, nullptr);
    base::ResourceManager::initializeInstance(R"({"baseURL":"","isReleaseVersion":false,"resources":[]})", context);
    // Must follow the line above, because the record is added to the instance created there.
    addFuzzText("mapConfig/m00.inf", kSeats);
    engine::JugglerManager::initJuggler();
    rapidjson::Document monsters;
    base::JSONUtil::parse(monsters, kMonsters);
    battle::MonsterManager::initConfig(&monsters);
    game::GameContext::userConfig().SetObject();
    // A constant source makes the same input take the same course each time.
    base::Environment::setRandomSource([] { return 0.5; });
}

// Copies the text into a record that already has its content, so the caller's buffer may go
// afterwards. Call it only while the resource manager's instance exists.
void addFuzzText(const std::string& id, std::string_view text)
{
    auto record = std::make_shared<base::ResourceRecord>();
    record->id = id;
    record->type = "txt";
    record->url = id;
    record->content = std::make_shared<base::Bytes>(text.begin(), text.end());
    base::ResourceManager::instance()->addResource(record);
}

FuzzEngine::~FuzzEngine()
{
    // The object's own parts go first, while the managers cleared below still exist.
    tables.reset();
    battle.reset();
    engine::MapManager::clearAll();
    engine::JugglerManager::clearAll();
    // The speed is shared by the process, so it is put back to normal for the next engine.
    engine::JugglerManager::setTimeMultiple(1);
    context.reset();
    base::RunScope::end();
    base::Environment::reset();
    engine::KvSkillServices::clearAll();
    engine::KvTextureManager::clearAll();
    engine::KvTexture::clearAll();
    base::ResourceManager::clearInstance();
    engine::KvEng::clearAll();
}

} // namespace kv::fuzz
