/*
 * Ties the soul model to the rest of the client for one run. The constructor publishes the model
 * in the game session, the config callback fills its table, and the queued init step connects it
 * to the client, registers the soul screen and gives the top bar its item counter. The nested
 * classes are the adapters through which the model and the screen reach the network, sound, bag,
 * player data and message boxes. The screen, the bar and the session all hold pointers into this
 * object, so the destructor withdraws each of them.
 */
#include "app/SoulSetup.h"

#include <rapidjson/document.h>

#include "app/ConfigDispatch.h"
#include "app/GameSession.h"
#include "app/SetupKit.h"
#include "battle/formation/ContinualSkillManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "heroes/FullAttrUI.h"
#include "hud/HudServices.h"
#include "hud/top/CommonTopSprite.h"
#include "items/soul/SoulBoxUI.h"
#include "items/soul/SoulEquipBarUI.h"
#include "net/GameClient.h"
#include "net/messages/records/player.h"
#include "scene/text/TextField.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

namespace {

constexpr std::string_view kLevelUp = "lv";

// Turns attribute numbers into a JSON object with text keys: attribute 3 with value 50 becomes
// "3":50. An empty input gives an empty object, not a null value.
rapidjson::Document attrObject(const items::SoulScreenLinks::AttrValues& values)
{
    rapidjson::Document doc;
    doc.SetObject();
    for (const auto& [attr, value] : values) {
        const std::string key = std::to_string(attr);
        // The key is copied into the document's allocator because the local string dies at the end
        // of each pass.
        doc.AddMember(rapidjson::Value(key.c_str(), doc.GetAllocator()), rapidjson::Value(value), doc.GetAllocator());
    }
    return doc;
}

} // namespace

// The model can take m_surroundings here because the header declares that member before it;
// members are built in declaration order.
SoulSetup::SoulSetup(std::function<void(const items::SoulManager&)> read)
    : m_model(m_surroundings)
    , m_read(std::move(read))
{
    m_links.topBarCounts = &m_topBarItems;
    if (GameSession* session = GameSession::current())
        session->soul.fill(&m_model);
}

SoulSetup::~SoulSetup()
{
    // The screen was created with m_model and m_links, so it is closed and unregistered before
    // those members are destroyed.
    if (auto window = ui::KvUIManager::getRegedUIInstance(items::SoulBoxUI::REG_UI_NAME);
        window && ui::KvUIManager::isRegUI(items::SoulBoxUI::REG_UI_NAME)) {
        ui::KvUIManager::closeUI(window, true);
        ui::KvUIManager::unregUI(items::SoulBoxUI::REG_UI_NAME);
    }
    // install() gives the counter to the registered bar and raiseTopBar() gives it to the current
    // one. These may be different objects, so both drop their pointer to m_topBarItems.
    if (auto bar = std::dynamic_pointer_cast<hud::CommonTopSprite>(
            ui::KvUIManager::getRegedUIInstance(hud::CommonTopSprite::REG_UI_NAME)))
        bar->setCounts(nullptr);
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        bar->setCounts(nullptr);
    if (GameSession* session = GameSession::current())
        session->soul.empty(&m_model);
}

void SoulSetup::registerTables(ConfigDispatch& dispatch, std::function<void(const items::SoulManager&)> read)
{
    // The reader is moved into the callback and runs after initConfig(), so it sees the model with
    // the new table, each time the table is delivered.
    dispatch.registerTable("config/soulConfig.inf", [this, read = std::move(read)](const rapidjson::Value* value) {
        m_model.initConfig(value);
        // Calling an empty std::function would throw, and the constructor's default reader is
        // empty.
        if (read)
            read(m_model);
    });
}

void SoulSetup::install()
{
    // The model is initialised before the screen that is built on it. If no bar is registered at
    // this point, raiseTopBar() supplies the counter later.
    game::GameContext::addInitStep("SoulManager.init", [this] {
        if (net::GameClient* client = game::GameContext::gameClient())
            m_model.init(*client);
        registerWindows();
        // Every window that shows the soul-experience items on the bar reads the soul's count.
        if (auto bar = std::dynamic_pointer_cast<hud::CommonTopSprite>(
                ui::KvUIManager::getRegedUIInstance(hud::CommonTopSprite::REG_UI_NAME)))
            bar->setCounts(&m_topBarItems);
    });
}

