/*
 * Joins the two box panels into one window and passes frames, shows and closes on to them. Parsing
 * creates the panels at their named layout points; onConstructed then puts the artwork behind
 * them, registers the window as the gem manager's source for free-draw questions and fills in the
 * panels' button aliases. That last step has to wait until then, because the constructor registers
 * the aliases before a panel exists.
 */
#include "items/gembox/GemBoxUI.h"

#include "engine/sound/GameSoundManager.h"
#include "items/gembox/GemUI.h"
#include "items/gembox/GoldUI.h"
#include "kit/Scale3Image.h"
#include "kit/Scale9Image.h"
#include "scene/display/Image.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"

namespace kv::items {

GemBoxUI::GemBoxUI(GemBoxContext context)
    : KvUIBase(LAYOUT)
    , m_context(context)
    , m_bg(std::make_shared<scene::Sprite>())
{
    member("cmdClose", m_cmdClose);
    for (std::size_t i = 0; i < m_panelButtons.size(); ++i) {
        // Indices 0 to 3 are the gold panel's and 4 to 7 the premium panel's: 5 gives
        // "gemPoint.cmdBuyTen". The slots are still null here and get their buttons in
        // onConstructed.
        m_buttonNames[i] = std::string(i < 4 ? "goldPoint." : "gemPoint.") + std::string(PANEL_BUTTONS[i % 4]);
        member(m_buttonNames[i], m_panelButtons[i]);
    }
}

GemBoxUI::~GemBoxUI()
{
    // Cleared only while it still points here, so that another window registered since keeps its
    // place.
    if (m_context.gems.freeDraws() == this)
        m_context.gems.setFreeDraws(nullptr);
}

ui::KvUIBase::DisplayObjectPtr GemBoxUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint) {
        std::shared_ptr<ui::KvUIBase> panel;
        if (child.name == "goldPoint")
            panel = m_goldPoint = ui::KvUIBase::create<GoldUI>(m_context);
        else if (child.name == "gemPoint")
            panel = m_gemPoint = ui::KvUIBase::create<GemUI>(m_context);
        if (!panel)
            return std::make_shared<scene::Sprite>();
        panel->setName(child.name);
        return panel;
    }
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child);
    return nullptr;
}

void GemBoxUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (child.base == ui::LayoutBase::Image || std::dynamic_pointer_cast<kit::Scale9Image>(object) ||
        std::dynamic_pointer_cast<kit::Scale3Image>(object))
        m_bg->addChild(object);
}

void GemBoxUI::onConstructed()
{
    m_bg->setTouchable(false);
    addChildAt(m_bg, 0);
    m_bg->flatten();
    if (m_cmdClose)
        m_closeTap = m_cmdClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClose(); });
    m_frame = subscribe(scene::Event::ENTER_FRAME, [this](scene::Event&) { onEnterFrame(); });
    m_context.gems.setFreeDraws(this);
    for (std::size_t i = 0; i < m_panelButtons.size(); ++i) {
        // A panel the layout left out leaves its four slots null.
        ui::KvUIBase* panel = i < 4 ? static_cast<ui::KvUIBase*>(m_goldPoint.get()) : m_gemPoint.get();
        if (panel)
            m_panelButtons[i] = panel->members().get(PANEL_BUTTONS[i % 4]);
    }
}

void GemBoxUI::onShowUI()
{
    KvUIBase::onShowUI();
    if (m_gemPoint)
        m_gemPoint->startLoopEffect();
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_ACTMAP_PICK_CHEST);
    m_context.env.boxWindowShown();
}

void GemBoxUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    // The window is kept for its next show: its looping effect would run and hold its textures all the while.
    if (m_gemPoint)
        m_gemPoint->dropLoopEffect();
}

void GemBoxUI::recoveryToInit()
{
    // A zero cooldown reads as run out, whatever start time was recorded, so the next permitted
    // refresh shows the free status.
    for (GemBoxPanel* panel :
         {static_cast<GemBoxPanel*>(m_goldPoint.get()), static_cast<GemBoxPanel*>(m_gemPoint.get())})
        if (panel)
            panel->setFreshTime(0);
}

bool GemBoxUI::isGoldFree() const { return m_goldPoint && m_goldPoint->isFree(); }

bool GemBoxUI::isGemFree() const { return m_gemPoint && m_gemPoint->isFree(); }

void GemBoxUI::onEnterFrame()
{
    if (m_goldPoint)
        m_goldPoint->onUpdata();
    if (m_gemPoint)
        m_gemPoint->onUpdata();
}

// shared_from_this requires that a shared_ptr already owns the window.
void GemBoxUI::onClose() { ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this())); }

} // namespace kv::items
