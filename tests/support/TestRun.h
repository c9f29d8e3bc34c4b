#pragma once
// The run of one test case, built as ClientApp builds a run and dropped at the case's end in its order, so the
// next case starts as a new run does, whatever ran before it: no case keeps a list of what to clear.
//
// One class a layer, each holding the run objects of its layer over those of the layers below it; a program
// takes the one of its highest layer. Declare it after the ground the case stands on (its native stage, its
// recording scene), which must outlive the engine, and before anything that reaches the run (windows, a
// window environment, models), so that those find the run's objects and go before them.
//
// What is still kept class-wide (the environment's clock and language lookup) is reset here once, at the run's
// end, beside the services registered to end with the run.

#include <optional>

#include "base/BaseServices.h"
#include "base/Environment.h"
#include "base/RunScope.h"
#include "base/WordFilter.h"
#include "engine/basic/KvEng.h"
#include "ui/WindowSystem.h"

namespace kv::test {

// Below the engine (base, kit, the local world): the base layer's run object (BaseServices: the word lists, the
// debug overlay, the codec), the services registered to end with the run and the class-wide state of the base
// layer.
class BaseRun {
public:
    BaseRun() = default;
    ~BaseRun() { end(); }
    BaseRun(const BaseRun&) = delete;
    BaseRun& operator=(const BaseRun&) = delete;

    static void end()
    {
        base::RunScope::end();
        base::Environment::reset();
        // A run played after this one in the same case (restart) starts without this one's words.
        base::WordFilter::clearAll();
    }

private:
    base::BaseServices m_base;
};

// The engine of the run (made by the first call that asks for it) with its scene, jugglers, textures and
// tables: ended after what was registered to end with the run, as ClientApp ends its ground last.
class EngineRun : public BaseRun {
public:
    EngineRun() = default;
    ~EngineRun() { end(); }

    static void end()
    {
        base::RunScope::end();
        engine::KvEng::clearAll();
        BaseRun::end();
    }
};

// The window system of the run over its engine: the registry, the layouts, the atlases, the language, the
// icons' and widgets' shared parts.
class UiRun : public EngineRun {
public:
    UiRun() { m_windows.emplace(); }
    ~UiRun() { m_windows.reset(); }

    ui::WindowSystem& windows() { return *m_windows; }
    // Ends this run and starts the next in its place, for a case that plays several runs one after the other.
    void restart()
    {
        m_windows.reset();
        end();
        m_windows.emplace();
    }

protected:
    // For the layers above: their windows end before the state the windows reach, as ClientApp's setups end
    // before its session.
    void endWindows() { m_windows.reset(); }

private:
    std::optional<ui::WindowSystem> m_windows;
};

} // namespace kv::test
