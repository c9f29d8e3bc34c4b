/*
 * Ties the friend and mail models to one run. Two init steps bind both models to the game
 * connection and register the mail windows over them, while three mail messages and a one-second
 * timer keep the town's mail light in step with the mailbox. Leaving the world empties both models
 * and refreshes the light; the windows and the listeners stay as they are.
 */
#include "app/MailSetup.h"

#include "app/GameSession.h"
#include "app/MainUIManager.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/friend/FriendModel.h"
#include "game/item/BagModel.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapDisplayObject.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "items/BagCells.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/playerBag.h"
#include "net/messages/social/friend.h"
#include "platform/EventLoop.h"
#include "social/mail/MailDetailUI.h"
#include "social/mail/MailEnvironment.h"
#include "social/mail/MailManager.h"
#include "social/mail/MailUI.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::app {

using namespace net::messages;

// The main bag's free cells, as the bag window counts them for the whole run.
class MailSetup::BagCells : public social::MailEnvironment {
public:
    bool checkEmptyBagCount(std::int32_t count, bool showTips) override
    {
        // The bag is looked up on each call, so no pointer to it is kept. Without a bag the answer
        // is false and no tip is asked for.
        const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
        return bag && items::checkEmptyBagCount(*bag, count, showTips);
    }
};

MailSetup::MailSetup()
    : m_friends(std::make_unique<game::FriendModel>())
    , m_mail(std::make_unique<social::MailBox>())
    , m_bag(std::make_unique<BagCells>())
    , m_slot(&GameSession::mail, this)
{
}

MailSetup::~MailSetup() = default;

void MailSetup::install()
{
    game::GameContext::addInitStep("FriendNewManager.init", [this] {
        if (net::GameClient* client = game::GameContext::gameClient()) {
            // The models listen first, so the mailbox has taken in a message before the light
            // reads it.
            m_friends->init(*client);
            m_mail->init(*client);
            // The town's mail building lights while anything in the mailbox waits for the player. The town is
            // made after the world entry, which may come after the mailbox: its light is checked each second too.
            const auto light = [this] { lightMailBuilding(); };
            // Emptied first, so that running this step again replaces the subscriptions instead of
            // adding to them.
            m_marks.clear();
            m_marks.push_back(client->on<PlayerMailNotify>([light](const PlayerMailNotify&) { light(); }));
            m_marks.push_back(client->on<PlayerMailRemoveAnswer>([light](const PlayerMailRemoveAnswer&) { light(); }));
            m_marks.push_back(client->on<PlayerMailViewAnswer>([light](const PlayerMailViewAnswer&) { light(); }));
            if (platform::EventLoop* loop = game::GameContext::loop()) {
                m_markTimer = std::make_unique<platform::Timer>(*loop);
                m_markTimer->startRepeating(1000, light);
            }
        }
    });
    // After the models: the windows' listeners of the same codes come after theirs.
    game::GameContext::addInitStep("mail windows", [this] {
        ui::KvUIManager::regUI(social::MailUI::REG_UI_NAME, ui::KvUIBase::create<social::MailUI>(*m_mail));
        ui::KvUIManager::regUI(social::MailDetailUI::REG_UI_NAME,
                               ui::KvUIBase::create<social::MailDetailUI>(*m_mail, *m_bag));
    });
}

void MailSetup::lightMailBuilding()
{
    hud::MainMap* town = MainUIManager::mainMap();
    hud::MainMapDisplayObject* building =
        town ? town->getFuncationObject(hud::MainMapFuncationTypeList::MAIL) : nullptr;
    // A missing town, building or red point is skipped; the next message or timer tick tries
    // again.
    if (building && building->getRedPoint())
        building->getRedPoint()->setVisible(m_mail->hasNewMail() || m_mail->hasNewInteract());
}

void MailSetup::leaveWorld()
{
    // Works on the setup in the session's mail slot; with no session or an empty slot nothing is
    // cleared.
    GameSession* session = GameSession::current();
    MailSetup* setup = session ? session->mail.get() : nullptr;
    if (!setup)
        return;
    setup->m_friends->clear();
    setup->m_mail->clear();
    // Comes after the clearing, so the light is set from the emptied mailbox.
    setup->lightMailBuilding();
}

} // namespace kv::app
