// The battle HUD's combo list: the heads of the heroes whose skills join, their entries, tweens and spares.
#include <algorithm>
#include <string>

#include "battle/screens/BattleComboUI.h"
#include "battle/screens/BattleUI.h"
#include "engine/core/JugglerManager.h"
#include "game/hero/MercenaryManager.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "ui/texture/UITextureUses.h"

namespace kv::battle {

// The head is resolved on the first request for a merId and found by a linear scan afterwards. The
// reference points into m_comboHeads, so a later call that grows the vector, or releaseComboHeads,
// leaves it dangling; use it at once, as addComboEntry does.
const BattleComboUI::Head& BattleUI::comboHead(const std::string& merId)
{
    for (const auto& [id, head] : m_comboHeads) {
        if (id == merId)
            return head;
    }
    if (m_comboHeads.capacity() < 8)
        m_comboHeads.reserve(8);
    m_comboHeads.emplace_back(merId, BattleComboUI::headOf(game::MercenaryManager::getMercenaryHead(merId)));
    const std::string& atlas = m_comboHeads.back().second.atlas;
    // Heads can share an atlas, so uses are counted per atlas and not per hero: two heroes on one
    // atlas add two heads but a single entry in m_heldHeadAtlases, which releaseComboHeads gives
    // back once.
    if (!atlas.empty() &&
        std::find(m_heldHeadAtlases.begin(), m_heldHeadAtlases.end(), atlas) == m_heldHeadAtlases.end()) {
        ui::UITextureUses::regUseUITexture(atlas, true);
        m_heldHeadAtlases.push_back(atlas);
    }
    return m_comboHeads.back().second;
}

void BattleUI::releaseComboHeads()
{
    for (const std::string& atlas : m_heldHeadAtlases)
        ui::UITextureUses::regUseUITexture(atlas, false);
    m_heldHeadAtlases.clear();
    // The heads must go together with the atlas list: a head left here would be found by
    // comboHead, which would then return without registering its atlas again.
    m_comboHeads.clear();
}

// The panels give the combined-skill counter no place: there is nothing to count on.
void BattleUI::setComboNumber(std::int32_t /*comboAdd*/) { }

void BattleUI::addComboUI(const std::string& merId, const std::string& skillName, std::int32_t chainPosition,
                          const std::string& skillEffect)
{
    if (auto entry = addComboEntry(merId, skillName); entry && chainPosition > 0)
        entry->setComboInfo(chainPosition, skillEffect);
}

// Returns null when the hero has no configuration row or the HUD has no combo anchor. Otherwise
// the entry is returned even if it has to wait for its row, so the caller can already set its
// count.
std::shared_ptr<BattleComboUI> BattleUI::addComboEntry(const std::string& merId, const std::string& skillName)
{
    const game::MercenaryManager::Row* cfg = game::MercenaryManager::getMercenaryConfig(merId);
    if (!cfg || !m_pointCombo)
        return nullptr;
    std::shared_ptr<BattleComboUI> entry;
    if (!m_spareCombos.empty()) {
        entry = std::move(m_spareCombos.back());
        m_spareCombos.pop_back();
        entry->reuse(comboHead(merId), skillName);
    } else {
        entry = BattleComboUI::create(game::MercenaryManager::getMercenaryHead(merId), skillName);
    }
    m_newestCombo = entry;
    if (m_comboUiArray.size() < 3) {
        // A new entry goes one row below the last one; the first entry of an empty list keeps the
        // y it came with.
        if (!m_comboUiArray.empty())
            entry->setY(m_comboUiArray.back()->y() + COMBO_ROW);
        m_pointCombo->addChild(entry);
        m_comboUiArray.push_back(entry);
        return entry;
    }
    // With three rows at 0, R and 2R, the oldest leaves the list now and shrinks while moving to
    // -R, the other two move to 0 and R, and the new entry joins at 2R when the scroll ends.
    auto oldest = m_comboUiArray.front();
    m_comboUiArray.erase(m_comboUiArray.begin());
    comboTween(oldest, entry, true);
    for (const auto& e : m_comboUiArray)
        comboTween(e, entry, false);
    return entry;
}

void BattleUI::setComboInfo(std::int32_t skillContNum, const std::string& oldSkillEffect)
{
    // The newest entry may still be waiting in m_comboShifts, so it is reached through its own
    // weak pointer and not through the back of the list.
    if (auto entry = m_newestCombo.lock(); entry && skillContNum > 0)
        entry->setComboInfo(skillContNum, oldSkillEffect);
}

void BattleUI::comboTween(const std::shared_ptr<BattleComboUI>& ui, const std::shared_ptr<BattleComboUI>& cur,
                          bool first)
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler)
        return;
    // A pooled tween; what the scroll needs when it ends waits in m_comboShifts, so the callback holds no more
    // than fits in it without an allocation.
    auto tween = juggler->tween(ui, 0.2, std::span<const scene::TweenProperty>());
    if (first)
        tween->scaleTo(0.2);
    tween->moveTo(ui->x(), ui->y() - COMBO_ROW);
    if (!first)
        return;
    if (m_comboShifts.capacity() < 4)
        m_comboShifts.reserve(4);
    m_comboShifts.emplace_back(ui, cur);
    // Scrolls share one duration, so the front of m_comboShifts belongs to the tween that ends
    // first. The generation keeps a tween started before clearCombo from taking a shift queued
    // after it.
    tween->setOnComplete([this, generation = m_comboGeneration] {
        // A list cleared meanwhile took the entries of its scrolls.
        if (generation != m_comboGeneration || m_comboShifts.empty())
            return;
        auto [gone, next] = std::move(m_comboShifts.front());
        m_comboShifts.erase(m_comboShifts.begin());
        if (gone && gone->parent())
            parkCombo(std::move(gone));
        if (!next || m_comboUiArray.empty())
            return;
        next->setY(2 * COMBO_ROW);
        m_pointCombo->addChild(next);
        m_comboUiArray.push_back(next);
    });
}

