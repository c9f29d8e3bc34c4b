/*
 * Darkens the screen around one hole and swallows taps on the dark parts, so that only the guided
 * spot can be used. addMaskRect records a hole per screen object in m_holes, and showMaskRectAtUI
 * turns one of them into m_maskRect, four dark strips and, through drawCovers, dark patches where
 * other windows lie over the hole. The records outlive the drawing: clearMask drops only what is
 * on display, which lets drawLatest bring back an older hole. Each frame the patches and the
 * visibility are brought in line with the windows now open.
 */
#include "hud/guide/NoviceGuideMaskShape.h"

#include <algorithm>
#include <cmath>

#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "scene_events/geom/Matrix.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"

namespace kv::hud {

NoviceGuideMaskShape::NoviceGuideMaskShape()
{
    // The strips are made once at size 1 by 1 and stretched for each hole, so drawing again
    // creates no new ones.
    for (int i = 0; i < 4; ++i) {
        auto part = std::make_shared<scene::Quad>(1, 1, 0x000000);
        part->setAlpha(ALPHA);
        m_parts.push_back(part);
    }
    addEventListener(scene::TouchEvent::TOUCH, [this](scene::Event& event) { onRefusedTouch(event); });
    addEventListener(scene::Event::ENTER_FRAME, [this](scene::Event&) { onEnterFrame(); });
}

NoviceGuideMaskShape::~NoviceGuideMaskShape() = default;

void NoviceGuideMaskShape::addMaskRect(const std::vector<double>& rect, scene::DisplayObject* atUI,
                                       std::optional<scene::Point> offset, bool isMainMap)
{
    if (!atUI || rect.size() < 4)
        return;
    // One record per screen: a second call overwrites the rectangle and makes the hole the newest.
    // An empty offset leaves the earlier one in force, so a target that cannot be found for a
    // moment does not make the hole jump.
    Hole& hole = m_holes[atUI];
    hole.rect.assign(rect.begin(), rect.begin() + 4);
    if (offset)
        hole.offset = offset;
    hole.isMainMap = isMainMap;
    hole.order = m_nextOrder++;
    // Subscribed once per record, however often the hole is asked for. Both events take the
    // drawing down but keep the record, since positions worked out before the change may no longer
    // fit.
    if (!hole.added) {
        hole.added = atUI->subscribe(scene::Event::ADDED_TO_STAGE, [this](scene::Event&) { clearMask(); });
        hole.removed = atUI->subscribe(scene::Event::REMOVED_FROM_STAGE, [this](scene::Event&) { clearMask(); });
    }
    showMaskRectAtUI(atUI);
}

void NoviceGuideMaskShape::removeMask(scene::DisplayObject* atUI)
{
    const auto it = m_holes.find(atUI);
    if (it == m_holes.end())
        return;
    // Erasing the record drops its two subscriptions as well. It must come before drawLatest,
    // which could otherwise choose this same hole again.
    m_holes.erase(it);
    clearMask();
    // The most recent hole left takes the screen again.
    drawLatest();
}

void NoviceGuideMaskShape::drawLatest()
{
    const scene::DisplayObject* latest = nullptr;
    std::uint64_t order = 0;
    for (const auto& [ui, hole] : m_holes) {
        // Holes whose screen is off the stage are passed over but kept. If none qualifies, the
        // mask stays down.
        if (hole.order > order && ui->stage()) {
            order = hole.order;
            latest = ui;
        }
    }
    if (latest)
        showMaskRectAtUI(latest);
}

void NoviceGuideMaskShape::showMaskRectAtUI(const scene::DisplayObject* atUI)
{
    const auto it = m_holes.find(atUI);
    if (it == m_holes.end())
        return;
    const Hole& hole = it->second;
    scene::Matrix matrix;
    // The town's own sideways shift is dropped by setting tx to 0, while its scale and vertical
    // shift still count. A window is measured against its base instead.
    if (hole.isMainMap) {
        matrix = atUI->getTransformationMatrix(atUI->parent());
        matrix.tx = 0;
    } else {
        matrix = atUI->getTransformationMatrix(atUI->base());
    }
    const double px = hole.offset ? hole.offset->x : 0;
    const double py = hole.offset ? hole.offset->y : 0;
    // The offset is added before scaling. With rectangle 10, 20, 100, 50, offset (200, 300), scale
    // 2 and no shift, the corner is (420, 640) and the size 200 by 100.
    const scene::Point corner = matrix.transformPoint(scene::Point{hole.rect[0] + px, hole.rect[1] + py});
    const scene::Rectangle r{corner.x, corner.y, hole.rect[2] * matrix.a, hole.rect[3] * matrix.d};
    m_maskRect = r;
    m_drawnAt = atUI;
    auto& eng = engine::KvEng::instance();
    const double width = std::max(1.0, static_cast<double>(eng.sceneWidth()));
    const double height = std::max(1.0, static_cast<double>(eng.sceneHeight()));
    // Two strips of full width lie above and below the hole, two short ones beside it. On a 1000
    // by 600 screen with a hole at (400, 200) sized 200 by 100, they are 1000 by 200, 1000 by 300
    // from y 300, 400 by 100, and 400 by 100 from x 600.
    const scene::Rectangle parts[] = {
        {0, 0, width, r.y},
        {0, r.y + r.height, width, height - r.height - r.y},
        {0, r.y, r.x, r.height},
        {r.x + r.width, r.y, width - r.x - r.width, r.height},
    };
    removeChildren();
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& part = m_parts[i];
        // A hole that reaches or passes an edge leaves a strip with no size on that side. Because
        // all children were removed first, no strip of an earlier hole remains in its place.
        if (parts[i].width <= 0 || parts[i].height <= 0)
            continue;
        part->setX(parts[i].x);
        part->setY(parts[i].y);
        part->setWidth(parts[i].width);
        part->setHeight(parts[i].height);
        addChild(part);
    }
    scene::DisplayObjectContainer* layer = m_layer ? m_layer : eng.rootScene();
    if (layer)
        layer->addChild(shared_from_this());
    // The patches went with removeChildren, so the remembered list is emptied to make drawCovers
    // place them again. This has to follow the addChild above, because coveredInHole finds nothing
    // while the mask is off the stage.
    m_coveredAt.clear();
    drawCovers();
    setVisible(!coveredByPopup());
}

