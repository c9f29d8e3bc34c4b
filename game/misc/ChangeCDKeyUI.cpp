/*
 * Runs a dialog with one text input and two modes, gift code and friend's name; a single flag
 * picks the labels, the prompt and where the submitted text goes. The prompt is ordinary text
 * inside the input, so the focus handlers and the gift code submit tell it from typed text by
 * comparing with placeholder(). Showing the window attaches the listeners, and closing it detaches
 * them and drops the name mode. A gift code passes a prompt check and a throttle before
 * MiscManager gets it.
 */
#include "game/misc/ChangeCDKeyUI.h"

#include "base/Debugger.h"
#include "game/GameContext.h"
#include "game/misc/IFriendNameSubmit.h"
#include "game/misc/MiscManager.h"
#include "kit/KitEventType.h"
#include "kit/TextInput.h"
#include "platform/EventLoop.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

namespace {

std::string text(std::string_view section, std::string_view key)
{
    return ui::DiversityManager::getString(section, key);
}

// The throttle counts on the run's loop.
std::int64_t nowMs()
{
    platform::EventLoop* loop = GameContext::loop();
    return loop ? static_cast<std::int64_t>(loop->now()) : 0;
}

} // namespace

// m_bg has to exist before the layout is parsed, because onParseUIComponent adds to it without a
// null check.
ChangeCDKeyUI::ChangeCDKeyUI()
    : KvUIBase(LAYOUT)
    , m_bg(std::make_shared<scene::Sprite>())
{
    member("txtDeyMake", m_txtDeyMake);
    member("txtKey", m_txtKey);
    member("cmdKey", m_cmdKey);
    member("cmdNo", m_cmdNo);
}

void ChangeCDKeyUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Sliced backgrounds are gathered under one sprite so that onConstructed can flatten them
    // together.
    const bool sliced = child.childKind == ui::ChildKind::Placeholder &&
                        (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image);
    if (object && sliced)
        m_bg->addChild(object);
}

void ChangeCDKeyUI::onConstructed()
{
    // Index 0 puts the backgrounds behind the window's other children, and with touch off they
    // take no taps themselves.
    addChildAt(m_bg, 0);
    m_bg->setTouchable(false);
    if (scene::QuadBatch::canCompile(*m_bg))
        m_bg->flatten();
    applyTexts();
}

std::string ChangeCDKeyUI::placeholder() const
{
    return m_isOpenFromFriendNewUI ? text("FriendNewUI", "pleaseInput") : text(MiscManager::SECTION, "please_input");
}

// Despite their names, cmdKey is the button that closes and cmdNo the one that submits; addListen
// pairs them the same way, so change both together. The call also puts the prompt back into the
// input, discarding whatever was typed.
void ChangeCDKeyUI::applyTexts()
{
    if (m_cmdKey)
        m_cmdKey->setLabel(text("shopUI", "cmdNo"));
    if (m_cmdNo)
        m_cmdNo->setLabel(m_isOpenFromFriendNewUI ? text("FriendNewUI", "addFriend") : text("shopUI", "cmdcdk"));
    if (m_txtDeyMake)
        m_txtDeyMake->setText(m_isOpenFromFriendNewUI ? text("FriendNewUI", "pleaseInput")
                                                      : text("shopUI", "txtDeyMake"));
    if (m_txtKey)
        m_txtKey->setText(placeholder());
}

void ChangeCDKeyUI::setOpenFromFriendNewUI(bool value)
{
    m_isOpenFromFriendNewUI = value;
    applyTexts();
}

std::string ChangeCDKeyUI::keyText() const { return m_txtKey ? m_txtKey->text() : std::string(); }

void ChangeCDKeyUI::onShowUI()
{
    KvUIBase::onShowUI();
    addListen();
}

void ChangeCDKeyUI::onCloseUI()
{
    removeListener();
    // The friends screen's name mode lasts one opening: the next opener without a mode gets the gift code.
    if (m_isOpenFromFriendNewUI)
        setOpenFromFriendNewUI(false);
    KvUIBase::onCloseUI();
}

