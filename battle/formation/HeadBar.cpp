/*
 * Draws one hero head and turns touches on it into requests to its owner. Setting a hero looks up
 * the type first, then the portrait, and last the four side marks, whose colours come from that
 * type's row in the link table. Whether a side is open is asked anew each time a mark is drawn.
 * The head never changes a formation itself: taps and drags end in the callbacks the owner has
 * set, and a drag shows a second head built for the same hero.
 */
#include "battle/formation/HeadBar.h"

#include <cmath>
#include <numbers>

#include "base/Debugger.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/formation/FormationArt.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/MercenaryManager.h"
#include "net/messages/records/mercenary.h"
#include "scene/display/Image.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::battle {

using game::MercenaryManager;

namespace {
// The portrait frame of a hero: the frame part of its head icon reference ("<atlas>#<frame>").
std::string portraitFrame(const std::string& merId)
{
    // A reference such as "heads#h_12" gives "h_12"; one without # gives an empty frame, and
    // setHeadUI then loads no portrait.
    const std::string ref = MercenaryManager::getMercenaryHead(merId);
    const auto hash = ref.find('#');
    return hash == std::string::npos ? std::string() : ref.substr(hash + 1);
}
} // namespace

// build() runs after make_shared has returned, so the head already has its shared owner when the
// layout's parts are added to it. A head made without create() has no layout parts and does not
// listen for touches.
std::shared_ptr<HeadBar> HeadBar::create()
{
    auto head = std::make_shared<HeadBar>();
    head->build();
    return head;
}

HeadBar::HeadBar()
    : m_fenten(std::make_shared<scene::Sprite>())
{
    // The names match the children of the layout. A part that is not filled in stays null, which
    // is why the code below tests these fields before use.
    m_members.add("iconItem", m_iconItem);
    for (std::size_t i = 0; i < m_skill.size(); ++i)
        m_members.add("skill_" + std::to_string(i), m_skill[i]);
    m_members.add("bg_mask", m_mask);
    m_members.add("imgstate", m_imgstate);
    m_members.add("blood_up", m_bloodUp);
    m_members.add("blood_down", m_bloodDown);
}

HeadBar::~HeadBar() { removeEventListenersOf(this); }

void HeadBar::build()
{
    const auto layout = ui::LayoutLibrary::get(LAYOUT);
    ui::KvUIBase::parseUISprite(
        layout.get(), *this, &m_members, [](const ui::LayoutChild& child) { return FormationArt::convert(child); },
        [this](const ui::LayoutChild& child, const ui::KvUIBase::DisplayObjectPtr& object) {
            // The cover shows and hides with the HP, so it stays out of the flattened background.
            if (object && FormationArt::isBackground(child.name) && child.name != "bg_mask")
                m_fenten->addChild(object);
        });
    // Index 0 puts the background behind the parts that the layout has just added. It is flattened
    // only now, when all its pieces have been gathered.
    addChildAt(m_fenten, 0);
    m_fenten->flatten();
    initSkillImg();
    addEventListener(scene::TouchEvent::TOUCH, this, &HeadBar::onTouchHander);
    // The HP parts stay hidden until setBloodInfo() is called, so a head used outside a battle
    // series shows none of them.
    for (auto* hidden : {m_mask.get(), m_imgstate.get(), m_bloodUp.get(), m_bloodDown.get()}) {
        if (hidden)
            hidden->setVisible(false);
    }
}

void HeadBar::initSkillImg()
{
    // The art of every mark points up; the other three sides are turned about their centres.
    FormationArt::turn(m_skill[1].get(), std::numbers::pi);
    // Marks 2 and 3 get a quarter turn each way and so point to opposite sides. The index is the
    // same dir number that getDirStr takes.
    FormationArt::turn(m_skill[2].get(), -std::numbers::pi / 2);
    FormationArt::turn(m_skill[3].get(), std::numbers::pi / 2);
}

void HeadBar::setInfo(const std::string& merId, bool isAlone, std::int32_t aloneRank)
{
    m_mercenaryId = merId;
    setName("head_" + merId);
    setHeadUI(isAlone, aloneRank);
}

void HeadBar::setHeadUI(bool isAlone, std::int32_t aloneRank)
{
    const auto* config = MercenaryManager::getMercenaryConfig(m_mercenaryId);
    // The condition covers both tests: a head is usable when it stands alone or the player owns
    // the hero. The value 0 darkens the portrait below and keeps the HP bar hidden in
    // setBloodInfo().
    useFul = isAlone || MercenaryManager::haveMercenaryInfo(m_mercenaryId) ? 1 : 0;
    type = base::JSONUtil::getInt(config, {"type"});
    mercenaryInfo = MercenaryManager::getMercenaryInfo(m_mercenaryId);
    level = mercenaryInfo ? static_cast<std::int32_t>(mercenaryInfo->level) : 0;
    const std::string frame = portraitFrame(m_mercenaryId);
    if (config && !frame.empty() && m_iconItem) {
        // The old portrait goes only once the new texture is there, so a failed lookup does not
        // leave the head blank.
        if (auto texture = FormationArt::texture(frame)) {
            if (m_portrait)
                m_portrait->removeFromParent(true);
            m_portrait = std::make_shared<scene::Image>(texture);
            m_portrait->setX(0);
            m_portrait->setY(0);
            m_iconItem->addChild(m_portrait);
        }
    }
    // Outside the block above, so the tint follows useFul even when the portrait was not replaced.
    if (m_portrait)
        m_portrait->setColor(useFul ? 0xFFFFFF : 0x666666);
    setColor(aloneRank);
}

