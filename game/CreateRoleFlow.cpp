#include "game/CreateRoleFlow.h"

#include <string>

#include "game/GameContext.h"
#include "game/LoginFlow.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "platform/Log.h"

namespace kv::game {

CreateRoleFlow::CreateRoleFlow(ICreateRoleViews& views, bool listen)
    : m_views(views)
{
    if (net::GameClient* client = listen ? GameContext::gameClient() : nullptr)
        m_createRoleAnswer = client->on<net::messages::CreateRoleAnswer>(this, &CreateRoleFlow::onCreateRoleAnswer);
}

CreateRoleFlow::~CreateRoleFlow() = default;

bool CreateRoleFlow::onClickRegister(const std::string& name, const std::string& promptText)
{
    const RoleName::Verdict verdict = RoleName::check(name, promptText, sex);
    if (!verdict.ok()) {
        m_views.showLiteMessage(verdict.section, verdict.key);
        return false;
    }
    net::GameClient* client = GameContext::gameClient();
    if (!client) {
        platform::logError("create role: there is no game connection");
        return false;
    }
    if (!client->isConnected())
        client->reconnect();
    auto request = std::make_shared<net::messages::CreateRoleRequest>();
    request->name = name;
    request->sex = static_cast<std::uint32_t>(sex);
    request->serverId = GameContext::loginServerSid();
    client->sendNetComamnd(request);
    m_sentName = name;
    return true;
}

void CreateRoleFlow::onCreateRoleAnswer(const net::messages::CreateRoleAnswer& answer)
{
    switch (answer.result) {
    case SUCCESS: {
        // Closing may destroy this flow with its window: only locals from here on.
        ICreateRoleViews& views = m_views;
        views.closeCreateRole();
        if (LoginFlow::loginFromType() == 0)
            views.showResReady();
        else if (LoginFlow::loginFromType() == 1)
            views.reAddMainScene();
        GameContext::setEnterWorldPlot(true);
        return;
    }
    // The refusals for a missing name, a missing sex and an account that already has a role are told as well:
    // ignored, the player's tap on the button would meet no answer at all, and the window would just stay.
    case NULL_NAME:
        m_views.showMessageBox("CreateRolePage", "enterName");
        return;
    case INVALID_NAME:
        m_views.showMessageBox("MessageTitle", "invalliRoleName");
        return;
    case NULL_SEX:
        m_views.showMessageBox("MessageTitle", "selectSex");
        return;
    case HAS_ROLE:
        if (!m_sentName.empty())
            m_takenNames.insert(m_sentName);
        m_views.showMessageBox("MessageTitle", "hasRoleName");
        return;
    case ACCOUNT_HAS_ROLE:
        m_views.showMessageBox("MessageTitle", "accountHasRole");
        return;
    default:
        platform::logError("create role: the server refused with result " + std::to_string(answer.result));
        return;
    }
}

} // namespace kv::game
