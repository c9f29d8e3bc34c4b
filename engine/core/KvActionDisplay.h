#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/IKvAnimation.h"
#include "engine/core/KvActionController.h"
#include "engine/core/KvDisplay.h"
#include "scene/animation/IAnimatable.h"

namespace kv::engine {

// A display that plays named actions for a time in milliseconds and a number of plays, showing for each action
// the frames of that action's own texture. It owns its action controller, falls back to its default action when
// an action ends, and sends DO_ACTION at each action start or restart and DEPTH_CHANGE when its depth moves
// (plain events, no bubbling, no data). Driven by a juggler (seconds, truncated to whole milliseconds per step)
// or by a millisecond timeline (AdvTimeInv).
class KvActionDisplay : public KvDisplay, public scene::IAnimatable, public IKvAnimation {
public:
    static constexpr std::string_view DO_ACTION = "doAction";
    static constexpr std::string_view DEPTH_CHANGE = "depthChange";

    explicit KvActionDisplay(std::shared_ptr<const KvActionTable> actionConfig);
    ~KvActionDisplay() override;

    KvActionController* actionController() const { return m_acitonController.get(); }
    const std::string& defaultAction() const { return m_defaultAction; }
    std::int32_t defaultActionTime() const { return m_defaultActionTime; }
    const std::string& currentAction() const { return m_currentAction; }

    virtual std::int32_t getActionDefaultTime(std::string_view act) const;
    // Counts one use of t for as long as it is registered. A texture registered before under the same action
    // gives its use back (unless it is the same handle).
    virtual void setActionTexture(std::string_view act, std::shared_ptr<KvTexture> t);
    virtual std::shared_ptr<KvTexture> getActionTexture(std::string_view act, std::string_view actRes = {});
    virtual void setDefaultAction(std::string_view act, std::int32_t actTime);
    virtual void doDefaultAction();
    virtual void doAction(std::string_view act, std::int32_t actTime, std::int32_t loop = 1);

    // Called by the controller.
    virtual void showAction(std::string_view act, std::string_view actRes = {});
    virtual void onDoAction(std::string_view act, std::int32_t actTime, std::int32_t loop);
    virtual void onActionDone(std::string_view act);
    virtual void onDepthChange(std::int32_t cDepth);

    void advanceTime(double time) override;
    void AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;

    void dispose() override;

protected:
    KvActionDisplay(std::shared_ptr<const KvActionTable> actionConfig, std::shared_ptr<scene::Texture> holder);

    std::string m_currentAction;
    std::string m_currentActionRes;

private:
    void releaseActionTextures();

    std::int32_t m_defaultActionTime = 0;
    std::map<std::string, std::shared_ptr<KvTexture>, std::less<>> m_actionTextureMap;
    std::unique_ptr<KvActionController> m_acitonController;
    std::string m_defaultAction;
};

} // namespace kv::engine
