/*
 * Builds one tower segment from its layout and manages what stands on its six points. Callers pass
 * a path index, which the lookup functions turn into one of two target points or one of two box
 * points; placing, clearing and the arrow go through these lookups. A point takes a new figure or
 * box only while it is empty, so it has to be cleared before its content can change. The arrow is
 * created on first use and animated by a juggler the segment does not own.
 */
#include "world/expedition/ExpeditionBar.h"

#include "engine/core/KvActDirDisplay.h"
#include "game/map/GameRole.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/texture/CommonAtlas.h"
#include "world/expedition/ExpeditionAtlas.h"

namespace kv::world {

namespace {

// The order fixes the meaning of the indexes into m_points: 1 and 4 are the targets, 2 and 5 the
// box points.
constexpr const char* kPointNames[] = {"pointRole",   "pointMonster1", "pointStair1",
                                       "pointStair2", "pointMonster2", "pointStair3"};

// Empties a point from the last child down, reading the count again on each pass. The comparison
// with n keeps a figure that has already left from costing a second child its place.
void empty(scene::Sprite* point)
{
    if (!point)
        return;
    for (std::int32_t n = point->numChildren(); n > 0; n = point->numChildren()) {
        if (auto* role = dynamic_cast<game::GameRole*>(point->getChildAt(n - 1)))
            role->destroy();
        // A destroyed figure leaves its point itself.
        if (point->numChildren() == n)
            point->removeChildAt(n - 1, true);
    }
}

} // namespace

// The juggler may be null, in which case the arrow stands still; otherwise it must outlive this
// segment, because the destructor still calls it.
ExpeditionBar::ExpeditionBar(scene::Juggler* juggler)
    : m_juggler(juggler)
{
    for (std::size_t i = 0; i < POINTS; ++i)
        m_members.add(kPointNames[i], m_points[i]);
    m_members.add("bg_img", m_bgImg);
    m_members.add("bg_TextLevel1", m_lv1);
    m_members.add("bg_TextLevel2", m_lv2);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [](const ui::LayoutChild& child) { return ui::atlasChild(child, EXPEDITION_UI_RES); });
    if (m_bgImg)
        m_bgImg->setSmoothing("none");
    for (scene::TextField* text : {m_lv1.get(), m_lv2.get()})
        if (text)
            text->setTouchable(false);
}

// Takes the tween out of the juggler, which could otherwise go on advancing it after the segment
// is gone.
ExpeditionBar::~ExpeditionBar() { clearArrows(); }

scene::Sprite* ExpeditionBar::point(std::int32_t index) const
{
    return index >= 0 && index < pointCount() ? m_points[static_cast<std::size_t>(index)].get() : nullptr;
}

// Indexes 2 to 5 give the upper target, point 4; all others, 6 and above included, give point 1.
scene::Sprite* ExpeditionBar::getTargetPointByIndex(std::int32_t index) const
{
    return (index < 2 || index >= 6) ? m_points[1].get() : m_points[4].get();
}

// The split lies one step later than for targets: 3 to 5 give point 5, all others point 2. Index 2
// therefore pairs the first box with the second target.
scene::Sprite* ExpeditionBar::getBoxPointByIndex(std::int32_t index) const
{
    return (index < 3 || index >= 6) ? m_points[2].get() : m_points[5].get();
}

double ExpeditionBar::pictureHeight() const { return m_bgImg ? m_bgImg->height() : 0; }

void ExpeditionBar::setTextLv(const std::string& lv1, const std::string& lv2)
{
    if (m_lv1)
        m_lv1->setText(lv1);
    if (m_lv2)
        m_lv2->setText(lv2);
}

