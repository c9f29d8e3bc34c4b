/*
 * Decides when the tutorial's guide records for this screen are added or removed, and keeps the
 * client flags they depend on. One record, y0011, covers the starting point. The others form a
 * chain, y0094a, y0095, y0010, in which closing one step opens the next until four heroes stand in
 * the formation and the flag y0094a is saved.
 */
#include "world/ActMapUI.h"

#include "base/JSONUtil.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/ActMapManager.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/ProgressBar.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "ui/box/MessageManager.h"
#include "world/ActLevelMapPassUI.h"
#include "world/ActMapNameBar.h"
#include "world/ActMapStagePath.h"
#include "world/ChestMapUI.h"
#include "world/VoskWorldMapUI.h"

namespace kv::world {

using namespace net::messages;

using base::JSONUtil;

void ActMapUI::onWordConfig(const std::string& clientConfig)
{
    // Comes before the returns below, so that slots still waiting are built even when no flags
    // arrive.
    flushAdvance();
    if (clientConfig.empty())
        return;
    rapidjson::Document parsed;
    // Flags that do not parse leave the previous ones as they were.
    if (!JSONUtil::parse(parsed, clientConfig).empty() || !parsed.IsObject()) {
        platform::logWarning("campaign: the saved client flags are not a JSON object; the previous ones stay");
        return;
    }
    // Swap hands over the content together with its allocator; the old flags go when `parsed`
    // does.
    m_userConfig.Swap(parsed);
}

namespace {

bool flagSet(const rapidjson::Document& config)
{
    return config.IsObject() && JSONUtil::getBoolean(&config, {"y0094a"}, false);
}

} // namespace

bool ActMapUI::ckeckStartPoint()
{
    if (m_model.playerAtActMapIndex() != 0)
        return false;
    return m_surroundings.campaignFormationHeroes() > 2;
}

void ActMapUI::checkPlayAtStartPoint()
{
    if (m_surroundings.noviceGroupHolds("y0011"))
        return;
    m_surroundings.noviceRecord("y0011", ckeckStartPoint());
}

// Removes the record once its condition has lapsed: with three heroes it stays at stage index 0
// and goes at index 1.
void ActMapUI::closeStartPontNovice()
{
    if (!ckeckStartPoint())
        m_surroundings.noviceRecord("y0011", false);
}

bool ActMapUI::checkHas4Mer()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    return player && player->level > 7 && m_surroundings.summonedHeroes() > 3;
}

// The flag is set at the chain's last step, so a player who stops midway can be started again from
// here.
void ActMapUI::checkforeMer()
{
    if (flagSet(m_userConfig) || m_surroundings.noviceGroupHolds("y0094a"))
        return;
    m_surroundings.noviceRecord("y0094a", checkHas4Mer());
}

void ActMapUI::closeCheckHas4Mer()
{
    if (!checkHas4Mer())
        return;
    m_surroundings.noviceRecord("y0094a", false);
    if (!flagSet(m_userConfig))
        m_surroundings.noviceRecord("y0095", true);
}

void ActMapUI::closeCheckhas4Mer1()
{
    if (!checkHas4Mer())
        return;
    m_surroundings.noviceRecord("y0095", false);
    if (!flagSet(m_userConfig))
        m_surroundings.noviceRecord("y0010", true);
}

void ActMapUI::closeCheckHas4Mer2()
{
    if (m_surroundings.campaignFormationHeroes() < 4)
        return;
    m_surroundings.noviceRecord("y0010", false);
    if (!m_userConfig.IsObject())
        m_userConfig.SetObject();
    auto& a = m_userConfig.GetAllocator();
    // AddMember does not look for an existing key, so a flag already there is changed in place, or
    // the object would hold it twice.
    if (auto found = m_userConfig.FindMember("y0094a"); found != m_userConfig.MemberEnd())
        found->value.SetBool(true);
    else
        m_userConfig.AddMember("y0094a", true, a);
    auto request = std::make_shared<WorldClientSaveConfigRequest>();
    // The whole document is sent, which keeps the other flags in the saved text.
    request->config = JSONUtil::toText(m_userConfig);
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(request);
    game::GameContext::saveUserConfig();
}

} // namespace kv::world
