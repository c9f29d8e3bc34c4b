// The formation window's heroes: their heads in the list and on the seats, the link skills they make, the drags.
#include <algorithm>
#include <cmath>

#include "battle/formation/ContinualSkill.h"
#include "battle/formation/ContinualSkillInternal.h"
#include "battle/formation/DetilSkillPageUI.h"
#include "battle/formation/FormationArt.h"
#include "battle/formation/FormationRows.h"
#include "battle/formation/HeadBar.h"
#include "battle/formation/HeadNumBarUI.h"
#include "battle/formation/MartixUI.h"
#include "battle/formation/SkillDetilBar.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/MercenaryManager.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvTextField.h"

namespace kv::battle {

namespace {

// Where a display object's origin lies in another's coordinates.
scene::Point placeIn(const scene::DisplayObject* from, scene::Point local, const scene::DisplayObject* to)
{
    // Going through global coordinates means the two objects need no common parent, only a place
    // on the same stage.
    return to->globalToLocal(from->localToGlobal(local));
}

} // namespace

using M = ContinualSkillManager;
using game::MercenaryManager;

// Rebuilds the heads from the model's hero list. Seated heads are first merged into m_headList so
// that one loop disposes both groups, and the visible list is emptied before its heads are
// disposed.
void ContinualSkill::initMercenaryHeadBar()
{
    for (const auto& head : m_matrixHeadList)
        m_headList.push_back(head);
    m_matrixHeadList.clear();
    if (m_headCommlist)
        m_headCommlist->clearAll(false);
    for (const auto& head : m_headList)
        head->mdispose();
    m_headList.clear();
    for (const std::string& id : M::getAllMercenaryList()) {
        auto head = HeadBar::create();
        head->setInfo(id, false, -1);
        // The callbacks hold the window as a raw pointer, so a head must not fire them once the
        // window is gone.
        head->setUpCallBack([this](const std::string& merId, HeadBar& bar, bool up) { upFunc(merId, bar, up); });
        head->setMoveCallBack([this](const std::shared_ptr<HeadBar>& bar, bool remove, scene::Point point) {
            moveHeadBar(bar, remove, point);
        });
        head->setChangeMartixCallBack([this](scene::Point point, std::int32_t site) { checkMove(point, site); });
        m_headList.push_back(std::move(head));
    }
}

// Strict ordering for the list: higher isDie first, then higher useFul, then higher level, and at
// equal levels the lower type. Heads with isDie 0, which upFunc refuses to move, thus come after
// those with 1. Two level 30 heads of types 9 and 5 are shown as 5, 9.
bool ContinualSkill::sortFun(const std::shared_ptr<HeadBar>& mA, const std::shared_ptr<HeadBar>& mB)
{
    if (mA->isDie != mB->isDie)
        return mA->isDie > mB->isDie;
    if (mA->useFul != mB->useFul)
        return mA->useFul > mB->useFul;
    if (mA->level == mB->level)
        return mA->type < mB->type;
    return mA->level > mB->level;
}

// Sorts m_headList itself, not a copy, because tweenToPoint uses a head's index there as its index
// in the visible list. The two orders must stay equal.
void ContinualSkill::refueshShowHeadBar()
{
    m_headCommlist->clearAll(false);
    std::stable_sort(m_headList.begin(), m_headList.end(), &ContinualSkill::sortFun);
    m_headCommlist->addItems({m_headList.begin(), m_headList.end()});
}

// Rebinds existing heads to the current hero ids by matching on type, so a hero whose id changed
// keeps its head. If several ids share a type, the last one in the list wins; a head whose type
// matches none keeps its old info.
void ContinualSkill::refueshHead()
{
    const auto& ids = M::getAllMercenaryList();
    for (auto* list : {&m_headList, &m_matrixHeadList}) {
        for (const auto& head : *list) {
            std::string chosen;
            for (const std::string& id : ids) {
                if (MercenaryManager::getMercenaryType(id) == head->type)
                    chosen = id;
            }
            if (!chosen.empty())
                head->setInfo(chosen, false, -1);
        }
    }
    if (M::conUIIsOpen())
        refushUI();
}

// Puts unseated heads back at their origin and sets their health, matched by hero type. A null
// map, or a type absent from it, counts as 1. Heads in m_matrixHeadList are not touched.
void ContinualSkill::setMerBlood(const std::map<std::int32_t, double>* hpObj)
{
    for (const auto& head : m_headList) {
        head->setX(0);
        head->setY(0);
        double hp = 1;
        if (hpObj) {
            if (const auto it = hpObj->find(head->type); it != hpObj->end())
                hp = it->second;
        }
        head->setBloodInfo(hp);
    }
}

// The order matters: setMatrixMer splits the heads between list and seats and resets their link
// marks, the list then shows what is left over, and showSkill marks links on heads it can find
// only among the seated ones.
void ContinualSkill::refushUI()
{
    setMatrixMer();
    refueshShowHeadBar();
    showSkill();
    if (m_matrixUI)
        m_matrixUI->showEff();
}

// Deals all heads out again from the open formation's edit copy. With no such formation it returns
// before either head list changes, though the leader slot is already empty by then.
void ContinualSkill::setMatrixMer()
{
    if (m_masterSkillIcon)
        m_masterSkillIcon->removeChildren(0, -1, true);
    const Formation* matrix = M::getOneMatrix(M::openUIEemStr(), true);
    if (!matrix)
        return;
    if (m_matrixUI)
        m_matrixUI->clearHead();
    // All heads return to one list first, so the resets below reach each of them and a hero that
    // left its seat can be found again.
    for (const auto& head : m_matrixHeadList)
        m_headList.push_back(head);
    m_matrixHeadList.clear();
    for (const auto& head : m_headList) {
        head->showEff(false);
        head->resetAllSkill();
    }
    for (const auto& entry : *matrix) {
        // A named copy: lambdas may not capture structured bindings in C++20 as clang builds it.
        const auto site = entry.first;
        const auto id = entry.second;
        const auto it = std::find_if(m_headList.begin(), m_headList.end(),
                                     [&](const auto& head) { return head->mercenaryId() == id; });
        // A hero id without a head is skipped, so its seat shows no head.
        if (it == m_headList.end())
            continue;
        (*it)->isOnMartix = true;
        (*it)->setSite(site);
        // The shared pointer is copied before the erase, which invalidates the iterator and would
        // otherwise drop this list's hold on the head.
        m_matrixHeadList.push_back(*it);
        m_headList.erase(it);
    }
    for (const auto& head : m_headList)
        head->isOnMartix = false;
    if (m_matrixUI)
        m_matrixUI->addMartix(m_matrixHeadList);
    // The leader's portrait stands in the leader-skill slot until skill icons exist.
    const std::string leader = M::getSiteMarId(0, matrix);
    if (m_masterSkillIcon && MercenaryManager::getMercenaryConfig(leader)) {
        const std::string ref = MercenaryManager::getMercenaryHead(leader);
        // Only the part after '#' names the image: "heads#h12" would load "h12". A reference
        // without '#' leaves the slot empty.
        const auto hash = ref.find('#');
        if (hash != std::string::npos) {
            auto portrait = FormationArt::image(ref.substr(hash + 1));
            m_masterSkillIcon->addChild(portrait);
        }
    }
}

// Recomputes the links, marks the open sides on the seated heads, and builds one detail row per
// link plus a count per hero. Needs setMatrixMer to have run, since head() searches only seated
// heads.
void ContinualSkill::showSkill()
{
    // A vector rather than a map, so that heroes keep the order in which their first link appears.
    std::vector<std::pair<std::string, std::int32_t>> counts;
    M::skillUtil();
    if (m_matrixUI)
        m_matrixUI->setConnectImg(false, nullptr);
    std::vector<std::shared_ptr<SkillDetilBar>> rows;
    const std::string site5 = M::getSiteMarId(5);
    const std::string site6 = M::getSiteMarId(6);
    // Taken by value because numShill is filled in below and the model's own record must stay as
    // it is.
    for (LinkSkill record : M::skillArr()) {
        HeadBar* head = this->head(record.merId);
        if (!head || !M::checkDirSkillIsOpen(record.merId, record.dir, -1))
            continue;
        head->setSkillIsOn(record.dir, HeadBar::LINKED, -1);
        if (record.merId == site5 || record.merId == site6)
            continue;
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == record.merId; });
        if (it == counts.end()) {
            counts.emplace_back(record.merId, 1);
            it = counts.end() - 1;
        } else {
            ++it->second;
        }
        // Zero-based place of this link among its hero's links: a hero with three gets rows 0, 1
        // and 2, while its count ends at 3.
        record.numShill = it->second - 1;
        auto row = SkillDetilBar::create();
        row->setInfo(record);
        rows.push_back(std::move(row));
    }
    if (m_detilSkillPage)
        m_detilSkillPage->showDetils(rows);
    refushNumHeadBar(counts);
}

