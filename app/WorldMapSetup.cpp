/*
 * Makes the world map and elite windows at the game entry and clears their player state at the
 * exit. The chosen elite stage lives in the session's world, not here: EliteUI is built on that
 * record, and the static queries read the battle map and the ten-times flag from it. Both windows
 * reach the other features through one shared Surroundings object. The setup keeps only weak
 * pointers to the windows, and leaveWorld() finds it through its session slot.
 */
#include "app/WorldMapSetup.h"

#include "app/CampaignSetup.h"
#include "app/GameSession.h"
#include "app/HeroEquipSetup.h"
#include "app/SetupKit.h"
#include "base/JSONUtil.h"
#include "battle/config/MonsterManager.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/playback/BattleManager.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvActDirDisplay.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "game/map/ActMapManager.h"
#include "game/map/GameRole.h"
#include "hud/top/CommonTopSprite.h"
#include "items/sweep/ClearItemAddUI.h"
#include "net/GameClient.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/layout/LayoutLibrary.h"
#include "world/ActMapUI.h"
#include "world/EliteBar.h"
#include "world/EliteSurroundings.h"
#include "world/EliteUI.h"
#include "world/VoskTollGate.h"
#include "world/VoskWorldMapUI.h"

namespace kv::app {

// Forwards what the two windows ask to the feature that owns it. It holds no state, so both
// windows can share one object.
class WorldMapSetup::Surroundings : public world::EliteSurroundings {
public:
    void sweepMode(bool on, bool tenTimes) override
    {
        using Kind = items::ClearItemAddUI::Kind;
        // The flag picks the result kind: ten sweeps at once give EliteTenTimes, a single sweep
        // EliteSingle.
        items::ClearItemAddUI::sweepMode(on, tenTimes ? Kind::EliteTenTimes : Kind::EliteSingle);
    }
    void openVipIntroduction() override { ui::KvUIManager::centerShowUI(ui::WindowName::VipChargeUI, true); }
    void openStamina() override { ui::KvUIManager::centerShowUI(ui::WindowName::playerSpUI, true); }
    void attachTopBar(std::string_view windowName) override { addToTopBar(windowName); }
    std::shared_ptr<scene::DisplayObject> makeMonster(const std::string& code) override { return makeUiMonster(code); }
    std::int32_t bagItemCount(std::string_view itemCode) override
    {
        const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
        // Outside a run there is no bag, and each item counts as 0.
        return bag ? bag->getBagItemCount(itemCode) : 0;
    }
    // The request is handed to the formation screen instead of being sent at once, as send() does.
    void handToFormation(std::shared_ptr<net::NetCommand> request) override { showFormation(std::move(request), {}); }
    void send(std::shared_ptr<net::NetCommand> request) override { sendToGame(std::move(request)); }
    engine::KvTextureManager* mapTextures() override
    {
        // Asked for at each call, because the textures belong to the campaign screen; null while
        // that screen does not exist.
        const auto campaign = CampaignSetup::screen();
        return campaign ? campaign->actMapTextureManager() : nullptr;
    }
    bool isItemSourceJump() override { return HeroEquipSetup::isItemSourceJump(); }
    void endItemSourceJump(bool backToHero) override { HeroEquipSetup::endItemSourceJump(backToHero); }
    bool lastBattleWon() override { return battle::BattleManager::getIsWin(); }
};

WorldMapSetup::WorldMapSetup(game::CampaignModel& model)
    : m_model(model)
    , m_surroundings(std::make_unique<Surroundings>())
    , m_slot(&GameSession::worldMapSetup, this)
{
}

// Defaulted here and not in the header, because unique_ptr needs the complete Surroundings type to
// delete it.
WorldMapSetup::~WorldMapSetup() = default;

void WorldMapSetup::install()
{
    game::GameContext::addInitStep("VoskWorldMapUI", [this] {
        net::GameClient* client = game::GameContext::gameClient();
        GameSession* session = GameSession::current();
        // Only a missing session stops the step, since the elite choice lives in it. The client is
        // handed on as it is, null included.
        if (!session)
            return;
        auto elite =
            ui::KvUIBase::create<world::EliteUI>(m_model, session->world().eliteChoice(), client, *m_surroundings);
        ui::KvUIManager::regUI(world::EliteUI::REG_UI_NAME, elite);
        // A weak pointer, so the window ends when the registry lets go of it and leaveWorld() can
        // tell that it is gone.
        m_elite = elite;
        auto map = ui::KvUIBase::create<world::VoskWorldMapUI>(m_model, client, *m_surroundings,
                                                               engine::JugglerManager::uiJuggler());
        ui::KvUIManager::regUI(world::VoskWorldMapUI::REG_UI_NAME, map);
        m_map = map;
    });
}

void WorldMapSetup::leaveWorld()
{
    // The setup may be missing from the slot, or its windows may be gone; each is checked by
    // itself.
    const WorldMapSetup* setup = base::inRunSlot(&GameSession::worldMapSetup);
    if (const auto map = setup ? setup->m_map.lock() : nullptr)
        map->clearPlayerState();
    if (const auto elite = setup ? setup->m_elite.lock() : nullptr)
        elite->setElitCode("");
    // Done even when no window was found. Otherwise the last player's stage and ten-times flag
    // would still answer the static queries at the next entry.
    if (GameSession* session = GameSession::current())
        session->world().eliteChoice() = {};
}

std::vector<std::string> WorldMapSetup::preloadList()
{
    return PreloadList()
        .atlases({world::VoskWorldMapUI::UI_RES})
        .layouts({world::VoskWorldMapUI::LAYOUT, world::EliteUI::LAYOUT, world::EliteBar::LAYOUT,
                  world::VoskTollGate::LAYOUT});
}

std::string WorldMapSetup::eliteBattleMapCode()
{
    const game::CampaignModel* model = game::CampaignModel::current();
    GameSession* session = GameSession::current();
    // Empty without a campaign model or a session, so callers must be ready for an empty code.
    if (!model || !session)
        return {};
    return base::JSONUtil::getStr(model->getLevelEliteMapConfig(session->world().eliteChoice().eliteCode),
                                  {"battleMapCode"});
}

bool WorldMapSetup::isTenTimesClear()
{
    GameSession* session = GameSession::current();
    // False without a session, the same answer as for a single sweep.
    return session && session->world().eliteChoice().tenTimesClear;
}

} // namespace kv::app
