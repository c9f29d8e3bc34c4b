/*
 * Runs the column of up to three bars announcing features that open above the player's level. The
 * build reads the whole table into m_funcsArr, copies the next rows into the window m_funcArr and
 * gives each slot sprite a bar. A finished bar passes through doneOne (spin and shrink),
 * doneOneWell (empty the slot, send the lower ones up), getOneAdvance (refill) and moveUpWell,
 * with the bars' taps off from first to last.
 */
#include "world/ActMapUI.h"

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/core/KvActDirDisplay.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "ui/controls/KvButton.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/TouchTipsManager.h"
#include "world/ActLevelMapPassUI.h"
#include "world/ActMapNameBar.h"
#include "world/ActMapStagePath.h"
#include "world/ActShowMessUI.h"
#include "world/VoskWorldMapUI.h"

namespace kv::world {

using base::JSONUtil;

// The number picks the member, not the place on screen: once slot 0 has been finished, it stands
// at the bottom and slot 1 at the top.
scene::Sprite* ActMapUI::advanceSlot(std::int32_t slot) const
{
    switch (slot) {
    case 0:
        return m_funcAdvance0.get();
    case 1:
        return m_funcAdvance1.get();
    case 2:
        return m_funcAdvance2.get();
    default:
        return nullptr;
    }
}

// Null for a bad number, a slot not made or an empty slot, so callers loop without tests. The bar
// has to stay child 0 of its slot.
FuncAdvanceBar* ActMapUI::advanceBar(std::int32_t slot) const
{
    scene::Sprite* sprite = advanceSlot(slot);
    return sprite && sprite->numChildren() > 0 ? dynamic_cast<FuncAdvanceBar*>(sprite->getChildAt(0)) : nullptr;
}

// The window starts at the first row whose openLevel is above the player's level and takes the
// following rows untested, so the table has to run in ascending openLevel. With rows at 5, 10, 15,
// 20, 30 and 40 and a player of level 10, it holds 15, 20 and 30, whose indexes are 2, 3 and 4.
void ActMapUI::getArrByLevel()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return;
    m_funcsArr.clear();
    const rapidjson::Value* list = JSONUtil::getObject(game::NumberSetting::configObj(), {"functionAdvance"});
    if (list && list->IsArray()) {
        for (const auto& row : list->GetArray()) {
            FuncAdvanceInfo info;
            info.index = static_cast<std::int32_t>(m_funcsArr.size());
            info.openLevel = JSONUtil::getInt(&row, {"openLevel"});
            info.iconSource = JSONUtil::getStr(&row, {"iconSource"});
            info.functionRemark = JSONUtil::getStr(&row, {"functionRemark"});
            m_funcsArr.push_back(std::move(info));
        }
    }
    m_funcArr.clear();
    const auto level = static_cast<std::int32_t>(player->level);
    const auto first = std::find_if(m_funcsArr.begin(), m_funcsArr.end(),
                                    [level](const FuncAdvanceInfo& info) { return info.openLevel > level; });
    for (auto it = first; it != m_funcsArr.end() && m_funcArr.size() < 3; ++it)
        m_funcArr.push_back(*it);
}

// Builds once for as long as m_isFlushAdvance is down; the flag drops when a build goes through,
// even one that finds nothing to announce.
void ActMapUI::flushAdvance()
{
    // Without the player's record yet the slots wait: a later call builds them.
    if (!m_isFlushAdvance || !game::LocalPlayerManager::localPlayerInfo() || !game::NumberSetting::configObj())
        return;
    // Slots not made yet (the layout came late) leave the build to a later call, not marked as done.
    if (!m_funcAdvance0 && !m_funcAdvance1 && !m_funcAdvance2)
        return;
    std::array<scene::Sprite*, 3> slots{m_funcAdvance0.get(), m_funcAdvance1.get(), m_funcAdvance2.get()};
    for (std::int32_t i = 0; i < 3; ++i)
        if (slots[static_cast<std::size_t>(i)]) {
            slots[static_cast<std::size_t>(i)]->setVisible(true);
            slots[static_cast<std::size_t>(i)]->setY(ADVANCE_TOP + ADVANCE_STEP * i);
        }
    // A rebuild starts from empty slots: a bar of the previous build would stay the slot's first child.
    for (scene::Sprite* slot : slots)
        if (slot)
            slot->removeChildren(0, -1, true);
    getArrByLevel();
    m_pointList.clear();
    if (m_funcArr.empty()) {
        m_isFlushAdvance = false;
        return;
    }
    // The bar sits in a slot the screen owns, so a strong pointer in its callback would let the
    // screen keep itself alive.
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    for (std::size_t i = 0; i < 3; ++i) {
        scene::Sprite* slot = slots[i];
        m_pointList.push_back(slot ? slot->y() : ADVANCE_TOP + ADVANCE_STEP * static_cast<double>(i));
        if (slot && i < m_funcArr.size())
            slot->addChild(std::make_shared<FuncAdvanceBar>(
                m_funcArr[i], slot->x(), slot->y(), [self](const FuncAdvanceInfo& info) {
                    if (auto alive = std::static_pointer_cast<ActMapUI>(self.lock()))
                        alive->doneOne(info);
                }));
    }
    m_isFlushAdvance = false;
}