// Reuses the rows of the previous call and creates only the shortfall. With 3 rows kept and 5
// heroes, 3 are reused and 2 made; if the next call needs 2, only those 2 stay in
// m_numHeadBarList.
void ContinualSkill::refushNumHeadBar(const std::vector<std::pair<std::string, std::int32_t>>& counts)
{
    m_numHeadList->clearAll(false);
    std::vector<std::shared_ptr<HeadNumBarUI>> rows;
    std::size_t pooled = 0;
    for (const auto& [merId, count] : counts) {
        std::shared_ptr<HeadNumBarUI> row =
            pooled < m_numHeadBarList.size() ? m_numHeadBarList[pooled++] : HeadNumBarUI::create();
        row->setInfo(merId, count);
        rows.push_back(std::move(row));
    }
    m_numHeadBarList = rows;
    m_numHeadList->addItems({rows.begin(), rows.end()});
}

// Highlights the unseated heroes who would add the most links. It must run after refushUI, because
// setMatrixMer switches the highlights off.
void ContinualSkill::checkMoreSkills()
{
    // Seats run from 0 to openNum inclusive, so with openNum 4 the board is full at five heads and
    // no hint is given. An empty board gives none either.
    const auto onBoard = static_cast<std::int32_t>(m_matrixHeadList.size());
    if (onBoard == 0 || onBoard > M::openNum())
        return;
    // Starting at 0 means that heroes who add nothing are never highlighted. Ties all are: gains
    // of 2, 1 and 2 light the first and third.
    std::int32_t best = 0;
    std::vector<std::pair<HeadBar*, std::int32_t>> gains;
    for (const auto& head : m_headList) {
        if (head->useFul == 0)
            continue;
        const std::int32_t gain = M::getCanConnSkill(head->mercenaryId());
        gains.emplace_back(head.get(), gain);
        best = std::max(best, gain);
    }
    if (best <= 0)
        return;
    for (const auto& [head, gain] : gains) {
        if (gain == best)
            head->showEff(true);
    }
}

