#include "app/FeatureList.h"

#include <utility>

#include "app/ActivitySetup.h"
#include "app/ArenaSetup.h"
#include "app/AssembleSetup.h"
#include "app/BattleSetup.h"
#include "app/CampaignSetup.h"
#include "app/ChatSetup.h"
#include "app/EquipSetup.h"
#include "app/ExpeditionSetup.h"
#include "app/FriendNewsSetup.h"
#include "app/FriendsSetup.h"
#include "app/GainsSetup.h"
#include "app/GemBoxSetup.h"
#include "app/GmSetup.h"
#include "app/HeroChallengeSetup.h"
#include "app/HeroDetailSetup.h"
#include "app/HeroEquipSetup.h"
#include "app/HeroTrialsSetup.h"
#include "app/HeroesSetup.h"
#include "app/HudSetup.h"
#include "app/ItemsSetup.h"
#include "app/KvGameSwc.h"
#include "app/LaunchSetup.h"
#include "app/MailSetup.h"
#include "app/MiscSetup.h"
#include "app/PubSetup.h"
#include "app/RankSetup.h"
#include "app/ShopSetup.h"
#include "app/SoulSetup.h"
#include "app/TasksSetup.h"
#include "app/VipSetup.h"
#include "app/WeaponsSetup.h"
#include "app/WindowRegistries.h"
#include "app/WorldMapSetup.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/formation/FormationSetup.h"
#include "battle/formation/MartixUI.h"
#include "game/map/ActMapManager.h"
#include "game/misc/IconRules.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ui/HeadSetting.h"
#include "game/player/ui/PlayerAttributePointUI.h"
#include "game/player/ui/PlayerSettingUI.h"
#include "game/player/ui/SettingPages.h"
#include "social/SocialServices.h"
#include "social/chat/ChatBtn.h"
#include "social/chat/ChatNewUI.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/tips/TouchTipsUI.h"

