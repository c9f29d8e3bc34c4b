/*
 * Ties the friend model to the news list, the friend screen and the function bar. Model changes
 * come in through two callbacks set in the constructor and go out as refreshes of the windows
 * registered at that moment. An init step makes the two windows and starts the model once a game
 * client exists; the bar's buttons are wired later, on the answer to entering the world. Leaving
 * the world empties the model before the windows and the bar are reset.
 */
#include "app/FriendNewsSetup.h"

#include "app/SetupKit.h"
#include "game/GameContext.h"
#include "hud/func/FuncationBarUI.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "scene_events/Event.h"
#include "social/friends/FriendBarUI.h"
#include "social/friends/FriendManager.h"
#include "social/friends/FriendMenuUI.h"
#include "social/friends/FriendUI.h"
#include "social/friends/ReceiveAddFriendMCUI.h"
#include "social/news/BattleNewsMCUI.h"
#include "social/news/BattleReportMCUI.h"
#include "social/news/NewsEnvironment.h"
#include "social/news/NewsListUI.h"
#include "social/news/PresentSpBar.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

namespace {

// Looks the window up by name on each call, so no pointer to it is kept here; null when the
// registered window is absent or of another class.
std::shared_ptr<social::NewsListUI> newsList()
{
    return std::dynamic_pointer_cast<social::NewsListUI>(
        ui::KvUIManager::getRegedUIInstance(social::NewsListUI::REG_UI_NAME));
}

std::shared_ptr<social::FriendUI> friendScreen()
{
    return std::dynamic_pointer_cast<social::FriendUI>(
        ui::KvUIManager::getRegedUIInstance(social::FriendUI::REG_UI_NAME));
}

std::shared_ptr<hud::FuncationBarUI> functionBar()
{
    return std::dynamic_pointer_cast<hud::FuncationBarUI>(
        ui::KvUIManager::getRegedUIInstance(hud::FuncationBarUI::REG_UI_NAME));
}

} // namespace

class FriendNewsSetup::Environment final : public social::NewsEnvironment {
public:
    void send(net::NetCommandPtr request) override { sendToGame(std::move(request)); }
};

FriendNewsSetup::FriendNewsSetup()
    : m_friends(std::make_unique<social::FriendManager>())
    , m_environment(std::make_unique<Environment>())
{
    // The callback holds a bare this, which works because the model belongs to this object through
    // m_friends.
    m_friends->changed = [this](social::FriendManager::Change change, const std::vector<std::string>& names) {
        using Change = social::FriendManager::Change;
        // These two kinds concern only the bar's counts, so they return before the friend screen
        // is looked up and take effect even when that screen is not registered.
        if (change == Change::Invitations || change == Change::Presents) {
            this->changed();
            return;
        }
        const auto screen = friendScreen();
        if (!screen)
            return;
        if (change == Change::Friends)
            screen->refreshFriendList();
        else if (change == Change::NearBy)
            screen->createNearByList();
        else if (change == Change::Messages)
            screen->refreshMessageNum();
        else if (change == Change::Presented)
            screen->onPresented(names);
    };
    // Only the inviter's id and the time left are passed on; with no news list registered, the
    // invitation starts no timer here.
    m_friends->invitationArrived = [](const net::messages::InviteBattleInfo& info) {
        if (auto news = newsList())
            news->timeInvitation(info.sourcePlayerId, info.leftTime);
    };
}

// Defined here, where FriendManager and Environment are complete types: the header only declares
// them, and the unique_ptr members need the full types to delete them.
FriendNewsSetup::~FriendNewsSetup() { }

void FriendNewsSetup::changed()
{
    // An unbuilt bar has no buttons yet: it counts when it is built.
    if (auto bar = functionBar(); bar && bar->isParsed()) {
        bar->refreshInviteBattleNews();
        bar->refreshPresentSpNews();
    }
}

void FriendNewsSetup::install()
{
    // The step captures this, so the setup has to be alive when the step runs, not just when
    // install() is called.
    game::GameContext::addInitStep("FriendManager.init", [this] {
        net::GameClient* client = game::GameContext::gameClient();
        if (!client)
            return;
        // A window is registered only while its name is free, so a repeated run of the step keeps
        // the instance that is already there. Both windows are given the model and environment
        // owned by this object.
        if (!ui::KvUIManager::isRegUI(social::NewsListUI::REG_UI_NAME))
            ui::KvUIManager::regUI(social::NewsListUI::REG_UI_NAME,
                                   ui::KvUIBase::create<social::NewsListUI>(*m_friends, *m_environment));
        if (!ui::KvUIManager::isRegUI(social::FriendUI::REG_UI_NAME))
            ui::KvUIManager::regUI(social::FriendUI::REG_UI_NAME,
                                   ui::KvUIBase::create<social::FriendUI>(*m_friends, *m_environment));
        m_friends->init(*client);
        // Not before the entry: building the bar early would build it before its atlas has arrived.
        m_enterWorld =
            client->on<net::messages::EnterWorldAnswer>([this](const net::messages::EnterWorldAnswer&) { wireBar(); });
    });
}

// Runs on each world entry but adds the listeners once per bar. If the old bar is gone, lock()
// gives null, which differs from the new bar, so the new one is wired.
void FriendNewsSetup::wireBar()
{
    const auto bar = functionBar();
    if (!bar || m_wiredBar.lock() == bar)
        return;
    // Remembered before the layout arrives, so a second world entry during the load does not queue
    // the same listeners twice.
    m_wiredBar = bar;
    // The bar is built once its layout has arrived; its buttons are wired then.
    std::weak_ptr<hud::FuncationBarUI> weak = bar;
    // The callback holds the bar weakly, so waiting for the layout does not keep the bar alive; a
    // failed build or a vanished bar ends it with nothing wired.
    bar->requireLayout([this, weak](bool built) {
        const auto made = weak.lock();
        if (!built || !made)
            return;
        // After the bar's own listener has shown the news list: fill it with the kind the button stands for.
        if (auto* news = made->button("battleNewsButton"))
            news->addEventListener(scene::Event::TRIGGERED, [](scene::Event&) {
                if (auto list = newsList())
                    list->refreshBattleNewsList(social::NewsListUI::BATTLENEWS);
            });
        if (auto* present = made->button("buttonSpPresent"))
            present->addEventListener(scene::Event::TRIGGERED, [](scene::Event&) {
                if (auto list = newsList())
                    list->refreshPresentSpList(social::NewsListUI::PRESENTSP);
            });
        // Changes that came in before the bar was built were skipped by changed(), so the counts
        // are caught up here.
        changed();
    });
}

void FriendNewsSetup::leaveWorld()
{
    m_friends->clear();
    if (auto news = newsList())
        news->recoveryToInit();
    if (auto screen = friendScreen())
        screen->recoveryToInit();
    // Comes last so that the bar counts again after the model has been cleared.
    changed();
}

std::vector<std::string> FriendNewsSetup::preloadList()
{
    return PreloadList()
        .layouts({social::NewsListUI::LAYOUT, social::BattleNewsMCUI::LAYOUT, social::BattleReportMCUI::LAYOUT,
                  social::PresentSpBar::LAYOUT, social::ReceiveAddFriendMCUI::LAYOUT, social::FriendUI::LAYOUT,
                  social::FriendBarUI::LAYOUT, social::FriendMenuUI::LAYOUT})
        .atlases({social::NewsListUI::UI_RES, social::FriendUI::UI_RES});
}

} // namespace kv::app
