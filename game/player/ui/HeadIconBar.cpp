/*
 * Builds one portrait cell and animates its scale when it is picked or dropped. The constructor
 * takes the anchor from the layout, or makes one itself, and hangs the portrait on it; the
 * portrait is later found as the anchor's first child. Tweens run on the shared UI juggler, and
 * the cell remembers its latest one so that a new scale change or destroy can stop it.
 */
#include "game/player/ui/HeadIconBar.h"

#include <string>

#include "engine/core/JugglerManager.h"
#include "game/player/ui/HeadManager.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIBase.h"
#include "ui/MemberTable.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::game {

namespace {

// Where the layout puts the anchor when its document has not arrived.
constexpr double kAnchor = 50;
// With the fallback anchor at 50, the portrait lands at 50 - 50 = 0, the cell's own origin.
constexpr double kPortraitOffset = -50;

} // namespace

HeadIconBar::HeadIconBar(std::int32_t index)
    : m_index(index)
{
    setName("head_" + std::to_string(index));
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT)) {
        ui::MemberTable members;
        members.add("pointHead", m_pointHead);
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            return child.childKind == ui::ChildKind::LocationPoint
                       ? std::static_pointer_cast<scene::DisplayObject>(std::make_shared<scene::Sprite>())
                       : nullptr;
        });
    }
    // Covers both a layout that is not loaded yet and one without a pointHead child.
    if (!m_pointHead) {
        m_pointHead = std::make_shared<scene::Sprite>();
        m_pointHead->setX(kAnchor);
        m_pointHead->setY(kAnchor);
        addChild(m_pointHead);
    }
    if (auto portrait = HeadManager::showHeadDisplay(index)) {
        portrait->setX(kPortraitOffset);
        portrait->setY(kPortraitOffset);
        m_pointHead->addChild(portrait);
    }
}

scene::DisplayObject* HeadIconBar::portrait() const
{
    return m_pointHead && m_pointHead->numChildren() > 0 ? m_pointHead->getChildAt(0) : nullptr;
}

// Stops the running tween first, or two would drive the scale together. Without a juggler the
// scale jumps to its end value; either way isSelect changes at once, not when the tween ends.
void HeadIconBar::showMaxTween(bool max)
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (auto running = m_tween.lock(); running && juggler)
        juggler->remove(running);
    const double scale = max ? MAX_SCALE : 1.0;
    if (!juggler) {
        setScaleX(scale);
        setScaleY(scale);
    } else {
        // shared_from_this needs a cell already owned by a shared_ptr, so this cannot run from the
        // constructor.
        auto tween = std::make_shared<scene::Tween>(std::static_pointer_cast<scene::DisplayObject>(shared_from_this()),
                                                    TWEEN_TIME, scene::Transitions::EASE_IN_OUT);
        tween->scaleTo(scale);
        m_tween = tween;
        juggler->add(tween);
    }
    m_isSelect = max;
}

void HeadIconBar::destroy()
{
    // A tween left on the juggler would keep the destroyed cell alive until it finished.
    if (auto running = m_tween.lock())
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(running);
    m_tween.reset();
    KvListBar::destroy();
}

} // namespace kv::game
