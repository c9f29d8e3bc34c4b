#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "hud/ClientListeners.h"

namespace kv::hud {

// What the groups' tests read of features that live elsewhere.
class NoviceGroupEnvironment {
public:
    virtual ~NoviceGroupEnvironment() = default;
    virtual bool isMercenaryCanCall(std::int32_t type) = 0;
    virtual std::int32_t openedLevelMapIndex() = 0;
    virtual std::int32_t heroesOnCampaignFormation() = 0;
};

// The guide groups of one run: the table of steps and the message hooks that end them. While it lives it fills
// the groups slot of the HUD's run services, which current() and NoviceGroupManager's class-wide calls read.
class NoviceGroups {
public:
    using Test = bool (*)();
    struct Group {
        Test func = nullptr;
        std::string uiName;
    };

    // Without an environment the tests that need one fail.
    explicit NoviceGroups(NoviceGroupEnvironment* environment = nullptr);
    ~NoviceGroups();
    NoviceGroups(const NoviceGroups&) = delete;
    NoviceGroups& operator=(const NoviceGroups&) = delete;

    static NoviceGroups* current();

    NoviceGroupEnvironment* environment() const { return m_environment; }
    // Fills the table and registers the message hooks; a second call changes nothing.
    void initFunctions();
    const Group* group(std::string_view noviceId) const;
    std::size_t groupCount() const { return m_noviceIdFuncs.size(); }

private:
    void add(Test func, std::string_view uiName, std::initializer_list<std::string_view> ids);

    NoviceGroupEnvironment* m_environment;
    std::map<std::string, Group, std::less<>> m_noviceIdFuncs;
    // Last: the hooks go before the table they read.
    ClientListeners m_listeners;
};

} // namespace kv::hud
