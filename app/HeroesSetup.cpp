#include "app/HeroesSetup.h"

#include <memory>

#include "app/SetupKit.h"
#include "base/JSONUtil.h"
#include "base/RunScope.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/hero/HeroCardBag.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/BagModel.h"
#include "game/item/GameItemManager.h"
#include "game/map/GameRole.h"
#include "game/player/NumberSetting.h"
#include "heroes/MercenaryNewBar.h"
#include "heroes/MercenaryNewGapBar.h"
#include "heroes/MercenaryNewUI.h"
#include "net/messages/records/items.h"
#include "net/messages/records/remotePlayer.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/widgets/BoothModels.h"

namespace kv::app {

namespace {

// The hero cards of the bag the bag window keeps for the run, in slot order: the items whose configuration
// names a hero id.
class BagHeroCards : public game::HeroCardBag {
public:
    std::vector<Card> heroCards() const override
    {
        std::vector<Card> cards;
        const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
        if (!bag)
            return cards;
        const game::BagModel& model = *bag;
        for (std::int32_t index = 0; index < game::BagModel::BAG_SIZE; ++index) {
            const auto& item = model.itemAt(index);
            if (!item || item->itemCount <= 0)
                continue;
            const base::JsonValue* config = game::GameItemManager::getItemConfig(item->itemCode);
            if (base::JSONUtil::getStr(config, {"properties", "mercenaryId"}).empty())
                continue;
            cards.push_back({item->itemCode, static_cast<std::int32_t>(item->itemCount), index});
        }
        return cards;
    }
};

// Booths (arena pedestals, rob targets) show the other player's leading hero in its soul equipment.
class HeroBoothModels : public ui::BoothModels {
public:
    std::shared_ptr<engine::KvCreature> makeModel(const net::messages::RemotePlayerInfo& info) override
    {
        auto hero = game::GameMercenary::create(info.leaderMerId, roleTextureManager());
        if (hero && !info.soulEquipCode.empty())
            hero->setSoulEquip(info.soulEquipCode);
        return hero;
    }
    std::string defaultLeaderMerId() override
    {
        return base::JSONUtil::getStr(game::NumberSetting::configObj(), {"defaultLeaderMerId"});
    }
    // The heroes load with the engine's texture manager.
    engine::KvTextureManager* roleTextureManager() override { return nullptr; }
};

void leaveRun() { game::MercenaryManager::setHeroCardBag(nullptr); }

} // namespace

bool HeroesSetup::heroCanUp()
{
    auto roster = std::dynamic_pointer_cast<heroes::MercenaryNewUI>(
        ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewUI::REG_UI_NAME));
    // The model answers too, whichever of the menu and the roster hears a hero update first.
    const bool rows = roster && roster->anyRowCanUp();
    return rows || game::MercenaryManager::isMercenaryCanCalled() || game::MercenaryManager::checkPrompt();
}

HeroesSetup::HeroesSetup()
    : m_bag(std::make_unique<BagHeroCards>())
{
}

HeroesSetup::~HeroesSetup() = default;

std::vector<std::string> HeroesSetup::preloadList()
{
    return PreloadList()
        .atlases({heroes::MercenaryNewBar::UI_RES})
        .layouts({heroes::MercenaryNewUI::LAYOUT, heroes::MercenaryNewBar::LAYOUT, heroes::MercenaryNewGapBar::LAYOUT});
}

void HeroesSetup::install()
{
    base::RunScope::atEnd("HeroesSetup", &leaveRun);
    game::MercenaryManager::setHeroCardBag(m_bag.get());
    // The run's window system ends them with itself.
    ui::KvUIManager::system().setBoothModels(std::make_unique<HeroBoothModels>());
    game::GameContext::addInitStep("MercenaryNewUI",
                                   [] { registerOnce<heroes::MercenaryNewUI>(game::GameContext::gameClient()); });
}

} // namespace kv::app