// Needs type to be set, as it finds the link table's row by it. Without a row the colours are 0
// and the marks are left as they are.
void HeadBar::setColor(std::int32_t aloneRank)
{
    m_hasColors = false;
    m_dirColor = {};
    const auto* entry = ContinualSkillManager::getSkillConfigByType(type);
    if (!entry)
        return;
    m_hasColors = true;
    for (std::int32_t dir = 0; dir < 4; ++dir)
        m_dirColor[static_cast<std::size_t>(dir)] =
            base::JSONUtil::getInt(entry, {"direction", ContinualSkillManager::getDirStr(dir), "color"});
    for (std::int32_t dir = 0; dir < 4; ++dir)
        dirImgFactor(dir, m_dirColor[static_cast<std::size_t>(dir)], OPEN, aloneRank);
}

// Chooses the art of one mark by colour and state. An open side of colour 3 that links gives
// "hmc_3_0"; a side that is not open gives "hmc_3_2" whatever isOnMatrix says. dir indexes the
// arrays directly and must be 0 to 3.
void HeadBar::dirImgFactor(std::int32_t dir, std::int32_t color, std::int32_t isOnMatrix, std::int32_t aloneRank)
{
    const auto index = static_cast<std::size_t>(dir);
    scene::Image* image = m_skill[index].get();
    const bool open = ContinualSkillManager::checkDirSkillIsOpen(m_mercenaryId, dir, aloneRank);
    const std::string frame = "hmc_" + std::to_string(color) + "_" + std::to_string(open ? isOnMatrix : CLOSED);
    // Stored before the image is tested, so sideFrame() answers even when the layout has no such
    // mark.
    m_sideFrames[index] = frame;
    if (!image)
        return;
    if (open)
        image->setVisible(true);
    if (auto texture = FormationArt::texture(frame))
        image->setTexture(texture);
}

// isOn is a side state and not a flag: LINKED is 0 and OPEN is 1, so passing 0 lights the mark. A
// dir outside 0 to 3 is ignored.
void HeadBar::setSkillIsOn(std::int32_t dir, std::int32_t isOn, std::int32_t aloneRank)
{
    if (dir < 0 || dir > 3)
        return;
    dirImgFactor(dir, m_dirColor[static_cast<std::size_t>(dir)], isOn, aloneRank);
}

void HeadBar::resetAllSkill()
{
    for (std::int32_t dir = 0; dir < 4; ++dir)
        dirImgFactor(dir, m_dirColor[static_cast<std::size_t>(dir)], OPEN, -1);
}

std::shared_ptr<scene::DisplayObject> HeadBar::effect(std::string_view code, double x, double y, std::int32_t loop)
{
    return ui::KvUIManager::showUIEffect(code, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), nullptr,
                                         loop, {}, this);
}

// Takes the field itself, so that it is null afterwards; hasHeadEffect() and the test in showEff()
// rely on that. A null effect is left alone.
void HeadBar::drop(std::shared_ptr<scene::DisplayObject>& effect)
{
    if (effect) {
        effect->removeFromParent(true);
        effect.reset();
    }
}

void HeadBar::showEff(bool on)
{
    if (on) {
        // isDie reads the other way round: 1 is alive and 0 is dead, so a dead hero gets no
        // effect. The second test keeps a repeated call from stacking a second one.
        if (isDie != 0 && !m_headeff)
            m_headeff = effect(MATRIX_HEAD_EFF, 0, 0, -1);
        return;
    }
    drop(m_headeff);
    drop(m_fullEff);
}

// Dropping the running effect first makes a repeated call start over. The centre is cut to whole
// units: a width of 81 gives 40.
void HeadBar::playFullMarEff()
{
    drop(m_fullEff);
    m_fullEff = effect(MATRIX_HEADSHOW_EFF, std::trunc(width() * 0.5), std::trunc(height() * 0.5), 1);
}

// The side's name is turned back into its number to pick the effect: the name of dir 2 gives
// "Matrix_rankskillopen_up2_eff". A name that matches none uses 0.
void HeadBar::showfullattrEff(std::string_view dir)
{
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < 4; ++i) {
        if (dir == ContinualSkillManager::getDirStr(i))
            n = i;
    }
    drop(m_downEff);
    drop(m_upEff);
    m_downEff = effect(MATRIX_RANKSKILLOPEN_DOWN_EFF, 0, 0, -1);
    m_upEff = effect("Matrix_rankskillopen_up" + std::to_string(n) + "_eff", 0, 0, -1);
}

