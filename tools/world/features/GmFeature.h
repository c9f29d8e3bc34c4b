#pragma once

#include <string>

#include "tools/world/WorldFeature.h"

namespace kv::world {

// GM command lines of the local world, answered in debug builds only (a release world refuses every line, so
// a client still gets its answer). Carried out: "fight" (BattleFeature), "gold N" (adds gold), "help"; the
// lines the GM console carries out itself and also sends ("plot", "showUI", "closeUI", "client") are
// acknowledged; any other line answers that the command is unknown.
class GmFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "gm";

    // Whether the world was built as a debug build.
    static bool debugBuild();

    explicit GmFeature(bool enabled = debugBuild())
        : m_enabled(enabled)
    {
    }

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;

private:
    bool m_enabled;
};

} // namespace kv::world