std::vector<std::string> SoulSetup::preloadList()
{
    return PreloadList()
        .layouts({items::SoulBoxUI::LAYOUT, items::SoulEquipBarUI::LAYOUT})
        .atlases({items::SoulBoxUI::UI_RES});
}

// The model object itself stays, because the screen, the bar's counter and the session slot refer
// to it.
void SoulSetup::leaveWorld() { m_model.clearAll(); }

// Made with the connection, once: the screen follows the soul messages from the login on.
void SoulSetup::registerWindows()
{
    // Keeps an existing screen if the init step runs again, so pointers to it stay valid.
    if (ui::KvUIManager::getRegedUIInstance(items::SoulBoxUI::REG_UI_NAME))
        return;
    ui::KvUIManager::regUI(items::SoulBoxUI::REG_UI_NAME,
                           ui::KvUIBase::create<items::SoulBoxUI>(m_model, game::GameContext::gameClient(), &m_links));
}

std::int64_t SoulSetup::TopBarSoulItems::soulExpItemCount()
{
    // Adds up the bag's count for each listed code: 3 of one and 5 of another give 8. Without a
    // bag the result is 0.
    const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
    std::int64_t count = 0;
    if (bag)
        for (const std::string& code : m_soul.soulExpItems())
            count += bag->getBagItemCount(code);
    return count;
}

void SoulSetup::Surroundings::send(const net::NetCommandPtr& command)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(command);
}

void SoulSetup::Surroundings::playEffectSound(std::string_view sound)
{
    engine::GameSoundManager::playEffectSound(sound);
}

void SoulSetup::Surroundings::showMessageBox(const std::string& text) { ui::MessageManager::showMessageBox(text, ""); }

std::int32_t SoulSetup::Links::playerLevel() const
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    // Before the player's data has arrived the level reads as 0.
    return info ? static_cast<std::int32_t>(info->level) : 0;
}

std::int32_t SoulSetup::Links::bagItemCount(std::string_view itemCode) const
{
    const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
    return bag ? bag->getBagItemCount(itemCode) : 0;
}

bool SoulSetup::Links::checkPlayerMoney(std::int32_t money)
{
    return game::LocalPlayerManager::checkPlayerMoney(money, true);
}

std::string SoulSetup::Links::leaderMerId() const { return battle::ContinualSkillManager::getLeaderMerId(-1); }

void SoulSetup::Links::showSoulFullAttr(const AttrValues& before, const AttrValues& after, std::int32_t lv)
{
    auto window = std::dynamic_pointer_cast<heroes::FullAttrUI>(
        ui::KvUIManager::centerShowUI(heroes::FullAttrUI::REG_UI_NAME, true));
    // Null when the window could not be shown or has another type; there is then nothing to fill.
    if (!window)
        return;
    // Both documents live only until this method returns, so the window must finish reading them
    // during the call and not keep the pointers.
    const rapidjson::Document left = attrObject(before);
    const rapidjson::Document right = attrObject(after);
    window->showSoulFullAttr(&left, &right, kLevelUp, lv);
    // Set after the window has been filled, so this text is the one that remains.
    if (auto* label = window->find<scene::TextField>("txtDeyBattle_Left"))
        label->setText("Lv");
}

void SoulSetup::Links::raiseTopBar(std::string_view windowName)
{
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar()) {
        // The bar is made with the first window it stands over: it learns what to count when the soul raises it.
        bar->setCounts(topBarCounts);
        bar->addCommonTopSprite(windowName);
    }
}

void SoulSetup::Links::showLiteMessage(const std::string& text) { ui::MessageManager::showLiteMessage(text); }

void SoulSetup::Links::showConfirmMessage(const std::string& text, std::function<void(bool)> answer)
{
    // Reduces the box's result to its confirm flag. The answer is called without an emptiness
    // test, so callers must pass a real function.
    ui::MessageManager::showConfirmMessage(
        text, "", [answer = std::move(answer)](ui::ConfirmBoxReturnInfo& info) { answer(info.confirm); }, {}, true,
        false);
}

} // namespace kv::app
