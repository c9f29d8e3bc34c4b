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
// end, beside the services registered to end with the run. Once the whole run has gone, a layer whose current
// object it left set (in base::CurrentRun) fails the case.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/BaseServices.h"
#include "base/CurrentRun.h"
#include "base/Environment.h"
#include "base/RunScope.h"
#include "base/WordFilter.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "platform/Log.h"
#include "ui/WindowSystem.h"

namespace kv::test {

// The environment's chance draws `values` in turn, from the first again after the last: the same spread of
// draws every run.
inline void drawInTurn(std::vector<double> values)
{
    base::Environment::setRandomSource(
        [values = std::move(values), next = std::size_t{0}]() mutable { return values[next++ % values.size()]; });
}

// Fails the case for each layer whose current object is set when the run has gone and was not before it began.
// The scene's are not asked: the host a case draws on is the ground it stands on, made before the run and made
// current when the case opens it, and a host or scene graph leaves its slot as it goes, so one still there is
// alive.
class RunLeftCheck {
public:
    RunLeftCheck() = default;
    ~RunLeftCheck()
    {
        std::vector<base::RunLayer> left = base::CurrentRun::left(m_before);
        std::erase_if(left, [](base::RunLayer layer) {
            return layer == base::RunLayer::RenderHost || layer == base::RunLayer::SceneGraph;
        });
        if (left.empty())
            return;
        const std::string what = "the run ended with its current " + base::CurrentRun::names(left) + " still set";
#if defined(KV_BENCH_PROGRAM)
        // A benchmark has no case to fail, nor gtest to fail it with.
        platform::logError(what);
#else
        ADD_FAILURE() << what;
#endif
    }
    RunLeftCheck(const RunLeftCheck&) = delete;
    RunLeftCheck& operator=(const RunLeftCheck&) = delete;

private:
    base::CurrentRun::Held m_before = base::CurrentRun::held();
};

// Below the engine (base, kit, the local world): the base layer's run object (BaseServices: the word lists, the
// debug overlay, the codec), the services registered to end with the run and the class-wide state of the base
// layer (the resource manager and its loader context go as the run does, after the engine, as ClientApp drops
// them).
class BaseRun {
public:
    BaseRun() = default;
    ~BaseRun()
    {
        end();
        // Kept by end(): a case may end its run and go on with its resources.
        base::ResourceManager::clearInstance();
        base::ResourceLoaderContext::setDefaultContext(nullptr);
    }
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
    // First, so it looks once everything of the run has gone.
    RunLeftCheck m_leftCheck;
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
