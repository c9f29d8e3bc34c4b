#pragma once
// The run's novice guide and guide groups for one test: made with the test and dropped with it, so every case
// starts with no guide table, nothing shown, no mask and no group table, as a new run does. They fill the slots
// of the HUD's run services the case made, or of their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hud/HudServices.h"
#include "hud/guide/NoviceGroups.h"
#include "hud/guide/NoviceGuide.h"

namespace kv::hud::test {

class TestGuide : public NoviceGuideEnvironment, public NoviceGroupEnvironment {
public:
    // What the guide and the groups read; an empty one answers nothing (the macros: the client's interpreter).
    std::function<MainMap*()> town;
    std::function<bool(const std::string& name, const std::vector<std::string>& args)> macros;
    std::function<bool(std::int32_t type)> canCall;

    TestGuide()
    {
        if (!HudServices::current())
            m_services.emplace();
        m_guide.emplace(*this);
        m_groups.emplace(this);
    }
    ~TestGuide() { end(); }
    TestGuide(const TestGuide&) = delete;
    TestGuide& operator=(const TestGuide&) = delete;

    NoviceGuide& guide() { return *m_guide; }
    NoviceGroups& groups() { return *m_groups; }
    // Drops both before what the test ends next (the windows the guides stand on).
    void end()
    {
        m_groups.reset();
        m_guide.reset();
    }

    MainMap* mainMap() override { return town ? town() : nullptr; }
    bool runMacro(const std::string& line, const std::string& name, const std::vector<std::string>& args) override
    {
        return macros ? macros(name, args) : NoviceGuideEnvironment::runMacro(line, name, args);
    }
    bool isMercenaryCanCall(std::int32_t type) override { return canCall && canCall(type); }
    std::int32_t openedLevelMapIndex() override { return 0; }
    std::int32_t heroesOnCampaignFormation() override { return 0; }

private:
    std::optional<HudServices> m_services;
    std::optional<NoviceGuide> m_guide;
    std::optional<NoviceGroups> m_groups;
};

} // namespace kv::hud::test
