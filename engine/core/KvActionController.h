#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IKvAnimation.h"
#include "engine/core/KvActionTable.h"

namespace kv::engine {

class KvActionDisplay;

// The millisecond timeline of one animated display. It plays one action of its table at a time, for a given
// time and number of plays, walks the action's frame points (each at a percentage of the action's time) and
// tells its owner which frame, depth change and transform to apply, and when an action starts, restarts and
// ends:
//   doAction -> showAction, first point, depth, onDoAction -> steps ... -> onDoAction per restart
//            -> onActionDone("") at the end, again on every later step until a new action starts.
// A step that passes several points applies only the last. Owned by its display, which drives it; dispose drops
// the owner (no owner call happens afterwards).
class KvActionController : public IKvAnimation {
public:
    KvActionController(KvActionDisplay* actDisplay, std::shared_ptr<const KvActionTable> config);

    std::int32_t actionTime() const { return m_actTimeLimit; }
    const std::string& currentAction() const { return m_currentAction; }
    // False before the first action (the action is then null rather than empty).
    bool hasCurrentAction() const { return m_hasCurrentAction; }
    std::int32_t currentFrame() const { return m_currentFrame; }
    std::int32_t loop() const { return m_loop; }
    std::int32_t currentLoop() const { return m_currentLoop; }
    void setCurrentLoop(std::int32_t value) { m_currentLoop = value; }
    std::int32_t currentActionTime() const { return m_currentTimeMS; }
    std::int32_t currentPointIndex() const { return m_currentActionConfigIndex; }
    const std::shared_ptr<const KvActionTable>& actionConfig() const { return m_actionConfig; }

    bool hasAction(std::string_view act) const;
    std::int32_t getActionDefaultTime(std::string_view act) const;
    // The current action keeps playing on its old points.
    void setActionConfig(std::shared_ptr<const KvActionTable> config);
    void resetAction();
    void syncFromActionController(const KvActionController& other);
    void doAction(std::string_view act, std::int32_t actTime, std::int32_t loop = 1);
    void setActionFrame(std::int32_t frame);
    void refreshDepth();
    void setCurrentActionTime(std::int32_t timeMS);
    void advanceTime(std::int32_t timeInv);
    void AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;
    void setActionPointTran(const KvFramePoint& point);
    void dispose();

private:
    const std::vector<KvFramePoint>* pointsOf(std::string_view act) const;
    bool hasPoints() const { return m_currentActionConfig && !m_currentActionConfig->empty(); }
    std::string_view resOf(std::string_view act) const;
    void applyCurrentPoint();

    std::int32_t m_currentActionConfigIndex = 0;
    std::int32_t m_currentFrame = 0;
    std::int32_t m_currentTimeMS = 0;
    std::int32_t m_actTimeLimit = 0;
    std::int32_t m_loop = 0;
    std::int32_t m_currentLoop = 0;
    std::int32_t m_preDepthChange = 0;
    std::shared_ptr<const KvActionTable> m_actionConfig;
    // The table the current points belong to, kept while the action plays even if the table is replaced.
    std::shared_ptr<const KvActionTable> m_currentTable;
    const std::vector<KvFramePoint>* m_currentActionConfig = nullptr;
    std::string m_currentAction;
    bool m_hasCurrentAction = false;
    KvActionDisplay* m_ownerAction = nullptr;
};

} // namespace kv::engine
