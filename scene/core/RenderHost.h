#pragma once

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gpu/GpuContext.h"
#include "platform/stage/NativeInput.h"
#include "scene_events/EventDispatcher.h"

namespace kv::platform {
class EventLoop;
}

namespace kv::scene {

// What drawing needs of the scene graph's root instance: the current GPU context, the back-buffer size, the
// content scale factor, the profile and the registry of named shader programs. The root instance owns one
// and makes it current; tests make their own. The host must go before its context.
//
// After the context was lost and is back, the owner calls contextCreated(): the program registry starts empty
// and "context3DCreate" is dispatched here, on which textures (and then the hooked quad batches) make their GPU
// objects again.
class DisplayObject;
class RenderHost;

// An object that makes its GPU objects again when its host announces a new context, called right after
// "context3DCreate" is dispatched. The host keeps these in a list threaded through the objects themselves:
// quad batches come and go while frames are drawn, and an event listener would cost each of them allocations.
// Unhooks itself when it dies; a host that dies first lets go of every hook.
class ContextHook {
public:
    ContextHook() = default;
    ContextHook(const ContextHook&) = delete;
    ContextHook& operator=(const ContextHook&) = delete;

    // Onto that host's list, off any other first.
    void hook(RenderHost& host);
    void unhook();
    // The host it is hooked on, or null.
    RenderHost* hookedHost() const { return m_hookHost; }

protected:
    ~ContextHook() { unhook(); }
    virtual void onContextCreated() = 0;

private:
    friend class RenderHost;
    RenderHost* m_hookHost = nullptr;
    ContextHook* m_prevHook = nullptr;
    ContextHook* m_nextHook = nullptr;
};

class RenderHost : public EventDispatcher {
public:
    explicit RenderHost(platform::GpuContext* context = nullptr);
    ~RenderHost() override;

    // The host at work, or null.
    static RenderHost* current();
    void makeCurrent();
    // No host is at work any more.
    static void makeCurrentNone();

    // What the display objects below the scene graph ask of the scene at work (CurrentScene); a host that is no
    // scene graph answers as no scene does.
    virtual double sceneContentScaleFactor() const { return 1.0; }
    virtual DisplayObject* sceneRoot() const { return nullptr; }
    virtual void setSceneMouseCursor(platform::MouseCursor) { }

    platform::GpuContext* context() const { return m_context; }
    void setContext(platform::GpuContext* context);
    // A context exists and is not lost.
    bool contextValid() const { return m_context && !m_context->isLost(); }
    std::int32_t backBufferWidth() const { return m_context ? m_context->backBufferWidth() : 0; }
    std::int32_t backBufferHeight() const { return m_context ? m_context->backBufferHeight() : 0; }
    // Back-buffer pixels per stage unit, which textures made without a scale of their own take. A plain value
    // here; the root instance works it out from its view port and stage each time it is asked.
    virtual double contentScaleFactor() const { return m_contentScaleFactor; }
    void setContentScaleFactor(double value) { m_contentScaleFactor = value; }
    const std::string& profile() const { return m_profile; }
    void setProfile(std::string value) { m_profile = std::move(value); }

    // Forgets the programs of the old context and announces the new one.
    void contextCreated();
    // Changes whenever the context is replaced or re-created: GPU objects made under another generation are
    // gone, whether or not their owner heard "context3DCreate".
    std::uint64_t contextGeneration() const { return m_contextGeneration; }

    bool hasProgram(std::string_view name) const;
    // A none handle when nothing is registered under the name.
    platform::ProgramHandle getProgram(std::string_view name) const;
    // Replaces any program of the name; MissingContextError without a context.
    platform::ProgramHandle registerProgramFromSource(const std::string& name, const std::string& vertexSource,
                                                      const std::string& fragmentSource);
    void deleteProgram(std::string_view name);
    // Disposes and forgets every program.
    void clearPrograms();

    // Registered programs by a small key of the caller's (ShaderPrograms' flags), so that a frame finds its
    // programs without hashing their names. Every slot empties whenever a program is registered or deleted and
    // with the context, so a handle found here is always the one registered under its name.
    static constexpr std::size_t kProgramSlots = 160;
    // A none handle for an empty slot or a key past kProgramSlots.
    platform::ProgramHandle programInSlot(std::size_t slot) const
    {
        return slot < kProgramSlots ? m_programSlots[slot] : platform::ProgramHandle{};
    }
    void setProgramSlot(std::size_t slot, platform::ProgramHandle program)
    {
        if (slot < kProgramSlots)
            m_programSlots[slot] = program;
    }

    // The loop that asynchronous GPU work reports back on (compressed texture uploads); null: none.
    platform::EventLoop* eventLoop() const { return m_eventLoop; }
    void setEventLoop(platform::EventLoop* loop) { m_eventLoop = loop; }

    // While on, textures made on this host keep what they need to rebuild themselves after a context loss; off
    // until set (a scene graph takes it from its SceneSettings).
    bool handleLostContext() const { return m_handleLostContext; }
    void setHandleLostContext(bool value) { m_handleLostContext = value; }

    // The texture format the text fields of this host render into (TextField::defaultTextureFormat()).
    static constexpr std::string_view kDefaultTextTextureFormat = "bgraPacked4444";
    const std::string& textTextureFormat() const { return m_textTextureFormat; }
    void setTextTextureFormat(std::string_view value) { m_textTextureFormat = value; }

    // Values cached per GPU context, shared by every host on the same context.
    std::unordered_map<std::string, std::any>& contextData();

    // Expires when the host dies: lets objects that registered with it find out whether it is still there.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    platform::GpuContext* m_context = nullptr;
    platform::EventLoop* m_eventLoop = nullptr;
    double m_contentScaleFactor = 1.0;
    bool m_handleLostContext = false;
    std::string m_profile = "baselineConstrained";
    std::string m_textTextureFormat{kDefaultTextTextureFormat};
    std::uint64_t m_contextGeneration;
    std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
    void forgetPrograms();

    std::unordered_map<std::string, platform::ProgramHandle, StringHash, std::equal_to<>> m_programs;
    std::array<platform::ProgramHandle, kProgramSlots> m_programSlots{};
    friend class ContextHook;
    ContextHook* m_hooks = nullptr;
};

// A reference to the host an object registered with or made its GPU objects on, which may die first.
class HostLink {
public:
    void attach(RenderHost* host)
    {
        m_host = host;
        m_lifetime = host ? host->lifetime() : std::weak_ptr<const void>{};
        m_generation = host ? host->contextGeneration() : 0;
    }
    void reset() { attach(nullptr); }
    // The host while it lives, else null.
    RenderHost* host() const { return m_lifetime.expired() ? nullptr : m_host; }
    // The host's context while it is still the one that was current when attached (or last renewed).
    platform::GpuContext* sameContext() const
    {
        RenderHost* h = host();
        return h && h->contextGeneration() == m_generation ? h->context() : nullptr;
    }
    void renewGeneration()
    {
        if (RenderHost* h = host())
            m_generation = h->contextGeneration();
    }

private:
    RenderHost* m_host = nullptr;
    std::weak_ptr<const void> m_lifetime;
    std::uint64_t m_generation = 0;
};

} // namespace kv::scene
