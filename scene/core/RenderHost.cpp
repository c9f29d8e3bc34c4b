#include "scene/core/RenderHost.h"

#include "scene/core/RenderSupport.h"

namespace kv::scene {
namespace {
RenderHost* sCurrent = nullptr;
// One sequence for every host, so that a generation never repeats across hosts either.
std::uint64_t sNextGeneration = 0;
bool sHandleLostContext = false;

// Keyed by the context; an entry goes when its context is replaced or its last host dies.
std::unordered_map<const platform::GpuContext*, std::pair<int, std::unordered_map<std::string, std::any>>>&
contextDataTable()
{
    static std::unordered_map<const platform::GpuContext*, std::pair<int, std::unordered_map<std::string, std::any>>>
        table;
    return table;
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

RenderHost::RenderHost(platform::GpuContext* context)
    : mContext(context)
    , mContextGeneration(++sNextGeneration)
{
    retainContextData(mContext);
}

RenderHost::~RenderHost()
{
    releaseContextData(mContext);
    if (sCurrent == this)
        sCurrent = nullptr;
    if (contextValid()) {
        for (auto& [name, program] : mPrograms)
            mContext->disposeProgram(program);
    }
}

RenderHost* RenderHost::current() { return sCurrent; }

void RenderHost::makeCurrent() { sCurrent = this; }

void RenderHost::makeCurrentNone() { sCurrent = nullptr; }

void RenderHost::clearPrograms()
{
    if (contextValid()) {
        for (auto& [name, program] : mPrograms)
            mContext->disposeProgram(program);
    }
    mPrograms.clear();
}

void RenderHost::setContext(platform::GpuContext* context)
{
    releaseContextData(mContext);
    mContext = context;
    retainContextData(mContext);
    mPrograms.clear();
    mContextGeneration = ++sNextGeneration;
}

void RenderHost::contextCreated()
{
    makeCurrent();
    mPrograms.clear();
    mContextGeneration = ++sNextGeneration;
    dispatchEventWith(Event::CONTEXT3D_CREATE, false, mContext);
}

bool RenderHost::handleLostContext() { return sHandleLostContext; }
void RenderHost::setHandleLostContext(bool value) { sHandleLostContext = value; }

std::unordered_map<std::string, std::any>& RenderHost::contextData()
{
    auto& entry = contextDataTable()[mContext];
    if (entry.first == 0)
        entry.first = 1; // a host without a context still gets a table of its own
    return entry.second;
}

bool RenderHost::hasProgram(std::string_view name) const { return mPrograms.find(name) != mPrograms.end(); }

platform::ProgramHandle RenderHost::getProgram(std::string_view name) const
{
    auto it = mPrograms.find(name);
    return it == mPrograms.end() ? platform::ProgramHandle{} : it->second;
}

platform::ProgramHandle RenderHost::registerProgramFromSource(const std::string& name,
                                                              const std::string& vertexSource,
                                                              const std::string& fragmentSource)
{
    deleteProgram(name);
    RenderHost* previous = sCurrent;
    sCurrent = this;
    platform::ProgramHandle program;
    try {
        program = RenderSupport::assembleShaders(vertexSource, fragmentSource);
    } catch (...) {
        sCurrent = previous;
        throw;
    }
    sCurrent = previous;
    mPrograms[name] = program;
    return program;
}

void RenderHost::deleteProgram(std::string_view name)
{
    auto it = mPrograms.find(name);
    if (it == mPrograms.end())
        return;
    if (mContext)
        mContext->disposeProgram(it->second);
    mPrograms.erase(it);
}

} // namespace kv::scene
