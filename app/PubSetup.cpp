/*
 * Connects the stamina and card pub windows to the running game through two adapter objects, which
 * pass the windows' requests on to the game client, message boxes, top bar, bag and UI juggler.
 * Installing only queues an init step; when that step runs, each window is registered together
 * with its own adapter. The adapters look their services up at each call instead of keeping
 * pointers, so they follow whatever the run currently has. The one thing carried along is the shop
 * callback, which passes from the setup through the init step into the pub's adapter.
 */
#include "app/PubSetup.h"

#include <memory>

#include "app/SetupKit.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "game/player/LocalPlayerManager.h"
#include "heroes/pub/MerAnalyzeUI.h"
#include "heroes/pub/PubSurroundings.h"
#include "hud/HudServices.h"
#include "hud/top/CommonTopSprite.h"
#include "items/BagCells.h"
#include "items/PlayerSpUI.h"
#include "net/GameClient.h"
#include "net/messages/shop/shop.h"
#include "scene/animation/Juggler.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

namespace {

// Without a client the command is dropped silently; the caller gets no sign that nothing was sent.
void sendNow(const net::NetCommandPtr& command)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(command);
}

void addTopBar(std::string_view uiName)
{
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        bar->addCommonTopSprite(uiName);
}

class StaminaFromThePlayer : public items::StaminaSurroundings {
public:
    void send(const net::NetCommandPtr& command) override { sendNow(command); }
    bool checkPlayerMoney(std::int32_t money) override { return game::LocalPlayerManager::checkPlayerMoney(money); }
    void toast(const std::string& text) override { ui::MessageManager::showLiteMessage(text); }
    void addCommonTopSprite(std::string_view uiName) override { addTopBar(uiName); }
};

class PubFromTheBag : public heroes::PubSurroundings {
public:
    explicit PubFromTheBag(std::function<void(std::int32_t)> openShop)
        : m_openShop(std::move(openShop))
    {
    }
    std::vector<std::shared_ptr<ui::IconItem>> bagIcons() override
    {
        // With no bag in the run the list stays empty, which differs from a bag of empty cells:
        // that one gives a null entry per cell.
        std::vector<std::shared_ptr<ui::IconItem>> icons;
        // One icon per cell of the run's bag, null for an empty one, as the bag screen draws them.
        if (const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag))
            icons = items::bagCellIcons(*bag);
        return icons;
    }
    void send(const net::NetCommandPtr& command) override { sendNow(command); }
    void toast(const std::string& text) override { ui::MessageManager::showLiteMessage(text); }
    void confirm(const std::string& text, bool swapped, std::function<void(bool)> answer) override
    {
        // The box reports a whole info structure, but the pub only wants yes or no, so just the
        // confirm flag is passed on. The callback is moved into the box's handler and is called
        // unchecked, so it must not be empty.
        ui::MessageManager::showConfirmMessage(
            text, "", [answer = std::move(answer)](ui::ConfirmBoxReturnInfo& info) { answer(info.confirm); }, {}, true,
            swapped);
    }
    void after(double seconds, std::function<void()> done) override
    {
        // Without a UI juggler there is nothing to time the delay, so the callback runs at once,
        // before this method returns. Callers must be ready for both the later and the immediate
        // call.
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->delayCall([done] { done(); }, seconds);
        else
            done();
    }
    void openBeerShop() override
    {
        // An empty callback is allowed and makes the request do nothing.
        if (m_openShop)
            m_openShop(net::messages::ShopType::BEER);
    }
    void addCommonTopSprite(std::string_view uiName) override { addTopBar(uiName); }

private:
    std::function<void(std::int32_t)> m_openShop;
};

} // namespace

std::vector<std::string> PubSetup::preloadList()
{
    return PreloadList()
        .atlases({items::PlayerSpUI::UI_RES, heroes::MerAnalyzeUI::UI_RES})
        .layouts({items::PlayerSpUI::LAYOUT, heroes::MerAnalyzeUI::LAYOUT});
}

void PubSetup::install(std::function<void(std::int32_t)> openShop)
{
    game::GameContext::addInitStep("PubSetup", [openShop = std::move(openShop)] {
        // Read when the step runs, not when it is queued, so the windows get the client that
        // exists by then.
        net::GameClient* client = game::GameContext::gameClient();
        registerOnce<items::PlayerSpUI>(client, std::make_unique<StaminaFromThePlayer>());
        // The callback is copied rather than moved, so the step keeps its own. The adapter is
        // built before the name is checked; if the window is registered already, the new adapter
        // is destroyed unused.
        registerOnce<heroes::MerAnalyzeUI>(client, std::make_unique<PubFromTheBag>(openShop));
    });
}

void PubSetup::refreshPub()
{
    // The cast gives null both for an unregistered window and for one of another class, so a
    // refresh before the init step does nothing.
    if (auto* pub = dynamic_cast<heroes::MerAnalyzeUI*>(
            ui::KvUIManager::getRegedUIInstance(heroes::MerAnalyzeUI::REG_UI_NAME).get()))
        pub->fresh();
}

} // namespace kv::app
