#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/core/IKvAnimation.h"
#include "engine/core/IKvEffect.h"
#include "engine/effect/DisplayPose.h"
#include "scene/animation/IAnimatable.h"
#include "scene/display/Sprite.h"

namespace kv::scene {
class Juggler;
}

namespace kv::engine {

class IKvEffectMover;
class KvEffectImageBase;
class KvTextureManager;

// A played effect: a sprite of layers on a clock of whole milliseconds. It plays `loop` passes of its length
// (a negative loop plays until disposed), optionally stretching one pass over a real duration, and then
// disposes itself or, with auto-dispose off, leaves its juggler and stays as it is.
//
// Build it with create (or make for subclasses): the constructor only sets fields, init then runs the
// overridable building steps so they reach the subclass.
//
// The clock keeps the fractions of milliseconds between frames, so 60 steps of 1/60 s add up to 1000 ms. A
// layer without tracks is never shown and adds nothing to the length; an effect of length 0 counts one pass
// per positive step.
class KvEffect : public scene::Sprite, public scene::IAnimatable, public IKvAnimation, public IKvEffect {
public:
    explicit KvEffect(std::int32_t dir = 3);
    ~KvEffect() override;

    static std::shared_ptr<KvEffect> create(const base::JsonValue* config = nullptr, std::int32_t dir = 3,
                                            KvTextureManager* textureManager = nullptr);
    template <class T, class... Args>
    static std::shared_ptr<T> make(const base::JsonValue* config, std::int32_t dir, KvTextureManager* textureManager,
                                   Args&&... args)
    {
        auto effect = std::make_shared<T>(std::forward<Args>(args)...);
        effect->init(config, dir, textureManager);
        return effect;
    }

    // The shared manager of effect layer textures (destroy buffer 255).
    static KvTextureManager& effectKvTextureManager();
    // Tests: drops the shared texture manager.
    static void clearAll();

    std::int32_t dir() const { return m_dir; }
    virtual void setDir(std::int32_t value);
    const std::weak_ptr<void>& atObject() const { return m_atObject; }
    std::int32_t atDepth() const { return m_atDepth; }
    // Set by the effect manager when it places the effect.
    void setAt(std::weak_ptr<void> object, std::int32_t depth)
    {
        m_atObject = std::move(object);
        m_atDepth = depth;
    }
    const std::string& effectCode() const { return m_effectCode; }
    const std::vector<std::shared_ptr<KvEffectImageBase>>& effectImages() const { return m_effectImages; }
    std::int32_t effectTimeLimit() const { return m_timeLimit; }
    void setEffectTimeLimit(std::int32_t value) { m_timeLimit = value; }
    std::int32_t showAtTime() const { return m_showAtTime; }
    scene::Juggler* atJuggler() const { return m_atJuggler; }
    std::int32_t currentTimeMS() const { return m_currentTimeMS; }
    std::int32_t currentLoop() const { return m_currentLoop; }
    std::int32_t loop() const { return m_loop; }
    bool completeAutoDispose() const { return m_completeAutoDispose; }
    bool isDisposed() const { return m_disposed; }
    IKvEffectMover* mover() const { return m_mover.get(); }
    // Built by the effect manager from its table: at the end of its last pass, held by nobody else, it goes back
    // to the manager to be shown again instead of being disposed.
    bool recyclable() const { return m_recyclable; }
    void setRecyclable(const void* builtFrom);
    const void* builtFrom() const { return m_builtFrom; }
    // True when nothing but its parent and its juggler holds it (the caller's own reference counted as one).
    bool heldOnlyByScene() const;
    // Leaves its juggler, its parent and its mover, as at the end of a pass that does not dispose.
    void detachFromScene();
    // Back to the state it was built in, to be shown again: clock, passes, layers and their tracks.
    void restartForReuse(std::int32_t dir);
    // Runs its layers' tracks through one pass, out of any juggler, and goes back to its built state: what the
    // tracks make at their first showing (their tweens) is made now. For an effect kept for reuse.
    void warmUp();

    virtual void setEffectMover(std::shared_ptr<IKvEffectMover> mover);
    virtual void clearEffectMover();
    virtual void createByConfigObj(const base::JsonValue& config, KvTextureManager* textureManager = nullptr);
    virtual void setEffectImageLayer(const std::shared_ptr<KvEffectImageBase>& layer, std::uint32_t layerIndex);
    virtual void addEffectImage(const std::shared_ptr<KvEffectImageBase>& layer, bool refresh = false);
    virtual void removeEffectImage(const std::shared_ptr<KvEffectImageBase>& layer, bool refresh = false,
                                   bool dispose = false);
    virtual void refreshTimeLimit();

    void playEffect(std::int32_t loop = 1, std::int32_t effectTime = 0, scene::Juggler* atJuggler = nullptr,
                    bool completeAutoDispse = true) override;
    void advanceTime(double time) override;
    void AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;

    std::shared_ptr<scene::DisplayObject> effectDisplay() override { return shared_from_this(); }
    void dispose() override;

protected:
    // The second phase of construction: the configuration (when given), the direction, not touchable.
    virtual void init(const base::JsonValue* config, std::int32_t dir, KvTextureManager* textureManager);
    // A pass ended with the passes used up: dispose, or leave the juggler and stay.
    virtual void completeEffect();
    // Notes the state restartForReuse goes back to (a subclass keeping its effects for reuse).
    void keepBuiltState();
    // Whole milliseconds of a step of `time` seconds, the fraction carried to the next step.
    std::int32_t takeStep(double time);

    std::int32_t m_currentTimeMS = 0;
    std::int32_t m_timeLimit = 0;
    std::vector<std::shared_ptr<KvEffectImageBase>> m_effectImages;
    bool m_effectCreated = false;
    std::int32_t m_loop = 1;
    std::int32_t m_currentLoop = 0;
    scene::Juggler* m_atJuggler = nullptr;
    std::int32_t m_showAtTime = 0;
    std::string m_effectCode;
    std::weak_ptr<void> m_atObject;
    std::int32_t m_atDepth = 0;
    std::int32_t m_dir = 3;
    bool m_completeAutoDispose = true;
    std::shared_ptr<IKvEffectMover> m_mover;
    bool m_disposed = false;
    bool m_wrapped = false;
    double m_fraction = 0;
    bool m_recyclable = false;
    const void* m_builtFrom = nullptr;
    // As built: what restartForReuse puts back.
    DisplayPose m_builtPose;
    std::int32_t m_builtTimeLimit = 0;
};

} // namespace kv::engine