void NoviceGuideMaskShape::coveredInHole(std::vector<scene::Rectangle>& covered) const
{
    covered.clear();
    const scene::Sprite* windows = ui::KvUIManager::uiSprite();
    if (!windows || !m_maskRect || !m_drawnAt || !stage())
        return;
    const scene::Rectangle& hole = *m_maskRect;
    // The town lies below the whole window layer; a window's hole has only the windows above its own.
    std::int32_t first = 0;
    // Finds the window that is, or contains, the guided object and starts just above it. For the
    // town no window matches, so all of them are looked at.
    for (std::int32_t i = 0; i < windows->numChildren(); ++i) {
        const scene::DisplayObject* window = windows->getChildAt(i);
        if (window == m_drawnAt || (dynamic_cast<const scene::DisplayObjectContainer*>(window) &&
                                    static_cast<const scene::DisplayObjectContainer*>(window)->contains(m_drawnAt)))
            first = i + 1;
    }
    for (std::int32_t i = first; i < windows->numChildren(); ++i) {
        const auto* window = dynamic_cast<const ui::KvUIBase*>(windows->getChildAt(i));
        if (!window || !window->visible() || !window->stage())
            continue;
        // Measured in the mask's own space, the one the hole is kept in. A window from x 550 to
        // 700 over a hole from 400 to 600 gives a patch from 550 to 600; windows that merely touch
        // the edge give none.
        const scene::Rectangle b = window->contentBounds(this);
        const double left = std::max(b.x, hole.x);
        const double top = std::max(b.y, hole.y);
        const double right = std::min(b.x + b.width, hole.x + hole.width);
        const double bottom = std::min(b.y + b.height, hole.y + hole.height);
        if (right > left && bottom > top)
            covered.push_back(scene::Rectangle{left, top, right - left, bottom - top});
    }
}

