/*
 * Makes the three friend windows of a run and answers what they need from other parts through
 * small adapters: a board over the formation screen, a clock, a request sender and the top bar.
 * install() lends the name handler to the run context at once but leaves the windows to an init
 * step, because they are built from the current friend model. The destructor takes the handler
 * back before it is destroyed.
 */
#include "app/FriendsSetup.h"

#include "app/SetupKit.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/formation/FormationArt.h"
#include "battle/formation/MartixUI.h"
#include "game/GameContext.h"
#include "game/friend/FriendModel.h"
#include "game/misc/IFriendNameSubmit.h"
#include "game/player/LocalPlayerManager.h"
#include "hud/top/CommonTopSprite.h"
#include "net/GameClient.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "scene/display/Sprite.h"
#include "social/friends/FriendNameEntry.h"
#include "social/friends/FriendNewInfoUI.h"
#include "social/friends/FriendNewTipsUI.h"
#include "social/friends/FriendNewUI.h"
#include "social/friends/FriendsEnvironment.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::app {

namespace {

// The formation screen's board in its alone mode.
class MatrixBoard : public social::FriendBoard {
public:
    MatrixBoard()
        : m_board(ui::KvUIBase::create<battle::MartixUI>())
    {
    }
    std::shared_ptr<scene::DisplayObject> display() override { return m_board; }
    void setMatrix(const Sites& matrix, const Sites& ranks, std::function<void(std::int32_t, std::int32_t)> touched,
                   std::int32_t level) override
    {
        m_board->setMatrix(matrix, ranks, std::move(touched), level);
    }
    // Turns a site number into its position on the board. An empty result means the board has no
    // point for that number, which a caller can tell apart from a point at 0, 0.
    std::optional<scene::Point> site(std::int32_t site) const override
    {
        const scene::Sprite* point = m_board->point(site);
        if (!point)
            return std::nullopt;
        return scene::Point{point->x(), point->y()};
    }

private:
    std::shared_ptr<battle::MartixUI> m_board;
};

} // namespace

class FriendsSetup::Environment : public social::FriendsEnvironment {
public:
    // Reads the loop's clock rather than the system's, so the friend windows' times follow a
    // simulated clock when the run uses one; 0 when there is no loop.
    std::int64_t nowMs() const override
    {
        platform::EventLoop* loop = game::GameContext::loop();
        return loop ? loop->now() : 0;
    }
    void send(net::NetCommandPtr request) override { sendToGame(std::move(request)); }
    // Unlike send(), this hands the request to the formation screen instead of sending it from
    // here.
    void startBattle(net::NetCommandPtr request) override
    {
        showFormation(std::move(request), "friends: no formation screen to start the battle from");
    }
    // Each call makes a new board with its own MartixUI, and the caller owns it.
    std::unique_ptr<social::FriendBoard> makeBoard() override { return std::make_unique<MatrixBoard>(); }
    std::vector<std::string> boardTextures() const override { return {std::string(battle::FormationArt::UI_RES)}; }
    // The top bar is looked up on each call and told the friend screen's name; when none is
    // registered, nothing happens.
    void attachTopBar() override
    {
        if (auto top = std::dynamic_pointer_cast<hud::CommonTopSprite>(
                ui::KvUIManager::getRegedUIInstance(hud::CommonTopSprite::REG_UI_NAME)))
            top->addCommonTopSprite(social::FriendNewUI::REG_UI_NAME);
    }
};

// The code dialog's name mode: the friends feature's rules and request for the typed name.
class FriendsSetup::NameSubmit : public game::IFriendNameSubmit {
public:
    void submitFriendName(const std::string& name) override
    {
        // Player, model and client are looked up at each submit, so a handler lent once for the
        // whole run still uses the current ones. Without player info, the player's own name is
        // passed as an empty string.
        const auto& self = game::LocalPlayerManager::localPlayerInfo();
        social::FriendNameEntry::submit(name, ui::DiversityManager::getString("FriendNewUI", "pleaseInput"),
                                        self ? self->playerName : std::string(), game::FriendModel::current(),
                                        game::GameContext::gameClient());
    }
};

FriendsSetup::FriendsSetup()
    : m_environment(std::make_unique<Environment>())
    , m_nameSubmit(std::make_unique<NameSubmit>())
{
}

FriendsSetup::~FriendsSetup()
{
    // The handler is withdrawn only if the run still holds this one, so one lent by someone else
    // since then stays in place. This has to happen in the destructor's body, because m_nameSubmit
    // is deleted right after it.
    game::RunContext* run = game::RunContext::current();
    if (run && run->friendNameSubmit() == m_nameSubmit.get())
        run->setFriendNameSubmit(nullptr);
}

void FriendsSetup::install()
{
    if (game::RunContext* run = game::RunContext::current())
        run->setFriendNameSubmit(m_nameSubmit.get());
    // After the friend model's start: the windows' listeners of the same codes come after its.
    game::GameContext::addInitStep("friend windows", [this] {
        // Without a model the step ends before any window is registered, since two of the three
        // are built from a reference to it.
        game::FriendModel* friends = game::FriendModel::current();
        if (!friends)
            return;
        auto tips = ui::KvUIBase::create<social::FriendNewTipsUI>();
        ui::KvUIManager::regUI(social::FriendNewTipsUI::REG_UI_NAME, tips);
        // Made before the friend screen, which takes this pop-up as a constructor argument.
        auto info = ui::KvUIBase::create<social::FriendNewInfoUI>(*friends, *m_environment);
        ui::KvUIManager::regUI(social::FriendNewInfoUI::REG_UI_NAME, info);
        ui::KvUIManager::regUI(social::FriendNewUI::REG_UI_NAME,
                               ui::KvUIBase::create<social::FriendNewUI>(*friends, *m_environment, info));
        // The screen fetches the art; the two pop-ups are built as soon as their layouts arrive, so they are
        // whole before the screen first hands them a player.
        tips->requireLayout([](bool) {});
        info->requireLayout([](bool) {});
    });
}

} // namespace kv::app
