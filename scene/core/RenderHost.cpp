/*
 * Keeps one host's shader programs and context hooks, and the data that hosts on the same GPU
 * context share. Both setContext() and contextCreated() empty the program registry without
 * disposing anything and take a new generation, by which a HostLink tells that its GPU objects are
 * gone. Only contextCreated() also dispatches the event and runs the hooks. Shared data is counted
 * per context: the constructor and setContext() retain it, setContext() and the destructor release
 * it.
 */
#include "scene/core/RenderHost.h"
#include "scene/core/RequireHost.h"

#include "base/CurrentRun.h"
#include "base/Errors.h"

namespace kv::scene {
namespace {
// What hosts share through their GPU contexts, for the process as the contexts are: the data kept per context
// (keyed by it; an entry goes when its context is replaced or its last host dies), and one sequence of
// generations for every host, so that a generation never repeats across hosts either.
struct ContextShare {
    std::unordered_map<const platform::GpuContext*, std::pair<int, std::unordered_map<std::string, std::any>>> data;
    std::uint64_t nextGeneration = 0;
};

ContextShare& contextShare()
{
    // Built on first use, so a host constructed during static initialization finds it ready.
    static ContextShare share;
    return share;
}

std::unordered_map<const platform::GpuContext*, std::pair<int, std::unordered_map<std::string, std::any>>>&
contextDataTable()
{
    return contextShare().data;
}

void retainContextData(const platform::GpuContext* context)
{
    if (context)
        ++contextDataTable()[context].first;
}

void releaseContextData(const platform::GpuContext* context)
{
    auto& table = contextDataTable();
    auto it = table.find(context);
    if (it != table.end() && --it->second.first <= 0)
        table.erase(it);
}
} // namespace

// The increment comes first, so generations start at 1 and 0 stays free for a HostLink attached to
// no host.
RenderHost::RenderHost(platform::GpuContext* context)
    : m_context(context)
    , m_contextGeneration(++contextShare().nextGeneration)
{
    retainContextData(m_context);
}

RenderHost::~RenderHost()
{
    // Clears each hook's pointers as well as the list, so that a hook dying later returns early
    // from unhook() and does not reach into this host.
    while (ContextHook* hook = m_hooks) {
        m_hooks = hook->m_nextHook;
        hook->m_hookHost = nullptr;
        hook->m_prevHook = nullptr;
        hook->m_nextHook = nullptr;
    }
    releaseContextData(m_context);
    base::CurrentRun::leave(base::RunLayer::RenderHost, this);
    if (contextValid()) {
        for (auto& [name, program] : m_programs)
            m_context->disposeProgram(program);
    }
}

RenderHost* RenderHost::current() { return base::CurrentRun::get<RenderHost>(base::RunLayer::RenderHost); }

void RenderHost::makeCurrent() { base::CurrentRun::set(base::RunLayer::RenderHost, this); }

void RenderHost::makeCurrentNone() { base::CurrentRun::set(base::RunLayer::RenderHost, nullptr); }

// No host at work and a host whose context is absent or lost end in the same exception, so a
// caller can use the returned host's context without a null check.
RenderHost& requireValidHost()
{
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    return *host;
}

void RenderHost::clearPrograms()
{
    if (contextValid()) {
        for (auto& [name, program] : m_programs)
            m_context->disposeProgram(program);
    }
    forgetPrograms();
}

void RenderHost::forgetPrograms()
{
    m_programs.clear();
    // Slots hold copies of the handles in the map, so both must empty together or programInSlot()
    // would return a forgotten program.
    m_programSlots.fill({});
}

void RenderHost::setContext(platform::GpuContext* context)
{
    // With two hosts on a context the count drops from 2 to 1 and its data stays; a sole host
    // takes it from 1 to 0 and the data goes, even when it is given the same context again.
    releaseContextData(m_context);
    m_context = context;
    retainContextData(m_context);
    forgetPrograms();
    m_contextGeneration = ++contextShare().nextGeneration;
}

void RenderHost::contextCreated()
{
    // Made current and given its new generation before the dispatch, so listeners that look up the
    // current host find this one, and links they attach or renew record the generation that is now
    // valid.
    makeCurrent();
    forgetPrograms();
    m_contextGeneration = ++contextShare().nextGeneration;
    dispatchEventWith(Event::CONTEXT3D_CREATE, false, m_context);
    for (ContextHook* hook = m_hooks; hook;) {
        // Read before the call, since a hook that unhooks itself in onContextCreated() clears its
        // own m_nextHook.
        ContextHook* next = hook->m_nextHook;
        hook->onContextCreated();
        hook = next;
    }
}

void ContextHook::hook(RenderHost& host)
{
    // Needed even when the host is the same: linking an object that is already on the list would
    // overwrite its neighbours' order. New hooks go to the front, so the latest one is called
    // first.
    unhook();
    m_hookHost = &host;
    m_nextHook = host.m_hooks;
    if (m_nextHook)
        m_nextHook->m_prevHook = this;
    host.m_hooks = this;
}

void ContextHook::unhook()
{
    if (!m_hookHost)
        return;
    // No previous hook means this one is the head, which the host itself points at.
    if (m_prevHook)
        m_prevHook->m_nextHook = m_nextHook;
    else
        m_hookHost->m_hooks = m_nextHook;
    if (m_nextHook)
        m_nextHook->m_prevHook = m_prevHook;
    m_hookHost = nullptr;
    m_prevHook = nullptr;
    m_nextHook = nullptr;
}

std::unordered_map<std::string, std::any>& RenderHost::contextData()
{
    // The reference stays good while other contexts are added, but ends when this context's entry
    // is erased.
    auto& entry = contextDataTable()[m_context];
    if (entry.first == 0)
        entry.first = 1; // a host without a context still gets a table of its own
    return entry.second;
}

bool RenderHost::hasProgram(std::string_view name) const { return m_programs.find(name) != m_programs.end(); }

platform::ProgramHandle RenderHost::getProgram(std::string_view name) const
{
    auto it = m_programs.find(name);
    return it == m_programs.end() ? platform::ProgramHandle{} : it->second;
}

platform::ProgramHandle RenderHost::registerProgramFromSource(const std::string& name, const std::string& vertexSource,
                                                              const std::string& fragmentSource)
{
    // The old program goes before the context is checked, so when this throws the name is left
    // unregistered.
    deleteProgram(name);
    if (!contextValid())
        throw base::MissingContextError();
    const platform::ProgramHandle program = m_context->createProgram(vertexSource, fragmentSource);
    // Slot keys belong to the caller and say nothing of names here, so every slot is emptied, not
    // just one.
    m_programSlots.fill({});
    m_programs[name] = program;
    return program;
}

void RenderHost::deleteProgram(std::string_view name)
{
    auto it = m_programs.find(name);
    if (it == m_programs.end())
        return;
    if (m_context)
        m_context->disposeProgram(it->second);
    m_programs.erase(it);
    m_programSlots.fill({});
}

} // namespace kv::scene
