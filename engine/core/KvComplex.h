#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IKvAnimation.h"
#include "scene/animation/IAnimatable.h"
#include "scene/display/Sprite.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {
class Event;
class Juggler;
} // namespace kv::scene

namespace kv::engine {

class IKvEffect;
class KvModelDisplay;
class KvTextureManager;

// A character made of model displays that act as one: a body that plays the actions and typed parts that
// (unless configured otherwise) copy each action start of the body and run on its clock. It turns as a whole
// by mirroring its model and effect containers, keeps its models in depth order (re-sorted at the next
// advanceTime after a depth change), keeps continued effects until removed, and can hide a part for a while.
//
// Children, bottom to top: models, name label, lower effects, upper effects.
// Make it with std::make_shared (it hands itself to jugglers). A juggler it joins must outlive that membership:
// leave it (addToJuggler(nullptr)) or destroy the complex before the juggler goes. destroy and dispose may be called
// twice and from inside the complex's own callbacks (an action start, a delayed call); the second call does nothing.
class KvComplex : public scene::Sprite, public scene::IAnimatable, public IKvAnimation {
public:
    static constexpr std::int32_t DIR_RIGHT = 3;
    // Effects each of the role's effect layers holds without growing.
    static constexpr std::size_t EFFECTS_HELD = 8;

    // A null manager means the shared one.
    explicit KvComplex(std::string_view modelId, KvTextureManager* textureManager = nullptr);
    ~KvComplex() override;

    bool isDestoryed() const { return m_isDestoryed; }
    void addToJuggler(scene::Juggler* juggler);
    scene::Juggler* atJuggler() const { return m_atJuggler; }
    virtual void setBodyModel(std::shared_ptr<KvModelDisplay> model);
    const std::shared_ptr<KvModelDisplay>& bodyModel() const { return m_bodyModel; }
    scene::Sprite& modelCon() const { return *m_modelCon; }
    scene::Sprite& effectConUp() const { return *m_effectConUp; }
    scene::Sprite& effectConDown() const { return *m_effectConDown; }
    scene::Sprite& nameText() const { return *m_nameText; }

    static std::string getContinuedEffId(std::string_view type, std::string_view id);
    virtual void addContiuedEffectShow(std::string_view type, std::string_view id, std::shared_ptr<IKvEffect> eff,
                                       std::int32_t depth = 1);
    virtual void clearContiuedEffect(std::string_view type, std::string_view id);
    virtual void clearAllContinuedEffect();
    std::size_t continuedEffectCount() const { return m_continueEffectMap.size(); }

    virtual void addPart(std::string_view modelId);
    virtual void addPartInTo(std::string_view partType, std::shared_ptr<KvModelDisplay> model, bool syncAction = true);
    virtual void deletePartByType(std::string_view partType);
    std::shared_ptr<KvModelDisplay> getPartByType(std::string_view partType) const;
    virtual void sortPartDepth();
    static double partSortFun(scene::DisplayObject& a, scene::DisplayObject& b);
    virtual void doDepth();
    virtual void onDepthChange(scene::Event& e);
    virtual void setPartVisibleByType(std::string_view pType, bool v, std::int32_t autoResetTimeMS = 0);

    const std::string& currentAction() const;
    std::int32_t currentDir() const { return m_dir; }
    bool isMirror() const { return m_isMirror; }
    std::int32_t getDirOffsetX(std::int32_t offset) const { return m_isMirror ? -offset : offset; }
    std::int32_t getDirOffsetY(std::int32_t offset) const { return offset; }
    std::int32_t getActionDefaultTime(std::string_view act) const;
    virtual void onBodyAction(scene::Event& e);
    virtual void setDefaultAction(std::string_view act, std::int32_t actTime);
    virtual void doDefaultAction();
    // A negative time means the action's configured time.
    virtual void doAction(std::string_view act, std::int32_t actTime, std::int32_t loop = 1);
    virtual void setDir(std::int32_t dir);
    virtual void faceToTargetPoint(const scene::Point& targetPoint);
    // The direction faceToTargetPoint turns to for a point at (dx, dy) from the complex (screen y downwards).
    static std::int32_t dirTowards(double dx, double dy);

    void advanceTime(double time) override;
    void AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;

    virtual void destroy();
    void dispose() override;

private:
    bool isSynced(std::string_view partType) const;
    template <class Step>
    void stepModels(const Step& step);
    void listenToBody();
    void stopListeningToBodyOf(KvModelDisplay& body);

    bool m_isDestoryed = false;
    bool m_disposing = false;
    // Set while the models are being stepped; the body's action start during it marks the synced parts as done.
    bool m_stepping = false;
    bool m_bodyRestartedInStep = false;
    std::int32_t m_dir = DIR_RIGHT;
    bool m_isMirror = false;
    bool m_needSortPartDepth = false;
    std::shared_ptr<scene::Sprite> m_modelCon;
    std::shared_ptr<KvModelDisplay> m_bodyModel;
    scene::Juggler* m_atJuggler = nullptr;
    KvTextureManager* m_textureManager = nullptr;
    std::shared_ptr<scene::Sprite> m_nameText;
    std::shared_ptr<scene::Sprite> m_effectConUp;
    std::shared_ptr<scene::Sprite> m_effectConDown;
    std::map<std::string, std::shared_ptr<IKvEffect>, std::less<>> m_continueEffectMap;
    // Parts in the order they were added (the order they are advanced in); one per type.
    std::vector<std::pair<std::string, std::shared_ptr<KvModelDisplay>>> m_modelPartMap;
    std::vector<std::string> m_notSyncModelPartMap;
    // Scratch for advancing: parts may be added or deleted by a callback during the walk.
    std::vector<std::shared_ptr<KvModelDisplay>> m_stepParts;
};

} // namespace kv::engine
