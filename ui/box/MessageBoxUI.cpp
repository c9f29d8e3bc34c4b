/*
 * Shows a message with one OK button and, after showMask, lets a tap outside the box count as OK
 * too. The background is gathered and flattened as the layout is built, then placed behind the
 * text and button. Both the button and the mask end in onClickOK, which runs the stored callback,
 * closes the box and plays the sound.
 */
#include "ui/box/MessageBoxUI.h"

#include <algorithm>

#include "engine/basic/KvEng.h"
#include "scene/display/Quad.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

#include <cmath>

namespace kv::ui {

MessageBoxUI::MessageBoxUI()
    : KvUIBase(LAYOUT)
    , m_flattenSprite(std::make_shared<scene::Sprite>())
{
    member("txtContent", m_txtContent);
    member("buttonOK", m_buttonOK);
}

void MessageBoxUI::onParseUIComponent(const LayoutChild& child, const DisplayObjectPtr& object)
{
    BoxSupport::takeBackground(child, object, *m_flattenSprite, true);
}

void MessageBoxUI::onConstructed()
{
    if (m_buttonOK)
        m_buttonOK->setLabel(DiversityManager::getString("ItemAddNewUI", "btnOK"));
    if (m_txtContent)
        m_txtContent->setAutoScale(true);
    BoxSupport::flattenBackground(*m_flattenSprite);
    addChildAt(m_flattenSprite, 0);
    addListener();
}

void MessageBoxUI::addListener()
{
    if (m_buttonOK)
        m_buttonOK->addEventListener(scene::Event::TRIGGERED, this, &MessageBoxUI::onClickOK);
}

void MessageBoxUI::removeListener()
{
    if (m_buttonOK)
        m_buttonOK->removeEventListener(scene::Event::TRIGGERED, this, &MessageBoxUI::onClickOK);
    // The mask's listener is added by showMask, not by addListener, so it is taken off here only
    // if a mask was made.
    if (m_maskImg)
        m_maskImg->removeEventListener(scene::TouchEvent::TOUCH, this, &MessageBoxUI::onClickMask);
}

void MessageBoxUI::setFunction(Callback fun, std::any pars)
{
    m_fun = std::move(fun);
    m_pars = std::move(pars);
}

void MessageBoxUI::onClickOK()
{
    // The registry drops its hold on the box at the close; the box finishes its click first.
    auto self = std::static_pointer_cast<KvUIBase>(shared_from_this());
    // The callback runs before the close, so the box is still open during it; guarded keeps an
    // exception from skipping the close.
    if (m_fun)
        BoxSupport::guarded("MessageBoxUI", [&] { m_fun(m_pars); });
    KvUIManager::closeUI(self);
    BoxSupport::playCloseSound();
}

void MessageBoxUI::showMask()
{
    // A second call keeps the first mask, so one tap is not answered by two listeners.
    if (m_maskImg)
        return;
    auto& eng = engine::KvEng::instance();
    // Before the engine has a design size the mask still needs one (a quad of no size throws).
    const double width = std::max(1u, eng.sceneWidth());
    const double height = std::max(1u, eng.sceneHeight());
    m_maskImg = std::make_shared<scene::Quad>(width, height, 0xFFFFFF);
    // The pivot puts the quad's middle on the box's origin; a width of 1135 gives 567.
    m_maskImg->setPivotX(std::trunc(width / 2));
    m_maskImg->setPivotY(std::trunc(height / 2));
    addChildAt(m_maskImg, 0);
    // Invisible, yet it stays in the display list to receive touches.
    m_maskImg->setAlpha(0);
    m_maskImg->addEventListener(scene::TouchEvent::TOUCH, this, &MessageBoxUI::onClickMask);
}

void MessageBoxUI::onClickMask(scene::TouchEvent& event)
{
    // Reacts only when the finger lifts; the touch's earlier phases pass without closing the box.
    if (m_maskImg && event.getTouch(m_maskImg.get(), scene::TouchPhase::ENDED))
        onClickOK();
}

void MessageBoxUI::destory()
{
    removeListener();
    KvUIBase::destory();
}

} // namespace kv::ui
