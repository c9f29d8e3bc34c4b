// The login road as a script: the account, the server, a new role until one is free, then the world.
#include <memory>
#include <string>

#include "app/PlayerScript.h"
#include "app/PlayerScriptInternal.h"
#include "ui/WindowName.h"

namespace kv::app {

namespace {

constexpr std::string_view kMessageBox = ui::WindowName::messageBoxUI;
// Tries at a free random name before the walk gives up.
constexpr int kCreateTries = 10;

} // namespace

std::shared_ptr<PlayerScript> PlayerScript::logIn(const std::string& user, const std::string& password)
{
    auto script = std::make_shared<PlayerScript>();
    std::weak_ptr<PlayerScript> weak = script;
    script->waitFor(PlayerState::Login).dismissNotice();
    script->step("the account on the login scene", [weak, user, password](ClientApp& client, std::string&) {
        auto self = weak.lock();
        if (!self)
            return Status::Failed;
        PlayerScript taps;
        // After a login the scene remembers the account and hides its fields: that account goes on with start,
        // another one needs the fields back first.
        if (positionOf(client, kLoginScene, "inputUser"))
            taps.typeAccount(user, password);
        else if (rememberedAccount(client) == user)
            taps.tap(std::string(kServerList), "BTN_begin");
        else
            taps.changeAccount(user, password);
        self->insertNext(taps);
        return Status::Done;
    });
    auto tries = std::make_shared<int>(0);
    script->setTimeoutFrames(kDefaultTimeoutFrames * 4);
    script->step("the world", [weak, tries](ClientApp& client, std::string& reason) {
        auto self = weak.lock();
        if (!self)
            return Status::Failed;
        if (isIn(client, PlayerState::World))
            return Status::Done;
        if (isShown(client, kMessageBox)) {
            if (!isIn(client, PlayerState::CreateRole)) {
                reason = "the login was refused";
                return Status::Failed;
            }
            // A name someone else has: the box goes, and another name is drawn.
            PlayerScript taps;
            taps.tap(std::string(kMessageBox), "buttonOK");
            self->insertNext(taps);
            return Status::Waiting;
        }
        if (isIn(client, PlayerState::CreateRole)) {
            if (*tries >= kCreateTries) {
                reason = "no role could be created in " + std::to_string(kCreateTries) + " tries";
                return Status::Failed;
            }
            ++*tries;
            PlayerScript taps;
            taps.tap(std::string(kCreateRole), "buttonName").tap(std::string(kCreateRole), "buttonRegister");
            // The answer comes before the next decision.
            taps.waitUntil("the answer to the new role", [](ClientApp& c) {
                return !isIn(c, PlayerState::CreateRole) || isShown(c, kMessageBox) || isIn(c, PlayerState::World);
            });
            self->insertNext(taps);
        }
        return Status::Waiting;
    });
    // The story battle before character creation asks for taps on its way.
    script->markWait();
    script->setTimeoutFrames(kDefaultTimeoutFrames);
    return script;
}

std::shared_ptr<PlayerScript> PlayerScript::until(PlayerState state, const std::string& user,
                                                  const std::string& password, const std::string& screenshot)
{
    std::shared_ptr<PlayerScript> script;
    switch (state) {
    case PlayerState::Logo:
    case PlayerState::Login:
        script = std::make_shared<PlayerScript>();
        break;
    case PlayerState::ServerList:
        script = std::make_shared<PlayerScript>();
        // The strip of the chosen server opens the whole list.
        script->waitFor(PlayerState::Login).dismissNotice().tap(std::string(kServerList), "bg_lastBg1");
        break;
    case PlayerState::CreateRole:
    case PlayerState::World:
        if (user.empty()) {
            script = std::make_shared<PlayerScript>();
            script->step("an account", [state](ClientApp&, std::string& reason) {
                reason = "--until " + std::string(nameOf(state)) + " logs in: it needs --auto-login USER";
                return Status::Failed;
            });
            return script;
        }
        script = logIn(user, password);
        if (state == PlayerState::CreateRole) {
            // Only as far as the new account's character creation.
            script->m_steps.pop_back();
        }
        break;
    }
    script->waitSettled(state);
    if (!screenshot.empty())
        script->screenshot(screenshot);
    return script;
}

} // namespace kv::app