void ActMapUI::updateAdvance()
{
    for (std::int32_t i = 0; i < 3; ++i)
        if (FuncAdvanceBar* bar = advanceBar(i))
            bar->setProgressBar();
}

void ActMapUI::setAdvanceLis(bool v)
{
    for (std::int32_t i = 0; i < 3; ++i)
        if (FuncAdvanceBar* bar = advanceBar(i))
            bar->addlitsener(v);
}

std::shared_ptr<scene::Sprite> ActMapUI::getAdvanceBar(const FuncAdvanceInfo& info)
{
    for (const auto& slot : {m_funcAdvance0, m_funcAdvance1, m_funcAdvance2}) {
        auto* bar = slot && slot->numChildren() > 0 ? dynamic_cast<FuncAdvanceBar*>(slot->getChildAt(0)) : nullptr;
        if (bar && bar->information().index == info.index)
            return slot;
    }
    return nullptr;
}

// Taps go off first: a second bar finished during the animation would reload m_tween0 and shift
// slots still on the move.
void ActMapUI::doneOne(const FuncAdvanceInfo& info)
{
    setAdvanceLis(false);
    const auto at = std::find_if(m_funcArr.begin(), m_funcArr.end(),
                                 [&info](const FuncAdvanceInfo& shown) { return shown.index == info.index; });
    const auto index = static_cast<std::int32_t>(at - m_funcArr.begin());
    const std::shared_ptr<scene::Sprite> slot = getAdvanceBar(info);
    // A bar whose slot is gone must not leave the others without their taps.
    if (!slot) {
        setAdvanceLis(true);
        return;
    }
    // The pivot goes to the middle so the slot shrinks about its centre, and x and y shift with it
    // so that it does not jump. A slot at y 300, 120 high with pivot 0, gets pivot 60 and y 360;
    // doneOneWell takes the 60 off again.
    const double px = std::floor(std::trunc(slot->width()) / 2), py = std::floor(std::trunc(slot->height()) / 2);
    slot->setX(slot->x() + px - slot->pivotX());
    slot->setY(slot->y() + py - slot->pivotY());
    slot->setPivotX(px);
    slot->setPivotY(py);
    if (!m_tween0)
        m_tween0 = std::make_shared<scene::Tween>(scene::TweenTarget{}, 0.0);
    // moveUp uses m_tween0 too, so it leaves the juggler before it is loaded with a new target.
    if (m_clocks.ui)
        m_clocks.ui->remove(m_tween0);
    m_tween0->reset(slot, ADVANCE_TIME, scene::Transitions::LINEAR);
    m_tween0->scaleTo(0.1);
    m_tween0->animate("rotation", 2 * M_PI);
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    m_tween0->setOnComplete([self, slot, index] {
        if (auto alive = std::static_pointer_cast<ActMapUI>(self.lock()))
            alive->doneOneWell(slot, index);
    });
    if (m_clocks.ui)
        m_clocks.ui->add(m_tween0);
}