namespace kv::app {

namespace {

// The press-and-hold and item tips every window shows.
class TipWindows final : public FeatureSetup {
public:
    std::vector<FeatureWindow> windows() const override
    {
        return {registryMade<ui::GameTipsUI>(), registryMade<ui::TouchTipsUI>()};
    }
};

// The hero roster's and the formation model's starts, before the registries make the formation screen (its
// listeners follow the managers').
class FormationFeature final : public FeatureSetup {
public:
    void install() override { battle::FormationSetup::install(); }
    std::vector<std::string> preload() const override { return battle::FormationSetup::preloadList(); }
    // The board before the screen: the screen takes the registered board when it is made.
    std::vector<FeatureWindow> windows() const override
    {
        return {registryMade<battle::MartixUI>(), registryMade<battle::ContinualSkill>()};
    }
};

// The local player's state and the icons' rules, with what the player state reaches of the main module.
class PlayerStateFeature final : public FeatureSetup {
public:
    explicit PlayerStateFeature(std::function<KvGameSwc*()> mainModule)
        : m_mainModule(std::move(mainModule))
    {
    }
    void install() override
    {
        game::installPlayerState();
        game::LocalPlayerManager::setSurroundings({[main = m_mainModule](scene::Event& event) {
                                                       if (KvGameSwc* module = main ? main() : nullptr)
                                                           module->dispatchEvent(event);
                                                   },
                                                   [main = m_mainModule] {
                                                       KvGameSwc* module = main ? main() : nullptr;
                                                       return module ? module->remote().payNotifyUrl() : std::string();
                                                   }});
        game::installIconRules();
    }

private:
    std::function<KvGameSwc*()> m_mainModule;
};

// The settings the head panel opens: the portrait, the switches, customer service and the attribute points.
class PlayerScreensFeature final : public FeatureSetup {
public:
    std::vector<FeatureWindow> windows() const override
    {
        return {registryMade<game::PlayerSettingUI>(), registryMade<game::SelectSettingUI>(),
                registryMade<game::HeadSetting>(), registryMade<game::CustomerServiceUI>(),
                registryMade<game::PlayerAttributePointUI>()};
    }
};

// The world channel, drawn from the run's history. The window before the button: the window fills the history
// before the button hears a line.
class ChatFeature final : public FeatureSetup {
public:
    explicit ChatFeature(social::ChatHistory& history)
        : m_history(history)
    {
    }
    std::vector<std::string> preload() const override { return chatPreloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        social::ChatHistory& history = m_history;
        return {
            {social::ChatNewUI::REG_UI_NAME,
             [&history] { return std::shared_ptr<ui::KvUIBase>(ui::KvUIBase::create<social::ChatNewUI>(history)); }},
            registryMade<social::ChatBtn>()};
    }

private:
    social::ChatHistory& m_history;
};

} // namespace

template <class T, class... Args>
T& FeatureList::add(Args&&... args)
{
    auto feature = std::make_unique<T>(std::forward<Args>(args)...);
    T& made = *feature;
    m_features.push_back(std::move(feature));
    made.registerTables(m_run.dispatch);
    made.install();
    return made;
}

// The order is the managers' order after the first login: the formation's managers before the HUD's window
// registries, the HUD before the rest, a model before the windows that read it; each feature's collaborators
// come before it.
FeatureList::FeatureList(FeatureRun run)
    : m_run(std::move(run))
{
    platform::EventLoop& loop = m_run.loop;
    game::CampaignModel& campaign = m_run.campaign;
    const auto openShop = [this](std::int32_t shopType) {
        if (auto* shop = find<ShopSetup>())
            shop->openShop(shopType);
    };
    const auto usedSoul = [this] {
        auto* soul = find<SoulSetup>();
        return soul ? soul->model().usedSoulEquipCode() : std::string();
    };
    add<TipWindows>();
    add<FormationFeature>();
    HudSetup& hud = add<HudSetup>(m_run.dispatch, loop, [this] { WindowRegistries::initAll(windows()); });
    add<CampaignSetup>(campaign, loop);
    add<WorldMapSetup>(campaign);
    add<HeroesSetup>();
    add<HeroDetailSetup>();
    SoulSetup& soul = add<SoulSetup>(
        [&campaign](const items::SoulManager& model) { campaign.setRobotSoulEquipCodes(model.soulEquipCodes()); });
    add<GainsSetup>(&soul.model());
    add<PlayerStateFeature>(m_run.mainModule);
    add<GmSetup>();
    add<PlayerScreensFeature>();
    add<ItemsSetup>(m_run.bag);
    WeaponsSetup& weapons = add<WeaponsSetup>(m_run.dispatch);
    weapons.setUsedSoulEquipCode(usedSoul);
    campaign.setRobotWeapon([this](const game::RobotSurroundings::Below& below) {
        auto* weapons = find<WeaponsSetup>();
        return weapons ? weapons->model().getRandomWeaponItemCode(below) : std::string();
    });
    hud.setWeaponUpgrade([this] {
        auto* weapons = find<WeaponsSetup>();
        return weapons && weapons->model().hasCanUpgradeWeapon();
    });
    add<GemBoxSetup>(m_run.dispatch);
    AssembleSetup& assemble = add<AssembleSetup>(m_run.dispatch);
    EquipSetup& equip = add<EquipSetup>(&weapons, &assemble.rules(), m_run.bag, m_run.titles);
    add<HeroEquipSetup>(&assemble.rules());
    add<BattleSetup>(loop, &weapons);
    add<MailSetup>();
    add<ChatFeature>(m_run.social.chat());
    add<FriendsSetup>();
    add<FriendNewsSetup>();
    add<TasksSetup>();
    add<VipSetup>(loop);
    add<ActivitySetup>();
    ArenaSetup& arena = add<ArenaSetup>();
    add<ShopSetup>();
    add<PubSetup>(openShop);
    add<LaunchSetup>(loop);
    add<HeroTrialsSetup>();
    HeroChallengeSetup& heroChallenge = add<HeroChallengeSetup>();
    add<MiscSetup>(MiscSetup::Models{heroChallenge.model(), soul.model(), arena.model(), equip.model()});
    add<ExpeditionSetup>(ExpeditionSetup::Links{openShop, usedSoul});
    add<RankSetup>();
}

FeatureList::~FeatureList()
{
    // The last made first, each out of the list before it ends, so what asks the list no longer finds it.
    while (!m_features.empty()) {
        std::unique_ptr<FeatureSetup> last = std::move(m_features.back());
        m_features.pop_back();
        last.reset();
    }
}

std::vector<std::string> FeatureList::preload() const
{
    std::vector<std::string> list;
    for (const std::unique_ptr<FeatureSetup>& feature : m_features)
        for (std::string& res : feature->preload())
            list.push_back(std::move(res));
    return list;
}

std::vector<FeatureWindow> FeatureList::windows() const
{
    std::vector<FeatureWindow> list;
    for (const std::unique_ptr<FeatureSetup>& feature : m_features)
        for (FeatureWindow& window : feature->windows())
            list.push_back(std::move(window));
    return list;
}

void FeatureList::leaveWorld()
{
    for (const std::unique_ptr<FeatureSetup>& feature : m_features)
        feature->leaveWorld();
}

} // namespace kv::app
