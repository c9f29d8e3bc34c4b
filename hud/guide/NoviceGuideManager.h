#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hud/guide/NoviceGuide.h"
#include "hud/guide/NoviceGuideRules.h"

namespace kv::hud {

// The novice guide: every 500 ms the guides of the guide table are checked on the open windows (bottom to
// top) and on the town map; a guide whose condition holds is shown on its window's guide layer, pinned to
// its target, with its picture, effects, text, hole, sound and client macros; one whose condition fails is
// taken away. Nothing is stored: a guide ends because the player's state has moved on.
// The class-wide calls forward to the run's NoviceGuide; without one there are no guides.
class NoviceGuideManager {
public:
    static constexpr std::int64_t CHECK_MS = NoviceGuideRules::CHECK_MS;
    static constexpr std::string_view MAIN_MAP = NoviceGuideRules::MAIN_MAP;
    static constexpr std::uint32_t TEXT_COLOR = NoviceGuideRules::TEXT_COLOR;

    NoviceGuideManager() = delete;

    static NoviceGuide* guide() { return NoviceGuide::current(); }

    static void initConfig(const base::JsonValue* config)
    {
        if (NoviceGuide* g = guide())
            g->initConfig(config);
    }
    static const base::JsonValue* getNoviceGuideConfigById(std::string_view guideId)
    {
        return guide() ? guide()->getNoviceGuideConfigById(guideId) : nullptr;
    }
    static std::size_t guideCountOf(std::string_view uiName) { return guide() ? guide()->guideCountOf(uiName) : 0; }
    // Starts the 500 ms polling on the loop.
    static void init(platform::EventLoop& loop)
    {
        if (NoviceGuide* g = guide())
            g->start(loop);
    }
    static bool isAllowedMacro(std::string_view name) { return NoviceGuideRules::isAllowedMacro(name); }
    static bool isSafeResourceName(std::string_view name) { return NoviceGuideRules::isSafeResourceName(name); }

    // One polling cycle.
    static void checkAllUINoviceGuide()
    {
        if (NoviceGuide* g = guide())
            g->checkAllUINoviceGuide();
    }
    static void checkIntactUINoviceGuide(ui::KvUIBase& ui)
    {
        if (NoviceGuide* g = guide())
            g->checkIntactUINoviceGuide(ui);
    }
    static void checkIntactMainMapNoviceGuide()
    {
        if (NoviceGuide* g = guide())
            g->checkIntactMainMapNoviceGuide();
    }

    static bool isGuideMask() { return guide() && guide()->isGuideMask(); }
    static NoviceGuideMaskShape* guideMask() { return guide() ? guide()->guideMask() : nullptr; }
    static scene::Sprite* shownGuide(std::string_view guideId)
    {
        return guide() ? guide()->shownGuide(guideId) : nullptr;
    }
    // Macro lines run and sounds started since the start (for the screens that report them).
    static const std::vector<std::string>& macrosRun();

    // The guide record interface: accepted, kept nowhere.
    static void addNoviceRecord(std::string_view, const void*) { }
    static void removeNoviceRecord(std::string_view, const void* = nullptr) { }
    static void removeNoviceRecords(const std::vector<std::string>&) { }
    static void addNoviceCompleteFunc(std::string_view, std::function<void()>) { }
    static void removeNoviceCompleteFunc(std::string_view) { }
};

} // namespace kv::hud
