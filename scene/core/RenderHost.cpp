#include "scene/core/RenderHost.h"

#include "scene/core/RenderSupport.h"

namespace kv::scene {
namespace {
RenderHost* sCurrent = nullptr;
// One sequence for every host, so that a generation never repeats across hosts either.
std::uint64_t sNextGeneration = 0;
} // namespace

RenderHost::RenderHost(platform::GpuContext* context)
    : mContext(context)
    , mContextGeneration(++sNextGeneration)
{
}

RenderHost::~RenderHost()
{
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
    mContext = context;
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
