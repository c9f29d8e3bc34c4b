/*
 * Shows one hero's animated model with its name and reports the tap on OK through a callback.
 * Layout images go into a flattened background, while texts, button and model stay outside it
 * because they change. showData replaces the previous hero, and onClickOK clears the panel before
 * it hands control to the owner.
 */
#include "heroes/MercenaryModelUI.h"

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/GameRole.h"
#include "kit/Button.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/PlayerShowBoothBox.h"

namespace kv::heroes {

MercenaryModelUI::MercenaryModelUI(std::function<void()> onOK)
    : ui::KvUIBase(LAYOUT)
    , m_onOK(std::move(onOK))
{
    member("modelPoint", m_modelPoint);
    member("txtName", m_txtName);
    member("txtShowUp", m_txtShowUp);
    member("cmdOK", m_cmdOK);
}

MercenaryModelUI::~MercenaryModelUI() = default;

ui::KvUIBase::DisplayObjectPtr MercenaryModelUI::getOtherComponent(const ui::LayoutChild& child)
{
    return ui::atlasChild(child, UI_RES);
}

void MercenaryModelUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Only images are moved here: the layer is flattened once in onConstructed and not again, so
    // nothing that changes later belongs in it.
    if (object && child.base == ui::LayoutBase::Image)
        m_bg->addChild(object);
}

void MercenaryModelUI::onConstructed()
{
    m_bg->setTouchable(false);
    addChildAt(m_bg, 0);
    m_bg->flatten();
    if (m_cmdOK) {
        m_cmdOK->setLabel(ui::DiversityManager::getString("mercenaryAddUI", "cmdOK"));
        m_okTap = m_cmdOK->subscribe(scene::Event::TRIGGERED, [this](scene::Event& event) { onClickOK(event); });
    }
}

// The model is destroyed, disposed and released before its point is emptied. The show-up line is
// left alone here; showData sets it on each call.
void MercenaryModelUI::clearMercenaryShow()
{
    if (m_gameMercenary) {
        m_gameMercenary->destroy();
        m_gameMercenary->dispose();
        m_gameMercenary.reset();
    }
    if (m_modelPoint)
        m_modelPoint->removeChildren(0, -1, true);
    if (m_txtName)
        m_txtName->setText("");
}

void MercenaryModelUI::showData(std::string_view mId, bool isShowUpText)
{
    clearMercenaryShow();
    // Set ahead of the config check, so the line follows isShowUpText even when the hero is
    // unknown.
    if (m_txtShowUp)
        m_txtShowUp->setText(isShowUpText ? ui::DiversityManager::getString("GemGetGoodsUI", "txtShowUp") : "");
    const base::JsonValue* config = game::MercenaryManager::getMercenaryConfig(mId);
    if (!config)
        return;
    if (m_txtName)
        m_txtName->setText(base::JSONUtil::getStr(config, {"name"}));
    m_gameMercenary = game::GameMercenary::create(mId, ui::PlayerShowBoothBox::roleTextureManager());
    if (!m_gameMercenary)
        return;
    // The model is animated by the UI juggler, so it has to be added there as well as to the
    // display tree.
    m_gameMercenary->addToJuggler(engine::JugglerManager::uiJuggler());
    m_gameMercenary->setTouchable(false);
    if (m_modelPoint)
        m_modelPoint->addChild(m_gameMercenary);
}

void MercenaryModelUI::onClickOK(scene::Event& event)
{
    event.stopImmediatePropagation();
    // Clearing comes before the callback because the callback may show the next hero in this same
    // panel; clearing afterwards would wipe the new model.
    clearMercenaryShow();
    if (m_onOK)
        m_onOK();
}

} // namespace kv::heroes