// Takes over the figure: if the target is missing or occupied, the figure is destroyed, so the
// caller must not use it afterwards. A figure also ends the call, whatever isBox says; a box needs
// an object that is no figure, such as null.
void ExpeditionBar::addDisplayObjToPoint(std::int32_t index, const std::shared_ptr<scene::DisplayObject>& displayObj,
                                         bool isBox)
{
    if (auto figure = std::dynamic_pointer_cast<game::GameMercenary>(displayObj)) {
        scene::Sprite* target = getTargetPointByIndex(index);
        if (!target || target->numChildren() > 0) {
            figure->destroy();
            return;
        }
        figure->setDir(index <= 2 ? engine::KvActDirDisplay::DIR_LEFT : engine::KvActDirDisplay::DIR_RIGHT);
        target->addChild(figure);
        return;
    }
    if (!isBox)
        return;
    scene::Sprite* box = getBoxPointByIndex(index);
    if (!box || box->numChildren() > 0)
        return;
    if (auto effect = ui::KvUIManager::showUIEffect(EXPEDITION_BOX, 0, 0, nullptr, -1, {}, box)) {
        effect->setTouchable(false);
        // Boxes on the upper floor are mirrored.
        if (index >= 3)
            effect->setScaleX(-1);
    }
}

// With isMer the target point is emptied, by default the box point.
void ExpeditionBar::clearTagertRole(std::int32_t index, bool isMer)
{
    empty(isMer ? getTargetPointByIndex(index) : getBoxPointByIndex(index));
}

void ExpeditionBar::clearAllPoints()
{
    for (const auto& point : m_points)
        empty(point.get());
}

void ExpeditionBar::setArrows(std::int32_t targetIndex, std::int32_t dir)
{
    if (!m_arrowsImg) {
        m_arrowsImg = ui::CommonAtlas::getCommonImage("arrowhead");
        if (!m_arrowsImg)
            return;
        m_arrowsImg->setName("arrowhead");
        m_arrowsImg->setTouchable(false);
        // A centred pivot keeps the arrow in place when it is mirrored below.
        m_arrowsImg->setPivotX(static_cast<std::int32_t>(m_arrowsImg->width()) / 2);
        m_arrowsImg->setPivotY(static_cast<std::int32_t>(m_arrowsImg->height()) / 2);
        addChild(m_arrowsImg);
    }
    // The tween leaves the juggler before it is reset and joins again at the end, so repeated
    // calls keep a single running tween.
    if (m_arrowsTween && m_juggler)
        m_juggler->remove(m_arrowsTween);
    if (!m_arrowsTween)
        m_arrowsTween = std::make_shared<scene::Tween>(m_arrowsImg, 0.4, scene::Transitions::LINEAR);
    else
        m_arrowsTween->reset(m_arrowsImg, 0.4, scene::Transitions::LINEAR);
    const scene::Sprite* t = getTargetPointByIndex(targetIndex);
    m_arrowsImg->setY(t->y() - 50);
    // The arrow starts 180 to one side of the target and swings 20 to the right and back. For a
    // target at x 300 it moves between 120 and 140, or mirrored between 480 and 500.
    if (dir == engine::KvActDirDisplay::DIR_RIGHT) {
        m_arrowsImg->setX(t->x() - 180);
        m_arrowsImg->setScaleX(1);
    } else {
        m_arrowsImg->setX(t->x() + 180);
        m_arrowsImg->setScaleX(-1);
    }
    m_arrowsTween->setReverse(true);
    // A repeat count of 0 means endless, and reverse makes every second run go backwards.
    m_arrowsTween->setRepeatCount(0);
    m_arrowsTween->animate("x", m_arrowsImg->x() + 20);
    if (m_juggler)
        m_juggler->add(m_arrowsTween);
}

// Both pointers are reset, so the next setArrows builds a new image and tween. Calling it with no
// arrow does nothing.
void ExpeditionBar::clearArrows()
{
    if (m_arrowsTween) {
        if (m_juggler)
            m_juggler->remove(m_arrowsTween);
        m_arrowsTween.reset();
    }
    if (m_arrowsImg) {
        m_arrowsImg->removeFromParent(true);
        m_arrowsImg.reset();
    }
}

} // namespace kv::world