void NoviceGuideMaskShape::drawCovers()
{
    // Checked every frame: the room of the last frame's list is reused, so a steady town allocates nothing.
    coveredInHole(m_covering);
    const std::vector<scene::Rectangle>& covered = m_covering;
    const auto same = [](const scene::Rectangle& a, const scene::Rectangle& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    // An equal list is not enough: clearMask may have taken the patches off, so the first one must
    // still be a child of this mask.
    if (covered.size() == m_coveredAt.size() && std::equal(covered.begin(), covered.end(), m_coveredAt.begin(), same) &&
        (covered.empty() || (!m_covers.empty() && m_covers.front()->parent() == this)))
        return;
    for (const auto& cover : m_covers)
        cover->removeFromParent();
    // The pool only grows. Patches beyond the current count stay in it without a parent, ready for
    // later use.
    while (m_covers.size() < covered.size()) {
        auto cover = std::make_shared<scene::Quad>(1, 1, 0x000000);
        cover->setAlpha(ALPHA);
        m_covers.push_back(cover);
    }
    for (std::size_t i = 0; i < covered.size(); ++i) {
        m_covers[i]->setX(covered[i].x);
        m_covers[i]->setY(covered[i].y);
        m_covers[i]->setWidth(covered[i].width);
        m_covers[i]->setHeight(covered[i].height);
        addChild(m_covers[i]);
    }
    // Swapping keeps the storage of both lists; the old content left in m_covering is cleared at
    // the next call.
    std::swap(m_coveredAt, m_covering);
}

// Tells whether the mask should hide because another window has taken over the screen. The guided
// window itself, or one containing the guided object, does not count.
bool NoviceGuideMaskShape::coveredByPopup() const
{
    const scene::Sprite* windows = ui::KvUIManager::uiSprite();
    if (!windows || !m_drawnAt)
        return false;
    auto& eng = engine::KvEng::instance();
    const scene::Rectangle screen{0, 0, static_cast<double>(eng.sceneWidth()), static_cast<double>(eng.sceneHeight())};
    for (std::int32_t i = 0; i < windows->numChildren(); ++i) {
        const auto* window = dynamic_cast<const ui::KvUIBase*>(windows->getChildAt(i));
        if (!window || !window->thisUiIsShow() || !window->visible() || window == m_drawnAt ||
            window->contains(m_drawnAt))
            continue;
        if (window->isPopup())
            return true;
        // A full-screen window hides the guided screen as well.
        scene::Rectangle bounds;
        window->getBounds(window->base(), bounds);
        // One unit of slack is allowed on each side: on a 1000 by 600 screen, bounds from (0.5,
        // 0.5) to (999.5, 599.5) still count as full.
        if (bounds.x <= screen.x + 1 && bounds.y <= screen.y + 1 && bounds.x + bounds.width >= screen.width - 1 &&
            bounds.y + bounds.height >= screen.height - 1)
            return true;
    }
    return false;
}

void NoviceGuideMaskShape::onEnterFrame()
{
    // The windows above the hole come and go (the left column is shown after the town).
    if (m_maskRect && parent())
        drawCovers();
    const bool covered = coveredByPopup();
    // Equal values mean the visibility is the wrong way round, so it is set only when it has to
    // change.
    if (visible() == covered)
        setVisible(!covered);
}

// Leaves m_holes alone. Resetting m_maskRect also makes the touch and frame handlers skip work
// that needs a hole.
void NoviceGuideMaskShape::clearMask()
{
    m_maskRect.reset();
    m_drawnAt = nullptr;
    removeChildren();
    for (auto* effect : {&m_disableEffect, &m_yesEffect}) {
        if (*effect) {
            (*effect)->removeFromParent();
            (*effect)->dispose();
            effect->reset();
        }
    }
    removeFromParent();
}

void NoviceGuideMaskShape::onRefusedTouch(scene::Event& event)
{
    // Only the dark parts take touches: whatever reaches here was outside the hole and goes no further.
    auto* touchEvent = dynamic_cast<scene::TouchEvent*>(&event);
    // Comes before every return, so even a touch that is no tap gets no further.
    event.stopImmediatePropagation();
    if (!touchEvent || !m_maskRect)
        return;
    if (scene::Touch* began = touchEvent->getTouch(this, scene::TouchPhase::BEGAN))
        m_press = Press{began->id(), scene::Point{began->globalX(), began->globalY()}, false};
    if (scene::Touch* moved = touchEvent->getTouch(this, scene::TouchPhase::MOVED);
        moved && m_press && moved->id() == m_press->touchId &&
        std::hypot(moved->globalX() - m_press->start.x, moved->globalY() - m_press->start.y) > TAP_SLOP)
        m_press->dragged = true;
    scene::Touch* touch = touchEvent->getTouch(this, scene::TouchPhase::ENDED);
    if (!touch)
        return;
    const bool tapped =
        m_press && m_press->touchId == touch->id() && !m_press->dragged &&
        std::hypot(touch->globalX() - m_press->start.x, touch->globalY() - m_press->start.y) <= TAP_SLOP;
    m_press.reset();
    if (!tapped)
        return;
    ++m_refusedTaps;
    // A quick second tap replaces the effects of the first instead of piling up new ones.
    for (auto* effect : {&m_disableEffect, &m_yesEffect}) {
        if (*effect) {
            (*effect)->removeFromParent();
            (*effect)->dispose();
            effect->reset();
        }
    }
    const scene::Point at = globalToLocal(scene::Point{touch->globalX(), touch->globalY()});
    const scene::Rectangle& r = *m_maskRect;
    // One effect marks the refused spot, the other the middle of the hole: for a hole at (400,
    // 200) sized 200 by 100 that is (500, 250).
    m_disableEffect =
        ui::KvUIManager::showUIEffect(NOVICE_GUIDE_MASK_DISABLE, static_cast<std::int32_t>(at.x),
                                      static_cast<std::int32_t>(at.y), nullptr, 1, {}, ui::KvUIManager::uiSprite());
    m_yesEffect = ui::KvUIManager::showUIEffect(NOVICE_GUIDE_MASK_YES, static_cast<std::int32_t>(r.x + r.width * 0.5),
                                                static_cast<std::int32_t>(r.y + r.height * 0.5), nullptr, 1, {},
                                                ui::KvUIManager::uiSprite());
}

} // namespace kv::hud
