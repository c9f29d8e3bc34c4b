#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "game/RoleName.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"

namespace kv::net::messages {
class CreateRoleAnswer;
}

namespace kv::game {

// What character creation asks of the screens around it.
class ICreateRoleViews {
public:
    virtual ~ICreateRoleViews() = default;
    // A short note that goes away by itself (the name checks).
    virtual void showLiteMessage(const std::string& section, const std::string& key) = 0;
    // A modal box (the server's refusals worth telling).
    virtual void showMessageBox(const std::string& section, const std::string& key) = 0;
    // The role exists: character creation closes, then one of the next two follows.
    virtual void closeCreateRole() = 0;
    virtual void showResReady() = 0;
    virtual void reAddMainScene() = 0;
};

// The result codes of the server's answer to a character-creation request.
struct CreateRoleResultType {
    static constexpr std::uint32_t SUCCESS = 0;
    static constexpr std::uint32_t NULL_NAME = 1;
    static constexpr std::uint32_t INVALID_NAME = 2;
    static constexpr std::uint32_t NULL_SEX = 3;
    static constexpr std::uint32_t HAS_ROLE = 4;
    static constexpr std::uint32_t ACCOUNT_HAS_ROLE = 5;
    static constexpr std::uint32_t SYSTEM_ERROR = 99;
};

// Character creation's behaviour without its drawing: the name checks, the request and the reactions to the
// answer's result codes.
class CreateRoleFlow {
public:
    static constexpr std::uint32_t SUCCESS = CreateRoleResultType::SUCCESS;
    static constexpr std::uint32_t NULL_NAME = CreateRoleResultType::NULL_NAME;
    static constexpr std::uint32_t INVALID_NAME = CreateRoleResultType::INVALID_NAME;
    static constexpr std::uint32_t NULL_SEX = CreateRoleResultType::NULL_SEX;
    static constexpr std::uint32_t HAS_ROLE = CreateRoleResultType::HAS_ROLE;
    static constexpr std::uint32_t ACCOUNT_HAS_ROLE = CreateRoleResultType::ACCOUNT_HAS_ROLE;

    // Listens for the answer on the game connection while it lives, unless `listen` is false: then the owner
    // passes the answer to onCreateRoleAnswer (a window that must outlive its own reaction does).
    explicit CreateRoleFlow(ICreateRoleViews& views, bool listen = true);
    ~CreateRoleFlow();
    CreateRoleFlow(const CreateRoleFlow&) = delete;
    CreateRoleFlow& operator=(const CreateRoleFlow&) = delete;

    std::int32_t sex = 0;

    // Checks the typed name (`promptText`: the input's "enter a name" text) and sends the request when it
    // passes; false (with a note shown) when it does not.
    bool onClickRegister(const std::string& name, const std::string& promptText);
    void onCreateRoleAnswer(const net::messages::CreateRoleAnswer& answer);
    // True for a name the server answered was someone else's, in this window's life.
    bool isTaken(std::string_view name) const { return m_takenNames.contains(name); }

private:
    ICreateRoleViews& m_views;
    net::CommandSubscription m_createRoleAnswer;
    // The name of the request under way: a "taken" answer is about this one.
    std::string m_sentName;
    std::set<std::string, std::less<>> m_takenNames;
};

} // namespace kv::game