// value is the share of HP left: 0.4 scales the bar to 0.4, and 1.5 is held at 1. The bar shows
// only for a usable hero, so setInfo() has to come first.
void HeadBar::setBloodInfo(double value)
{
    // Written as a negation so that NaN counts as dead too; value <= 0 would let it pass as alive.
    const bool dead = !(value > 0);
    for (auto* part : {m_mask.get(), m_imgstate.get()}) {
        if (part)
            part->setVisible(dead);
    }
    setTouchable(!dead);
    isDie = dead ? 0 : 1;
    for (auto* part : {m_bloodDown.get(), m_bloodUp.get()}) {
        if (part)
            part->setVisible(useFul == 1);
    }
    if (m_bloodUp)
        m_bloodUp->setScaleX(std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0);
}

// The copy carries the hero only. Site, HP state and callbacks stay behind, so touching the copy
// asks nothing of the owner.
std::shared_ptr<HeadBar> HeadBar::clone() const
{
    auto copy = create();
    copy->setInfo(m_mercenaryId, false, -1);
    return copy;
}

void HeadBar::mdispose()
{
    removeEventListenersOf(this);
    removeFromParent(true);
    m_clone.reset();
}

// The order decides who hears of a tap. Nobody does while the bar moves; the alone callback, when
// set, takes all other taps; otherwise a hero on the open formation is offered for removal and any
// other for placing.
void HeadBar::upDownMartix()
{
    if (ContinualSkillManager::isBarMove())
        return;
    if (m_func) {
        m_func(MercenaryManager::getMercenaryType(m_mercenaryId), m_site);
        return;
    }
    if (ContinualSkillManager::checkMerIsOnMartix(ContinualSkillManager::openUIEemStr(), m_mercenaryId)) {
        if (m_upFun)
            m_upFun(m_mercenaryId, *this, false);
        return;
    }
    // Stored before the callback, so the owner can read the chosen site from the head it is
    // handed.
    m_site = ContinualSkillManager::upMatrixSite(ContinualSkillManager::openUIEemStr());
    if (m_upFun)
        m_upFun(m_mercenaryId, *this, true);
}

// The point is moved back by half the width on both axes to centre the copy under the finger: a
// head 80 wide touched at (200, 150) gives (160, 110). Only the first move makes and hands over a
// copy; later ones pass null with the new point. The head itself is hidden meanwhile.
void HeadBar::dragMoved(scene::Point global)
{
    const double half = width() / 2;
    const scene::Point point{global.x - half, global.y - half};
    if (!m_clone) {
        m_clone = clone();
        if (m_fun)
            m_fun(m_clone, false, point);
    } else if (m_fun) {
        m_fun(nullptr, false, point);
    }
    setVisible(false);
}

void HeadBar::dragEnded(scene::Point global)
{
    if (m_clone) {
        // Keep the copy alive through the callbacks: the owner lets go of it in the first.
        const auto copy = m_clone;
        if (m_fun)
            m_fun(copy, true, {});
        // The drop point is passed as touched, without the half-width shift of the moves, together
        // with the site the hero came from.
        if (m_moveEndFun)
            m_moveEndFun(global, m_site);
        copy->mdispose();
        m_clone.reset();
    }
    // Outside the block, so the head shows again even when there was no copy.
    setVisible(true);
}

// Tells a tap from a drag. Only a head on the open formation without an alone callback can be
// dragged; on other heads a move just sets m_touchMoved, so that letting go after it does not
// count as a tap.
void HeadBar::onTouchHander(scene::TouchEvent& event)
{
    scene::Touch* touch = event.getTouch(this);
    if (!touch)
        return;
    const std::string& phase = touch->phase();
    const bool onFormation =
        ContinualSkillManager::checkMerIsOnMartix(ContinualSkillManager::openUIEemStr(), m_mercenaryId) && !m_func;
    if (phase == scene::TouchPhase::BEGAN) {
        m_touchMoved = false;
        if (onFormation)
            engine::GameSoundManager::playEffectSound(COMMON_CLICK_SOUND_RES);
    } else if (phase == scene::TouchPhase::MOVED) {
        m_touchMoved = true;
        if (onFormation)
            dragMoved({touch->globalX(), touch->globalY()});
    } else if (phase == scene::TouchPhase::ENDED) {
        const bool moved = m_touchMoved;
        m_touchMoved = false;
        // Asks for the copy and not for onFormation, so a drag that has begun is finished even if
        // the hero has left the formation since.
        if (m_clone)
            dragEnded({touch->globalX(), touch->globalY()});
        else if (!moved)
            upDownMartix();
    }
}

} // namespace kv::battle
