#include "battle/roles/SkillManager.h"

#include "engine/sound/GameSoundManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/login/player.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::battle {

using net::messages::CommandCodePlayer;
using net::messages::PlayerLearnedSkillNotify;
using net::messages::PlayerLearnedSkillsCheckNotify;

std::map<std::string, std::int32_t, std::less<>> SkillManager::s_learnedSkills;
std::map<std::string, std::int32_t, std::less<>> SkillManager::s_skillsExp;
net::GameClient* SkillManager::s_client = nullptr;
net::CommandSubscription SkillManager::s_learned;
net::CommandSubscription SkillManager::s_check;

void SkillManager::initListener(net::GameClient& client)
{
    clearAll();
    s_client = &client;
    s_learned = client.on<PlayerLearnedSkillNotify>(&onLearnedSkillNotify, 0);
    s_check = client.on<PlayerLearnedSkillsCheckNotify>(&onLearnedSkillsCheckNotify);
}

void SkillManager::onLearnedSkillsCheckNotify(const PlayerLearnedSkillsCheckNotify& notify)
{
    s_learnedSkills.clear();
    s_skillsExp.clear();
    for (const auto& [code, level] : notify.learnedSkills)
        s_learnedSkills[code] = static_cast<std::int32_t>(level);
    for (const auto& [code, exp] : notify.skillExps)
        s_skillsExp[code] = static_cast<std::int32_t>(exp);
}

void SkillManager::onLearnedSkillNotify(const PlayerLearnedSkillNotify& notify)
{
    s_learnedSkills[notify.skillCode] = static_cast<std::int32_t>(notify.skillLevel);
    s_skillsExp[notify.skillCode] = static_cast<std::int32_t>(notify.skillExp);
}

std::int32_t SkillManager::getSkillLevel(std::string_view skillCode)
{
    auto found = s_learnedSkills.find(skillCode);
    return found == s_learnedSkills.end() ? 0 : found->second;
}

std::int32_t SkillManager::getSkillExp(std::string_view skillCode)
{
    auto found = s_skillsExp.find(skillCode);
    return found == s_skillsExp.end() ? 0 : found->second;
}

void SkillManager::sendLearnSkillRequest(std::string_view skillCode, const net::KeyedMap<std::uint32_t>& items)
{
    if (!s_client)
        return;
    auto request = std::make_shared<net::messages::PlayerSkillUpgradeRequest>();
    request->skillCode = std::string(skillCode);
    request->items = items;
    s_client->sendNetComamnd(request);
}

void SkillManager::showUpgradeSkill(std::string_view sCode)
{
    if (!hasLearnedSkill(sCode)) {
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("Common", "notHaveSkill"));
        return;
    }
    auto window = ui::KvUIManager::showUI(UPGRADE_UI, false, false);
    engine::GameSoundManager::playEffectSound(OPEN_UI_SOUND, 0, false, false);
    if (auto* upgrade = dynamic_cast<ui::IUpgradeUI*>(window.get()))
        upgrade->showSkill(sCode, "");
}

void SkillManager::clearSkills()
{
    s_learnedSkills.clear();
    s_skillsExp.clear();
}

void SkillManager::clearAll()
{
    // The run's client may be gone already: the subscriptions then only let go.
    s_learned.reset();
    s_check.reset();
    s_client = nullptr;
    clearSkills();
}

} // namespace kv::battle