// The home position comes back first, because the search for lower slots compares y values, and
// this slot drops to the bottom after that search, or none would lie below it. Finish the one at
// 160, and those at 300 and 440 set off for 160 and 300 while this one waits, hidden, at 440.
void ActMapUI::doneOneWell(const std::shared_ptr<scene::Sprite>& merSpr, std::int32_t index)
{
    merSpr->setRotation(0);
    merSpr->setScaleX(1);
    merSpr->setScaleY(1);
    merSpr->setVisible(false);
    merSpr->setX(merSpr->x() - merSpr->pivotX());
    merSpr->setY(merSpr->y() - merSpr->pivotY());
    merSpr->setPivotX(0);
    merSpr->setPivotY(0);
    merSpr->removeChildren(0, -1, true);
    bool moving = false;
    const std::array<std::shared_ptr<scene::Sprite>, 3> slots{m_funcAdvance0, m_funcAdvance1, m_funcAdvance2};
    for (std::int32_t i = 0; i < 3; ++i) {
        const auto& slot = slots[static_cast<std::size_t>(i)];
        if (slot && merSpr->y() < slot->y()) {
            // i - 1 just selects a tween: slots 1, 2 and 0 get m_tween0, m_tween1 and m_tween2, so
            // two slots moving together never share one.
            moveUp(slot, i - 1);
            moving = true;
        }
    }
    if (m_pointList.size() > 2)
        merSpr->setY(m_pointList[2]);
    getOneAdvance(merSpr, index);
    // The lowest slot had nothing below it, so no tween will end the round.
    if (!moving)
        moveUpWell();
}

// Moves a slot up one step, 300 - 160 = 140 between the standard homes. With two moves started
// m_movesPending goes 2, 1, 0, and the arrival that reaches 0 ends the round.
void ActMapUI::moveUp(const std::shared_ptr<scene::Sprite>& merSpr, std::int32_t i)
{
    std::shared_ptr<scene::Tween>& tween = i == 1 ? m_tween1 : i == 0 ? m_tween0 : m_tween2;
    if (!tween)
        tween = std::make_shared<scene::Tween>(scene::TweenTarget{}, 0.0);
    if (m_clocks.ui)
        m_clocks.ui->remove(tween);
    tween->reset(merSpr, ADVANCE_TIME, scene::Transitions::LINEAR);
    const double step = m_pointList.size() > 1 ? m_pointList[1] - m_pointList[0] : ADVANCE_STEP;
    tween->animate("y", merSpr->y() - step);
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    ++m_movesPending;
    // The slots end their moves on different passes of the juggler: the last one to arrive ends them all.
    tween->setOnComplete([self] {
        auto alive = std::static_pointer_cast<ActMapUI>(self.lock());
        if (alive && --alive->m_movesPending <= 0)
            alive->moveUpWell();
    });
    if (m_clocks.ui)
        m_clocks.ui->add(tween);
}

// Slots are shown again here, so the refilled one appears once the others have arrived.
void ActMapUI::moveUpWell()
{
    m_movesPending = 0;
    for (const auto& tween : {m_tween0, m_tween1, m_tween2})
        if (tween && m_clocks.ui)
            m_clocks.ui->remove(tween);
    for (const auto& slot : {m_funcAdvance0, m_funcAdvance1, m_funcAdvance2})
        if (slot)
            slot->setVisible(true);
    setAdvanceLis(true);
}

void ActMapUI::getOneAdvance(const std::shared_ptr<scene::Sprite>& merSpr, std::int32_t ind)
{
    // The window is shorter than three when the table has run out: no row follows, and the slot
    // stays empty.
    if (m_funcArr.size() < 3)
        return;
    // Read before the erase, which may remove this very entry. With six rows and a window of 2, 3,
    // 4, finishing 2 leaves 3, 4 and appends 5; the next round finds k + 1 = 6 past the end and
    // appends nothing.
    const std::int32_t k = m_funcArr[2].index;
    if (ind >= 0 && ind < static_cast<std::int32_t>(m_funcArr.size()))
        m_funcArr.erase(m_funcArr.begin() + ind);
    if (k < 0 || k + 1 >= static_cast<std::int32_t>(m_funcsArr.size()))
        return;
    m_funcArr.push_back(m_funcsArr[static_cast<std::size_t>(k + 1)]);
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    merSpr->addChild(std::make_shared<FuncAdvanceBar>(
        m_funcArr.back(), merSpr->x(), merSpr->y(), [self](const FuncAdvanceInfo& info) {
            if (auto alive = std::static_pointer_cast<ActMapUI>(self.lock()))
                alive->doneOne(info);
        }));
}

} // namespace kv::world
