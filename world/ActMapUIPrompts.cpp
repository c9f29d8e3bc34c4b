/*
 * Keeps a column of prompt buttons on the campaign screen, each known by a type string that also
 * names its texture. showPrompt finds the registered screen and adds or removes a button there,
 * and a tap comes back through promptEvent, which opens the window for that type. The map, the
 * ordered array and the list of tap subscriptions describe the same buttons and have to change
 * together.
 */
#include "world/ActMapUI.h"

#include "engine/basic/KvEng.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "game/map/ActMapManager.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/kit/WindowKit.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/TouchTipsManager.h"
#include "world/ActLevelMapPassUI.h"
#include "world/ActMapStagePath.h"
#include "world/ActMapUIInternal.h"
#include "world/ActShowMessUI.h"

namespace kv::world {

void ActMapUI::addPrompt(const std::string& type)
{
    // A type can be shown once only; asking again changes nothing.
    if (m_prompt.contains(type) || !m_pointPrompt)
        return;
    auto button = std::make_shared<ui::KvImageButton>(
        ui::UITextureCache::getSubUITextureByRes(UI_RES, type, act_map_ui::FRAME_SCALE),
        ui::UITextureCache::getSubUITextureByRes(UI_RES, type + "_down", act_map_ui::FRAME_SCALE));
    button->setName(type);
    // A new button goes below the last one, while the first keeps its default position at the top.
    if (!m_promptArray.empty()) {
        const auto& last = m_promptArray.back();
        button->setY(last->y() + button->height() + PROMPT_GAP);
    }
    m_prompt[type] = button;
    m_promptArray.push_back(button);
    m_pointPrompt->addChild(button);
    // Pushed in step with m_promptArray, since removePrompt finds the subscription by the button's
    // index there. The raw pointer serves only to compare identity.
    m_promptTaps.push_back(
        button->subscribe(scene::Event::TRIGGERED, [this, raw = button.get()](scene::Event&) { promptEvent(raw); }));
}

void ActMapUI::removePrompt(const std::string& type)
{
    const auto found = m_prompt.find(type);
    if (found == m_prompt.end())
        return;
    // A copy of the pointer, because the erasures below drop the lists' references while the
    // button is still needed.
    const std::shared_ptr<ui::KvImageButton> button = found->second;
    m_prompt.erase(found);
    const auto at = std::find(m_promptArray.begin(), m_promptArray.end(), button);
    if (at != m_promptArray.end()) {
        // The subscription goes first, while the index is still worked out from an untouched
        // m_promptArray.
        m_promptTaps.erase(m_promptTaps.begin() + (at - m_promptArray.begin()));
        m_promptArray.erase(at);
    }
    button->removeFromParent(true);
    // Closes the gap the removed button left in the column.
    refeshPromptSite();
}

void ActMapUI::showPrompt(const std::string& type, bool shown)
{
    // Works on the registered screen, not on a particular object. When none is registered the
    // request is dropped and not remembered for later.
    auto* screen = dynamic_cast<ActMapUI*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
    if (!screen)
        return;
    if (shown)
        screen->addPrompt(type);
    else
        screen->removePrompt(type);
}

void ActMapUI::refeshPromptSite()
{
    if (!m_pointPrompt)
        return;
    m_pointPrompt->removeChildren();
    const ui::KvImageButton* previous = nullptr;
    for (const auto& button : m_promptArray) {
        // Positions are rebuilt from the top: 0 for the first button, then the previous y plus
        // height plus PROMPT_GAP.
        button->setY(previous ? previous->y() + button->height() + PROMPT_GAP : 0);
        m_pointPrompt->addChild(button);
        previous = button.get();
    }
}

void ActMapUI::promptEvent(scene::DisplayObject* target)
{
    for (const auto& [type, button] : m_prompt) {
        if (button.get() != target)
            continue;
        if (type == "F_mainFun_Gem")
            ui::KvUIManager::showUI(ui::WindowName::gemBoxUI, true, true);
        else if (type == "F_mainFun_Arena")
            onClickArena();
        else if (type == "F_mainFun_Activity")
            ui::KvUIManager::centerShowUI(ui::WindowName::activityUI, true);
        // Leaving right after the handler means the loop never steps on through m_prompt, even if
        // the opened window changed it.
        return;
    }
}

} // namespace kv::world