void ChangeCDKeyUI::recoveryToInit()
{
    // The next code after this goes out without a wait: m_lastSubmit keeps its old value but
    // counts for nothing until m_submitted is true again.
    m_submitted = false;
    applyTexts();
}

void ChangeCDKeyUI::addListen()
{
    // The flag keeps a second showing without a close from adding the handlers twice, and lets
    // removeListener run again harmlessly after onClickNo.
    if (m_listening)
        return;
    m_listening = true;
    if (m_cmdKey)
        m_cmdKey->addEventListener(scene::Event::TRIGGERED, this, &ChangeCDKeyUI::onClickNo);
    if (m_cmdNo)
        m_cmdNo->addEventListener(scene::Event::TRIGGERED, this, &ChangeCDKeyUI::onClickKey);
    if (m_txtKey) {
        m_txtKey->addEventListener(kit::KitEventType::FOCUS_IN, this, &ChangeCDKeyUI::onFocusIn);
        m_txtKey->addEventListener(kit::KitEventType::FOCUS_OUT, this, &ChangeCDKeyUI::onFocusOut);
    }
}

void ChangeCDKeyUI::removeListener()
{
    if (!m_listening)
        return;
    m_listening = false;
    if (m_cmdKey)
        m_cmdKey->removeEventListener(scene::Event::TRIGGERED, this, &ChangeCDKeyUI::onClickNo);
    if (m_cmdNo)
        m_cmdNo->removeEventListener(scene::Event::TRIGGERED, this, &ChangeCDKeyUI::onClickKey);
    if (m_txtKey) {
        m_txtKey->removeEventListener(kit::KitEventType::FOCUS_IN, this, &ChangeCDKeyUI::onFocusIn);
        m_txtKey->removeEventListener(kit::KitEventType::FOCUS_OUT, this, &ChangeCDKeyUI::onFocusOut);
    }
}

void ChangeCDKeyUI::onFocusIn()
{
    // Clears the prompt alone, so a half-typed text survives when the input gains focus again.
    if (m_txtKey && m_txtKey->text() == placeholder())
        m_txtKey->setText("");
}

void ChangeCDKeyUI::onFocusOut()
{
    if (m_txtKey && m_txtKey->text().empty())
        m_txtKey->setText(placeholder());
}

void ChangeCDKeyUI::onClickNo()
{
    removeListener();
    ui::KvUIManager::closeUI(REG_UI_NAME, false, false);
}

void ChangeCDKeyUI::onClickKey()
{
    const std::string typed = keyText();
    if (m_isOpenFromFriendNewUI) {
        RunContext* run = RunContext::current();
        if (IFriendNameSubmit* submit = run ? run->friendNameSubmit() : nullptr)
            submit->submitFriendName(typed);
        else
            base::Debugger::log("cdKeyUI: no friends feature to take the name");
        // Name mode ends here, so the throttle below concerns gift codes alone.
        return;
    }
    // An untouched input still holds the prompt; it is shown as a hint instead of being sent as a
    // code.
    if (typed == placeholder()) {
        ui::MessageManager::showLiteMessage(typed);
        return;
    }
    const std::int64_t now = nowMs();
    // After a code sent at 5000, one at 5999 is refused (999 < 1000) and one at 6000 goes out. A
    // refused tap leaves m_lastSubmit alone, so tapping on does not lengthen the wait. m_submitted
    // covers the first code: at loop time 400 the initial 0 would otherwise look like a recent
    // submit.
    if (!typed.empty() && m_submitted && now - m_lastSubmit < SUBMIT_INTERVAL_MS) {
        ui::MessageManager::showLiteMessage(text(MiscManager::SECTION, "submit_tooFast"));
        return;
    }
    // Empty text neither waits nor starts the interval; it goes straight on to
    // confirmUseGiftCDKEY.
    if (!typed.empty()) {
        m_submitted = true;
        m_lastSubmit = now;
    }
    MiscManager::confirmUseGiftCDKEY(typed);
}

} // namespace kv::game
