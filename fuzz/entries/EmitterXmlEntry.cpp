// Arbitrary text as a particle emitter's XML configuration over a recording GPU context. A system that is made
// runs for a few steps; its particles stay within its capacity.
#include <memory>
#include <string_view>

#include "base/Environment.h"
#include "base/Errors.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "platform/Log.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/particles/EmitterParticleSystem.h"
#include "scene/textures/Texture.h"

using namespace kv::scene;

namespace {

struct Scene {
    Scene()
        : context(nullptr, 256, 256)
        , host(&context)
    {
        kv::platform::setLogLevel(kv::platform::LogLevel::Off);
        host.makeCurrent();
        texture = Texture::empty(16, 16, true, false);
    }
    kv::platform::RecordingGpuContext context;
    RenderHost host;
    std::shared_ptr<Texture> texture;
};

} // namespace

void kv::fuzz::fuzzEmitterXml(std::span<const std::uint8_t> data)
{
    // Made once for the fuzzing process (libFuzzer calls the entry millions of times): a context per input
    // would cost more than the parse.
    static Scene scene;
    // One sequence of "random" numbers per input, so a crash replays.
    std::uint32_t state = 0x9E3779B9u;
    base::Environment::setRandomSource([&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24);
    });
    const std::string_view xml(reinterpret_cast<const char*>(data.data()), data.size());
    try {
        auto system = EmitterParticleSystem::create(xml, scene.texture);
        if (system) {
            system->start(0.5);
            for (int step = 0; step < 4; ++step) {
                system->advanceTime(0.1);
                fuzzCheck(system->numParticles() >= 0 && system->numParticles() <= system->capacity(),
                          "the living particles fit the capacity");
            }
        }
    } catch (const base::Error&) {
        // A refusal the system reports as an error is handled input.
    }
    base::Environment::reset();
}