// Turns the plain reference a callback delivers into the owning pointer, so the head stays alive
// through its flight. Returns null for a head that is in neither list.
std::shared_ptr<HeadBar> ContinualSkill::shared(HeadBar& bar) const
{
    for (const auto* list : {&m_headList, &m_matrixHeadList}) {
        for (const auto& head : *list) {
            if (head.get() == &bar)
                return head;
        }
    }
    return nullptr;
}

// Handles a request to seat or unseat a hero. It is ignored while another head is flying or being
// dragged, because the formation changes only when that move ends and the free site worked out now
// could be wrong by then.
void ContinualSkill::upFunc(const std::string&, HeadBar& bar, bool upMartix)
{
    if (bar.isDie == 0 || M::isBarMove())
        return;
    if (upMartix && !MercenaryManager::getMercenaryInfo(bar.mercenaryId())) {
        ui::MessageManager::showLiteMessage(text("onMer"));
        return;
    }
    const std::int32_t count = M::getNumOfOnMartix(M::openUIEemStr(), true);
    // More than openNum heroes means full, as site 0 is counted too. The seated heads then play
    // their effect and nothing moves.
    if (upMartix && count > M::openNum()) {
        for (const auto& head : m_matrixHeadList)
            head->playFullMarEff();
        return;
    }
    if (!upMartix)
        bar.resetAllSkill();
    if (auto head = shared(bar))
        tweenToPoint(head, upMartix);
}

// Flies the head between list and seat. Only the display changes here; the formation is updated by
// onTweenCompleteHander, which also clears the move flag set on entry.
void ContinualSkill::tweenToPoint(const std::shared_ptr<HeadBar>& bar, bool onMartix)
{
    M::setBarMove(true);
    scene::Point start;
    scene::Point end;
    if (onMartix) {
        const auto it = std::find(m_headList.begin(), m_headList.end(), bar);
        const auto index = static_cast<std::size_t>(it - m_headList.begin());
        const scene::Point inList = m_headCommlist->placeOf(index);
        // The scroll offset is taken off to get the visible place: a row at y 300 in a list
        // scrolled by 120 starts at 180. This has to be measured before the head is removed from
        // the list.
        start = m_headCommlist->localToGlobal({inList.x, inList.y - m_headCommlist->verticalScrollPosition()});
        m_headCommlist->removeItem(bar, false);
        const std::int32_t site = M::upMatrixSite(M::openUIEemStr());
        scene::Sprite* anchor = m_matrixUI ? m_matrixUI->point(site) : nullptr;
        end = anchor ? placeIn(anchor, {0, 0}, this) : scene::Point{};
    } else {
        scene::Sprite* anchor = m_matrixUI ? m_matrixUI->point(bar->site()) : nullptr;
        start = anchor ? anchor->localToGlobal({0, 0}) : scene::Point{};
        if (m_matrixUI)
            m_matrixUI->removeHead(bar.get(), bar->site());
        end = m_headPoint ? scene::Point{m_headPoint->x(), m_headPoint->y()} : scene::Point{};
    }
    // The start was measured in global coordinates, while the end is already in the window's own,
    // so only the start is converted.
    const scene::Point from = globalToLocal(start);
    addChild(bar);
    bar->setX(from.x);
    bar->setY(from.y);
    auto tween = std::make_shared<scene::Tween>(scene::TweenTarget(bar), FLY_SECONDS, scene::Transitions::EASE_IN);
    tween->moveTo(end.x, end.y);
    // The juggler may outlive the window, so the callback tests this weak pointer and does nothing
    // if the window is gone.
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    tween->setOnComplete([self, this, bar, onMartix] {
        if (self.lock())
            onTweenCompleteHander(bar, onMartix);
    });
    // Without a juggler nothing would advance the tween, so the move is completed at once;
    // otherwise the move flag would stay set.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->add(tween);
    else
        onTweenCompleteHander(bar, onMartix);
}

