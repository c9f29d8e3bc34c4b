/*
 * Asks a yes/no question in a window that is reused from request to request. As the layout is
 * parsed, background pieces go to a layer of their own, which is then flattened and put behind the
 * text and buttons. setFunction stores the callback and its parameter; a click records the answer,
 * closes the box, calls back and plays the sound. Closing also undoes a button swap, so a request
 * that wants the swapped order has to ask for it again.
 */
#include "ui/box/ConfirmBoxUI.h"

#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

#include <cmath>

namespace kv::ui {

ConfirmBoxUI* ConfirmBoxUI::ins()
{
    // Null as well when the window registered under this name is of another class.
    return dynamic_cast<ConfirmBoxUI*>(KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
}

ConfirmBoxUI::ConfirmBoxUI()
    : KvUIBase(LAYOUT)
    , m_flattenSprite(std::make_shared<scene::Sprite>())
    , m_returnInfo(std::make_shared<ConfirmBoxReturnInfo>())
{
    member("txtContent", m_txtContent);
    member("buttonYes", m_buttonYes);
    member("buttonNo", m_buttonNo);
}

ConfirmBoxUI::~ConfirmBoxUI() = default;

void ConfirmBoxUI::onParseUIComponent(const LayoutChild& child, const DisplayObjectPtr& object)
{
    BoxSupport::takeBackground(child, object, *m_flattenSprite, true);
}

void ConfirmBoxUI::onConstructed()
{
    if (m_buttonYes)
        m_buttonYes->setLabel(DiversityManager::getString("Common", "buttonYes"));
    if (m_buttonNo)
        m_buttonNo->setLabel(DiversityManager::getString("Common", "buttonNo"));
    if (m_txtContent)
        m_txtContent->setAutoScale(true);
    BoxSupport::flattenBackground(*m_flattenSprite);
    addChildAt(m_flattenSprite, 0);
    addListener();
}

void ConfirmBoxUI::addListener()
{
    if (m_buttonYes)
        m_buttonYes->addEventListener(scene::Event::TRIGGERED, this, &ConfirmBoxUI::onClickYes);
    if (m_buttonNo)
        m_buttonNo->addEventListener(scene::Event::TRIGGERED, this, &ConfirmBoxUI::onClickNo);
}

void ConfirmBoxUI::removeListener()
{
    if (m_buttonYes)
        m_buttonYes->removeEventListener(scene::Event::TRIGGERED, this, &ConfirmBoxUI::onClickYes);
    if (m_buttonNo)
        m_buttonNo->removeEventListener(scene::Event::TRIGGERED, this, &ConfirmBoxUI::onClickNo);
}

void ConfirmBoxUI::setFunction(Callback fun, std::any pars)
{
    m_fun = std::move(fun);
    // Once destory has dropped the record, the parameter is not kept and answer skips the
    // callback.
    if (m_returnInfo)
        m_returnInfo->pars = std::move(pars);
}

void ConfirmBoxUI::swapButtons()
{
    if (!m_buttonYes || !m_buttonNo)
        return;
    // The place of Yes is saved first because the next lines overwrite it. Fractions are cut off:
    // 120.6 becomes 120.
    const double yesX = m_buttonYes->x();
    const double yesY = m_buttonYes->y();
    m_buttonYes->setX(std::trunc(m_buttonNo->x()));
    m_buttonYes->setY(std::trunc(m_buttonNo->y()));
    m_buttonNo->setX(std::trunc(yesX));
    m_buttonNo->setY(std::trunc(yesY));
}

void ConfirmBoxUI::changeLocation(bool isChange)
{
    if (isChange != m_isChange)
        swapButtons();
    m_isChange = isChange;
}

void ConfirmBoxUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    if (m_isChange)
        swapButtons();
    m_isChange = false;
}

void ConfirmBoxUI::answer(bool confirm)
{
    // Keeps the box alive through a callback that re-registers or destroys it.
    auto self = std::static_pointer_cast<ConfirmBoxUI>(shared_from_this());
    // Copies, because destory empties both members and the callback may replace m_fun through
    // setFunction while it runs. The record itself is shared, so new parameters set there show in
    // the one the callback holds.
    Callback fun = m_fun;
    std::shared_ptr<ConfirmBoxReturnInfo> info = m_returnInfo;
    if (info)
        info->confirm = confirm;
    KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(self));
    if (fun && info)
        BoxSupport::guarded("ConfirmBoxUI", [&] { fun(*info); });
    BoxSupport::playCloseSound();
}

void ConfirmBoxUI::onClickYes() { answer(true); }

void ConfirmBoxUI::onClickNo() { answer(false); }

void ConfirmBoxUI::destory()
{
    removeListener();
    m_fun = nullptr;
    m_returnInfo.reset();
    KvUIBase::destory();
}

} // namespace kv::ui
