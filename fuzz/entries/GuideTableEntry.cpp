// Arbitrary text as the novice-guide table (and, in an object, the town's map table it stands on), shown over a
// window and the town by the guide checks with the client's own
// macro interpreter (no stand-in runner): pictures, effects, sounds, texts, masks and client macros as a server's table
// may write them. A guide whose macro closes or opens the window it stands on checks the guides again from
// inside its own show; every check ends and the window can go and come.
#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEngine.h"
#include "fuzz/entries/FuzzEntries.h"
#include "game/RunContext.h"
#include "game/macro/ClientActionMacro.h"
#include "game/macro/MacroRunner.h"
#include "hud/guide/NoviceGuideManager.h"
#include "hud/town/MainMap.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"

namespace {

constexpr const char* kTown = R"({"mapName":"town","mapWidth":2000,"mapHeight":768,"bgLayer3":{"scroll":false,
    "layerWidth":2000,"layerHeight":768,"layerContent":[{"effCode":"F_mainFun_Gem","x":300,"y":500}]}})";

class GuidedWindow : public kv::ui::KvUIBase {
public:
    GuidedWindow() { addChild(std::make_shared<kv::scene::Quad>(40, 40)); }
};

} // namespace

void kv::fuzz::fuzzGuideTable(std::span<const std::uint8_t> data)
{
    platform::setLogLevel(platform::LogLevel::Off);
    rapidjson::Document input;
    if (!base::JSONUtil::parse(input, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()))
             .empty())
        return;
    // An array is the guide table over the demo town; an object holds the town's map table ("town") and the
    // guide table ("guides").
    const rapidjson::Value* table = &input;
    std::string townTable = kTown;
    if (input.IsObject()) {
        table = base::JSONUtil::getValue(&input, {"guides"});
        if (const rapidjson::Value* town = base::JSONUtil::getValue(&input, {"town"})) {
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            town->Accept(writer);
            townTable.assign(buffer.GetString(), buffer.GetSize());
        }
    }

    // The town stands on the engine's stage as in the client; the resources a guide names are asked for and
    // nothing serves them.
    FuzzEngine eng;
    addFuzzText("mapConfig/x00.inf", townTable);
    auto town = hud::MainMap::create("x00", std::make_pair(1024.0, 768.0));
    engine::KvEng::instance().sceneGraph()->stage()->addChild(town);
    struct TownGuide : hud::NoviceGuideEnvironment {
        hud::MainMap* town = nullptr;
        hud::MainMap* mainMap() override { return town; }
    } surroundings;
    surroundings.town = town.get();
    auto guide = std::make_unique<hud::NoviceGuide>(surroundings);
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    for (const char* name : {"probeUI", "bagUI"})
        ui::KvUIManager::regUI(name, ui::KvUIBase::create<GuidedWindow>());
    ui::KvUIManager::showUI("probeUI");
    kv::game::RunContext runContext;
    game::MacroRunner macros(&eng.loop);
    guide->initConfig(table);
    guide->start(eng.loop);

    // A few timer checks, the window closed and shown again between them (each a check of its own).
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        eng.loop.advance(hud::NoviceGuideManager::CHECK_MS);
        if (round == 1)
            ui::KvUIManager::closeUI("probeUI");
        if (round == 2)
            ui::KvUIManager::showUI("probeUI");
    }
    // Every macro a guide ran went through the interpreter's queue: none started inside another, so however
    // the guides and windows feed one another the checks above ended (a recursion would have overflowed).
    fuzzCheck(game::ClientActionMacro::pendingTimers() <= game::ClientActionMacro::MAX_PENDING_TIMERS,
              "delayed guide macros stay within their bound");

    guide.reset();
    ui::KvUIManager::clearAll();
    town->removeFromParent();
}