// Detaches the head and zeroes its position before the data changes, because the refresh that
// follows places the same head in the list or on a seat.
void ContinualSkill::onTweenCompleteHander(const std::shared_ptr<HeadBar>& bar, bool onMartix)
{
    if (onMartix)
        engine::GameSoundManager::playEffectSound(COMMON_FILL_IN);
    M::setBarMove(false);
    if (bar->parent() == this)
        removeChild(bar.get());
    bar->setX(0);
    bar->setY(0);
    upDownMartixData(bar->mercenaryId(), onMartix, true);
}

void ContinualSkill::upDownMartixData(const std::string& merId, bool onMartix, bool isRefushUI)
{
    // A copy, not a reference: the refresh below recomputes the model's links, and the old set is
    // needed for comparison.
    const std::vector<LinkSkill> before = M::skillArr();
    if (m_matrixUI)
        m_matrixUI->reConnArr = before;
    if (onMartix)
        M::merUpMatrix(M::openUIEemStr(), merId);
    else
        M::merDownMatrix(M::openUIEemStr(), merId);
    if (isRefushUI)
        refushUI();
    playNewLinkSound(before);
    checkMoreSkills();
}

void ContinualSkill::playNewLinkSound(const std::vector<LinkSkill>& before)
{
    // Once for the player's action, however many links it made.
    for (const LinkSkill& now : M::skillArr()) {
        // A link is known by its adjacency index and colour, not by hero, so swapping in another
        // hero who makes the same link in the same colour plays no sound.
        const bool known = std::any_of(before.begin(), before.end(), [&](const LinkSkill& old) {
            return old.index == now.index && old.color == now.color;
        });
        if (!known) {
            engine::GameSoundManager::playEffectSound(ContinualSkillManager::COMMON_NEW_SKILL_LINE);
            return;
        }
    }
}

// Follows one drag. A call with a head picks it up, later calls may pass null and move the held
// one, and a call with remove set lets go of it. The move flag stays set in between, which makes
// upFunc ignore requests.
void ContinualSkill::moveHeadBar(const std::shared_ptr<HeadBar>& bar, bool remove, scene::Point gPoint)
{
    if (!remove) {
        if (bar) {
            addChild(bar);
            m_moveBar = bar;
        }
        if (m_moveBar) {
            const scene::Point at = globalToLocal(gPoint);
            m_moveBar->setX(at.x);
            m_moveBar->setY(at.y);
        }
        M::setBarMove(true);
        return;
    }
    if (m_moveBar && m_moveBar->parent() == this)
        removeChild(m_moveBar.get());
    m_moveBar = nullptr;
    M::setBarMove(false);
}

// Ends a drag on the board: the first open seat whose box contains the drop point is passed to the
// model with the seat the head came from.
void ContinualSkill::checkMove(scene::Point gPoint, std::int32_t reSite)
{
    const std::vector<LinkSkill> before = M::skillArr();
    if (m_matrixUI) {
        m_matrixUI->reConnArr = before;
        const scene::Point d = m_matrixUI->globalToLocal(gPoint);
        // openNum is itself a valid site: 4 tests sites 0 to 4. The second bound keeps the loop
        // within the seven sites.
        for (std::int32_t site = 0; site <= M::openNum() && site < 7; ++site) {
            scene::Sprite* anchor = m_matrixUI->point(site);
            if (!anchor)
                continue;
            const double ax = anchor->x();
            const double ay = anchor->y();
            // The box's edges do not count: a drop on a border belongs to neither site.
            if (ax < d.x && d.x < ax + MartixUI::SITE_SIZE && ay < d.y && d.y < ay + MartixUI::SITE_SIZE) {
                M::moveChangeMatrix(site, reSite);
                engine::GameSoundManager::playEffectSound(COMMON_FILL_IN);
                break;
            }
        }
    }
    // Runs even when no seat was hit, so that the heads are laid out again from the unchanged
    // formation.
    refushUI();
    playNewLinkSound(before);
    checkMoreSkills();
}

// Finds seated heads only and returns null for heroes still in the list. The pointer is borrowed
// from m_matrixHeadList, so it should not be kept across a refresh.
HeadBar* ContinualSkill::head(std::string_view merId) const
{
    for (const auto& head : m_matrixHeadList) {
        if (head->mercenaryId() == merId)
            return head.get();
    }
    return nullptr;
}

} // namespace kv::battle
