/*
 * Turns touches on a row into a pressed state, a selection and a message to whatever holds the
 * row. The holder is found afresh from the display tree on each call, so a row stores no link to
 * its list and can be moved. A multi-row bar is told from setIsSelected, a list from onTouch.
 */
#include "ui/list/KvListBarBase.h"

#include "base/Environment.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"

namespace kv::ui {

namespace {

KvRowList* listOf(const scene::DisplayObject& row)
{
    const scene::DisplayObjectContainer* parent = row.parent();
    return parent ? dynamic_cast<KvRowList*>(parent->parent()) : nullptr;
}

} // namespace

KvListBarBase::KvListBarBase() { addEventListener(scene::TouchEvent::TOUCH, this, &KvListBarBase::onTouch); }

KvListBarBase::~KvListBarBase() = default;

std::int32_t KvListBarBase::index() const
{
    const scene::DisplayObjectContainer* parent = this->parent();
    if (!parent)
        return -1;
    // An inner bar's grandparent is normally the list's content, not the list, so the search falls
    // through to its parent bar.
    if (KvRowList* list = listOf(*this))
        return list->getItemIndex(this);
    if (const auto* bar = dynamic_cast<const KvRowGroup*>(parent))
        return bar->getItemIndex(this);
    return -1;
}

void KvListBarBase::onTouch(scene::TouchEvent& e)
{
    scene::Touch* touch = e.getTouch(this);
    if (!touch)
        return;
    const std::string& phase = touch->phase();
    if (phase == scene::TouchPhase::BEGAN) {
        // Each press starts unmoved: a quick moved tap before must not turn this press into a scroll.
        m_moved = false;
        m_lastTouchTime = base::Environment::getTimer();
        setIsTouchDown(true);
    } else if (phase == scene::TouchPhase::MOVED) {
        m_moved = true;
    } else if (phase == scene::TouchPhase::ENDED) {
        onTouchDownEnd();
        // A moved touch of 80 ms still selects, one of 150 ms does not, and an unmoved press
        // selects however long it lasts.
        if (m_moved && base::Environment::getTimer() - m_lastTouchTime > TAP_TIME_MS) {
            m_moved = false;
            return;
        }
        // The row is marked before the list hears of it.
        setIsSelected(true);
        if (KvRowList* list = listOf(*this))
            list->onSelected(index());
    }
    // Hover and stationary touches (another finger moving) are neither presses nor taps.
}

void KvListBarBase::CommonList(std::int32_t index)
{
    if (KvRowList* list = listOf(*this))
        list->onSelected(index);
}

void KvListBarBase::setIsSelected(bool value)
{
    m_selected = value;
    // Only selecting is reported; deselecting stays silent, which lets the group clear its other
    // bars without being called back.
    if (value)
        if (auto* bar = dynamic_cast<KvRowGroup*>(parent()))
            bar->onSelectedItem(index());
}

void KvListBarBase::destroy()
{
    dispose();
    removeEventListener(scene::TouchEvent::TOUCH, this, &KvListBarBase::onTouch);
}

} // namespace kv::ui
