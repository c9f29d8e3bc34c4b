/*
 * Gives the expedition's pop-ups their atlas pictures and a dimmed mask; once setpopUpBGEvent has
 * found the backdrop, a touch ending on it goes through onClickMask to closeUI.
 */
#include "world/expedition/ExpeditionPopUp.h"

#include "scene/touch/TouchEvent.h"
#include "ui/KvUIManager.h"
#include "ui/kit/AtlasChild.h"
#include "world/expedition/ExpeditionAtlas.h"

namespace kv::world {

ExpeditionPopUp::ExpeditionPopUp(std::string_view layout, ExpeditionManager& model)
    : KvUIBase(layout)
    , m_model(model)
{
}

ui::KvUIBase::DisplayObjectPtr ExpeditionPopUp::getOtherComponent(const ui::LayoutChild& child)
{
    return ui::atlasChild(child, EXPEDITION_UI_RES);
}

void ExpeditionPopUp::setpopUpBGEvent()
{
    scene::DisplayObject* mask = popUpBG();
    // ExpeditionUI calls this for each pop-up it shows, so the flag keeps a second call from
    // adding another listener; without a backdrop it stays false.
    if (!mask || m_maskListening)
        return;
    m_maskListening = true;
    mask->setName("popUpMask");
    mask->setAlpha(0.3);
    mask->addEventListener(scene::TouchEvent::TOUCH,
                           [this](scene::Event& event) { onClickMask(static_cast<scene::TouchEvent&>(event)); });
}

void ExpeditionPopUp::onClickMask(scene::TouchEvent& event)
{
    if (event.getTouch(popUpBG(), scene::TouchPhase::ENDED))
        ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

} // namespace kv::world