void BattleUI::parkCombo(std::shared_ptr<BattleComboUI> entry)
{
    if (!entry)
        return;
    // Tweens are dropped before the entry is pooled, or an old scroll would go on moving it after
    // its reuse.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->removeTweens(entry);
    entry->removeFromParent(false);
    if (m_spareCombos.size() >= COMBO_SPARES) {
        entry->dispose();
        return;
    }
    if (m_spareCombos.capacity() < COMBO_SPARES)
        m_spareCombos.reserve(COMBO_SPARES);
    entry->park();
    m_spareCombos.push_back(std::move(entry));
}

void BattleUI::prepareCombos()
{
    if (m_spareCombos.capacity() < COMBO_SPARES)
        m_spareCombos.reserve(COMBO_SPARES);
    if (m_comboUiArray.capacity() < 3)
        m_comboUiArray.reserve(3);
    if (m_comboShifts.capacity() < 4)
        m_comboShifts.reserve(4);
    // The list shows three and takes the next while the oldest scrolls away.
    if (m_pointCombo)
        m_pointCombo->reserveChildren(4);
    while (m_spareCombos.size() < COMBO_SPARES) {
        std::shared_ptr<BattleComboUI> entry = BattleComboUI::create({}, {});
        entry->prepare();
        entry->park();
        m_spareCombos.push_back(std::move(entry));
    }
}

void BattleUI::clearCombo()
{
    // Raised before anything is parked, so that callbacks of the old list find a different number
    // and return.
    ++m_comboGeneration;
    m_newestCombo.reset();
    auto entries = std::move(m_comboUiArray);
    m_comboUiArray.clear();
    for (auto& entry : entries)
        parkCombo(std::move(entry));
    auto shifts = std::move(m_comboShifts);
    m_comboShifts.clear();
    for (auto& [gone, next] : shifts) {
        parkCombo(std::move(gone));
        parkCombo(std::move(next));
    }
    // The lists go back with their room, for the next battle's entries.
    entries.clear();
    shifts.clear();
    if (m_comboUiArray.empty() && entries.capacity() > m_comboUiArray.capacity())
        m_comboUiArray = std::move(entries);
    if (m_comboShifts.empty() && shifts.capacity() > m_comboShifts.capacity())
        m_comboShifts = std::move(shifts);
    // The list's entries are already detached and pooled by now, so this disposing sweep reaches
    // just what else hangs on the anchor. Run earlier, it would dispose entries meant for reuse.
    if (m_pointCombo)
        m_pointCombo->removeChildren(0, -1, true);
    m_skillContNum = 0;
}

} // namespace kv::battle
