// The preparation of a battle's resources: effect codes, the map configuration, one bag, textures five a tick.
#include <algorithm>
#include <map>
#include <set>

#include "base/Debugger.h"
#include "base/LooseJson.h"
#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "battle/config/BuffManager.h"
#include "battle/config/MonsterManager.h"
#include "battle/playback/BattleEnvironment.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleSession.h"
#include "battle/screens/BattleEnergyUI.h"
#include "battle/screens/BattleHitGoldUI.h"
#include "battle/screens/BattleUI.h"
#include "engine/basic/KvEng.h"
#include "engine/core/KvModelConfig.h"
#include "engine/effect/EffectStore.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/MapManager.h"
#include "engine/skill/SkillConfig.h"
#include "engine/sound/GameSoundManager.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "engine/texture/KvTextureManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/GameRole.h"
#include "platform/Log.h"
#include "ui/WindowSystem.h"
#include "ui/box/MessageManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/text/DiversityManager.h"

namespace kv::battle {

namespace loose = base::loose;
using BM = BattleManager;

namespace {

constexpr std::int32_t TEXTURES_PER_TICK = 5;

void addBuffEffects(std::int32_t id, std::set<std::int32_t>& handled, std::vector<std::string>& codes)
{
    if (!handled.insert(id).second)
        return;
    const rapidjson::Value* config = BuffManager::getBuffConfig(id);
    if (!config)
        return;
    for (const char* key : {"effectCodeOnce", "effectCodeAlways"}) {
        if (loose::boolAt(*config, key))
            codes.push_back(loose::textAt(*config, key));
    }
}

} // namespace

void BattleSession::loadAllEffectConfig()
{
    if (!m_currentBattleCMD)
        return;
    const PlayBattleNotify& cmd = *m_currentBattleCMD;
    // The effects every battle may show (links, dodges, blocks, energy, suck blood, coins) come first.
    m_battleEffectCodeList.assign(ui::CommonEffect::BATTLE_COMMON_EFFECT_LIST.begin(),
                                  ui::CommonEffect::BATTLE_COMMON_EFFECT_LIST.end());
    std::set<std::int32_t> buffs;
    std::set<std::string> skills;
    for (const auto* team : {cmd.leftTeam.get(), cmd.rightTeam.get()}) {
        for (const auto& member : team->teamMember) {
            if (!member)
                continue;
            for (std::uint32_t buff : member->buffs)
                addBuffEffects(static_cast<std::int32_t>(buff), buffs, m_battleEffectCodeList);
        }
    }
    for (const auto& step : cmd.battleInfo) {
        if (!step)
            continue;
        if (step->battlePointType == BattlePointType::SKILL && step->skillInfo) {
            const std::string& code = step->skillInfo->skillCode;
            if (skills.insert(code).second) {
                for (std::string& effect :
                     engine::SkillConfig::getSkillEffectList(code).value_or(std::vector<std::string>()))
                    m_battleEffectCodeList.push_back(std::move(effect));
            }
        } else if (step->battlePointType == BattlePointType::BUFF) {
            for (std::int32_t buff : step->changeBuffs) {
                if (buff >= 0)
                    addBuffEffects(buff, buffs, m_battleEffectCodeList);
            }
        }
    }
    engine::MapManager::getMapConfig(m_currentBattleMapCode, true);
    m_battleTextureResList.reset();
    m_preparedResources.clear();
    m_battleResReadyStatus = 1;
}

void BattleSession::checkBattleRes()
{
    if (!m_currentBattleCMD)
        return;
    if (m_battleResReadyStatus == 1) {
        if (engine::MapManager::mapConfigIsLoaded())
            loadAllEffectRes();
    } else if (m_battleResReadyStatus == 2) {
        base::ResourceBagLoader* loader = m_battleResBag ? m_battleResBag->loader() : nullptr;
        if (loader && loader->loadingState() == base::LoadingState::COMPLETE)
            createBattleEffectTexture();
    }
}

void BattleSession::loadAllEffectRes()
{
    const PlayBattleNotify& cmd = *m_currentBattleCMD;
    base::ResourceManager* rm = base::ResourceManager::instance();
    // A map configuration that failed counts as none; a battle on a map without one plays on the default map.
    std::shared_ptr<const rapidjson::Document> mapConfig = engine::MapManager::getMapConfig(m_currentBattleMapCode);
    if (!mapConfig && m_currentBattleMapCode != BM::DEFAULT_MAP) {
        platform::logWarning("[BattleManager] battle map \"" + m_currentBattleMapCode + "\" has no configuration");
    }

    m_battleResList.clear();
    for (const auto& step : cmd.battleInfo) {
        if (step && step->battlePointType == BattlePointType::SKILL && step->skillInfo) {
            for (std::string& sound : engine::SkillConfig::getSkillSoundResList(step->skillInfo->skillCode)
                                          .value_or(std::vector<std::string>()))
                m_battleResList.push_back(std::move(sound));
        }
    }
    m_battleResList.insert(m_battleResList.end(), ui::CommonEffect::BATTLE_COMMON_SOUND_LIST.begin(),
                           ui::CommonEffect::BATTLE_COMMON_SOUND_LIST.end());

    std::vector<std::string> textures;
    if (mapConfig && mapConfig->IsObject()) {
        if (loose::boolAt(*mapConfig, "bgRes"))
            textures.push_back(engine::KvTextureFrameUrd(loose::textAt(*mapConfig, "bgRes")).res().value_or(""));
        for (const char* key : {"bgEffect", "frontEffect"}) {
            const rapidjson::Value* layer = loose::member(*mapConfig, key);
            if (!layer || !layer->IsArray())
                continue;
            for (const auto& entry : layer->GetArray()) {
                if (!entry.IsObject())
                    continue;
                if (loose::boolAt(entry, "effCode"))
                    m_battleEffectCodeList.push_back(loose::textAt(entry, "effCode"));
                else if (loose::boolAt(entry, "frameUrd"))
                    textures.push_back(engine::KvTextureFrameUrd(loose::textAt(entry, "frameUrd")).res().value_or(""));
            }
        }
    }
    for (const std::string& code : m_battleEffectCodeList) {
        if (auto list = engine::KvEffectManager::getEffectRes(code))
            textures.insert(textures.end(), list->begin(), list->end());
    }

    std::vector<const BattleMemberInfo*> members;
    for (const auto* team : {cmd.leftTeam.get(), cmd.rightTeam.get()}) {
        for (const auto& member : team->teamMember) {
            if (member)
                members.push_back(member.get());
        }
    }
    for (const auto& step : cmd.battleInfo) {
        if (step && step->battlePointType == BattlePointType::MEMBER && step->addMember)
            members.push_back(step->addMember.get());
    }
    std::vector<std::string> models;
    // The heroes' heads the link list shows come from a hero screen's atlas, which need not be loaded yet.
    std::vector<std::string> heads;
    auto addModel = [&](const std::string& model) {
        if (!model.empty() && std::find(models.begin(), models.end(), model) == models.end())
            models.push_back(model);
    };
    for (const BattleMemberInfo* member : members) {
        switch (static_cast<std::int32_t>(member->roleType)) {
        case game::RoleType::PLAYER:
            addModel(m_env.playerModelId(member->weaponEquipCode, static_cast<std::int32_t>(member->sex)));
            break;
        case game::RoleType::MERCENARY:
            if (auto model = m_env.mercenaryModelId(member->roleId))
                addModel(*model);
            if (std::optional<std::string> atlas =
                    engine::KvTextureFrameUrd(game::MercenaryManager::getMercenaryHead(member->roleId)).res();
                atlas && !atlas->empty() && std::find(heads.begin(), heads.end(), *atlas) == heads.end())
                heads.push_back(*atlas);
            break;
        case game::RoleType::MONSTER:
            addModel(MonsterManager::getMonsterModelId(member->roleId));
            break;
        default:
            break;
        }
    }
    for (const std::string& model : models) {
        for (const std::string& action : game::RoleAction::COMMON_ACTION_LIST()) {
            if (auto list = engine::KvModelConfig::getModelActionResList(model, action))
                textures.insert(textures.end(), list->begin(), list->end());
        }
        if (auto list = engine::KvModelConfig::getModelActionResList(model, game::RoleAction::ATTACK))
            textures.insert(textures.end(), list->begin(), list->end());
    }
    std::erase_if(textures, [](const std::string& res) { return res.empty() || res.ends_with(".xml"); });
    m_battleTextureResList = std::move(textures);

    m_preparedResources.clear();
    if (rm) {
        m_battleResBag = rm->getBag(BM::BATTLE_RES_BAG, true);
        for (const std::string& res : m_battleResList) {
            if (m_battleResBag->importResourceByUrd(res))
                m_preparedResources.push_back(res);
        }
        for (const std::string& res : *m_battleTextureResList) {
            if (m_battleResBag->importResourceByUrd(res))
                m_preparedResources.push_back(res);
        }
        for (const std::string& atlas : heads) {
            for (const std::string& res : {atlas, atlas + ".xml"}) {
                if (m_battleResBag->importResourceByUrd(res))
                    m_preparedResources.push_back(res);
            }
        }
        m_battleResBag->load(6);
    }
    m_battleResReadyStatus = 2;
    if (!m_battleResBag)
        createBattleEffectTexture();
}

void BattleSession::createBattleEffectTexture()
{
    if (!m_battleTextureResList)
        return;
    std::vector<std::string>& list = *m_battleTextureResList;
    for (std::int32_t i = 0; i < TEXTURES_PER_TICK && !list.empty(); ++i) {
        const std::string res = list.front();
        list.erase(list.begin());
        if (m_battleTextureManager)
            m_battleTextureManager->createKvTexture(res, false, true);
    }
    if (!list.empty())
        return;
    prepareBattleEffects();
    createBattleMap();
    m_battleTextureResList.reset();
    m_battleEffectCodeList.clear();
    m_battleResReadyStatus = -1;
    onPreparationComplete();
}

void BattleSession::prepareBattleEffects()
{
    if (!m_currentBattleCMD)
        return;
    const PlayBattleNotify& cmd = *m_currentBattleCMD;
    // A skill's effects on every target it strikes at once, and one more for the next cast beginning before the
    // last one's effects are over; on the textures of the battle, as the roles show them.
    std::map<std::string, std::size_t, std::less<>> strikes;
    for (const auto& step : cmd.battleInfo) {
        if (!step || step->battlePointType != BattlePointType::SKILL || !step->skillInfo)
            continue;
        std::size_t& most = strikes[step->skillInfo->skillCode];
        most = std::max(most, step->skillInfo->targets.size() + 1);
    }
    engine::KvTextureManager* textures = m_battleTextureManager.get();
    for (const auto& [skill, count] : strikes) {
        for (const std::string& effect :
             engine::SkillConfig::getSkillEffectList(skill).value_or(std::vector<std::string>()))
            engine::KvEffectManager::prepareEffects(effect, count, textures);
    }
    // The coins' sound is fetched on its first playing otherwise, when the first coin is picked up.
    engine::GameSoundManager::loadEffectSound(BattleHitGoldUI::COIN_GET_SOUND_RES);
    // The battle's own effects show on the shared effect textures, or on the windows' (dodges, energy); the coins
    // keep theirs.
    for (const std::string_view code : {ui::CommonEffect::JUNCTION_SKILL_EFFECT_CODE,
                                        ui::CommonEffect::BLOCK_EFFECT_CODE, ui::CommonEffect::SUCK_EFFECT_CODE})
        engine::KvEffectManager::prepareEffects(code, 2, nullptr);
    if (ui::WindowSystem* windows = ui::WindowSystem::current()) {
        engine::KvEffectManager::prepareEffects(ui::CommonEffect::DODGE_EFFECT_CODE, 2,
                                                windows->uiEffectTextureManager());
        // One change of energy plays an effect on every cell it fills or empties, several at once: as many as the
        // kept effects may be, so that none is built while the battle plays.
        constexpr auto energyEffects =
            std::min<std::size_t>(BattleEnergyUI::CELLS, engine::KvEffectManager::RECYCLE_LIMIT);
        for (const std::string_view code : {ui::CommonEffect::UI_ENERGY_ADD, ui::CommonEffect::UI_ENERGY_REMOVE})
            engine::KvEffectManager::prepareEffects(code, energyEffects, windows->uiEffectTextureManager());
        // The KO's texture is let go at every battle's close: built here, it has loaded by the last blow.
        engine::KvEffectManager::prepareEffects(BattleUI::BATTLE_KO_EFFECT, 1, windows->uiEffectTextureManager());
    }
}

void BattleSession::onPrepareTimeout()
{
    if (!m_currentBattleCMD || (m_battleResReadyStatus != 1 && m_battleResReadyStatus != 2))
        return;
    platform::logWarning("[BattleManager] battle resources are still loading after " +
                         std::to_string(BM::PREPARE_TIMEOUT_MS) + " ms; the battle starts with what has loaded");
    if (m_battleResReadyStatus == 1) {
        // No answer for the map configuration: the battle plays on the default map.
        if (m_currentBattleMapCode != BM::DEFAULT_MAP && engine::MapManager::getMapConfig(BM::DEFAULT_MAP, true))
            m_currentBattleMapCode = std::string(BM::DEFAULT_MAP);
        loadAllEffectRes();
    }
    if (m_battleTextureResList)
        m_battleTextureResList->clear();
    createBattleEffectTexture();
    if (!m_currentBattleMap) {
        // Nothing to play on: the player is told and taken back.
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("Battle", "loadFailed"));
        std::function<void()> owner = std::move(onBattleCompleteFun);
        onBattleCompleteFun = nullptr;
        clearAndDisposeBattle();
        // Whoever waits on this battle (the opening story) goes on.
        if (owner)
            owner();
    }
}

const std::vector<std::string>* BattleSession::battleTextureResList() const
{
    return m_battleTextureResList ? &*m_battleTextureResList : nullptr;
}

void BattleSession::disposeBattleTexture()
{
    if (m_battleTextureManager)
        m_battleTextureManager->destoryAllTexture();
    // The effects kept on the shared effect textures (junctions, blocks, dodges, the energy, the KO) would hold
    // those textures on the GPU from one battle to the next, and the managers' buffers what they released; the
    // next preparation builds them again, from the files its bag has loaded.
    engine::KvTextureManager* shared[] = {
        engine::KvEng::current() ? engine::KvEng::current()->effects().effectTextures().get() : nullptr,
        ui::WindowSystem::current() ? ui::WindowSystem::current()->uiEffectTextureManager() : nullptr};
    for (engine::KvTextureManager* textures : shared) {
        if (!textures)
            continue;
        engine::KvEffectManager::dropRecycledEffectsOn(*textures);
        textures->clearBufferedKvTexture();
    }
}

} // namespace kv::battle
