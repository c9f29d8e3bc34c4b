/*
 * Runs the chat window: it builds lines from notifications, stores them, shows them while open and
 * limits how fast the player may send. Notifications are taken from construction on, so lines that
 * arrive while the window is closed reach the history and are drawn by the next onShowUI().
 * Sending is governed by a line count and two countdowns, SEND_WINDOW for the current window and
 * SEND_LOCK for the pause, and disableSend() resets all three.
 */
#include "social/chat/ChatNewUI.h"

#include <charconv>

#include "base/DateUtil.h"
#include "base/Environment.h"
#include "base/StringUtil.h"
#include "base/WordFilter.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/KitEventType.h"
#include "kit/TabBar.h"
#include "net/messages/records/player.h"
#include "net/messages/social/playerMsg.h"
#include "platform/text/StyledText.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "social/chat/ChatInfoUI.h"
#include "social/chat/MessageScope.h"
#include "ui/KvUIManager.h"
#include "ui/KvUiEvent.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {

using net::messages::PlayerReceiveMsgNotify;
using net::messages::PlayerSendMsgRequest;

namespace {

std::string pack(std::string_view section, std::string_view key)
{
    return ui::DiversityManager::getString(section, key);
}

// "09:05" read as "9:5": hours and minutes without leading zeros.
std::string clockText(double ms)
{
    const std::string hhmm = base::DateUtil::getFormatTime(ms, base::DateUtil::FORMAT_hhmm);
    const std::size_t colon = hhmm.find(':');
    if (colon == std::string::npos)
        return hhmm;
    int h = 0, m = 0;
    // A part that is not a number stays 0, as the result starts there.
    std::from_chars(hhmm.data(), hhmm.data() + colon, h);
    std::from_chars(hhmm.data() + colon + 1, hhmm.data() + hhmm.size(), m);
    return std::to_string(h) + ":" + std::to_string(m);
}

// Counts decoded characters rather than bytes, because smiley offsets are places in the drawn
// text.
std::int32_t visibleLength(std::string_view text)
{
    return static_cast<std::int32_t>(platform::decodeUtf8(text, platform::TextEngine::kMaxChars).size());
}

void setDisabled(scene::DisplayObject* button, bool disabled)
{
    // The cast gives null for a missing button as well as for one of another type, so both are
    // left alone.
    if (auto* kv = dynamic_cast<ui::KvButton*>(button))
        kv->setIsDisabled(disabled);
}

} // namespace

// The history cannot be copied, so the window works on the caller's object, which must outlive it.
ChatNewUI::ChatNewUI(ChatHistory& history)
    : KvUIBase(LAYOUT)
    , m_history(history)
    , m_chatInfo(std::make_shared<ChatInfoUI>(ui::GameFontManager::NORMAL_FONT_NAME))
    , m_flatten(std::make_shared<scene::Sprite>())
{
    member("btn_send", m_btnSend);
    member("buttonClose", m_buttonClose);
    member("smileyBtn", m_smileyBtn);
    member("tabBar", m_tabBar);
    member("scTxt0", m_scTxt0);
    member("scTxt1", m_scTxt1);
    member("chat_time", m_chatTime);
    member("chat_time_msg", m_chatTimeMsg);
    member("bg_text_chat", m_caption);
    // Every chat line from now on, shown or not; after the listeners already there.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        client->regNetCommand<PlayerReceiveMsgNotify>();
        m_receive = client->on<PlayerReceiveMsgNotify>([this](const PlayerReceiveMsgNotify& cmd) { receiveMsg(cmd); },
                                                       net::GameClient::DEFAULT_PRIORITY);
    }
}

ChatNewUI::~ChatNewUI()
{
    // The lock's callback holds a bare pointer to this window, so the countdowns are removed
    // together with it.
    game::CountDownManager::removeCountDown(SEND_WINDOW);
    game::CountDownManager::removeCountDown(SEND_LOCK);
}

ui::KvUIBase::DisplayObjectPtr ChatNewUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point becomes an empty sprite, which draws nothing but can still carry a
    // position.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child, 0.8);
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child);
    return nullptr;
}

void ChatNewUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Children named with "bg_" are gathered in one sprite, which onConstructed() puts at the
    // bottom and flattens.
    if (object && child.name.starts_with("bg_"))
        m_flatten->addChild(object);
    KvUIBase::onParseUIComponent(child, object);
}

void ChatNewUI::onConstructed()
{
    if (m_chatTimeMsg) {
        m_chatTimeMsg->setText(pack("ChatUI", "chat_time_msg"));
        m_chatTimeMsg->setVisible(false);
    }
    // The caption's own name starts with "bg_", so it sits in the gathered sprite and needs its
    // text before flatten() is called.
    if (m_caption)
        m_caption->setText(pack("ChatUI", "bg_text_chat"));
    for (const auto& placeholder : {m_scTxt0, m_scTxt1})
        if (placeholder)
            placeholder->setVisible(false);
    addChildAt(m_flatten, 0);
    m_flatten->flatten();
    if (m_smileyBtn) {
        m_smileyBtn->setScaleX(0.8);
        m_smileyBtn->setScaleY(0.8);
    }
    if (m_tabBar)
        m_tabBar->setSelectedIndex(0);
}

void ChatNewUI::onShowUI()
{
    KvUIBase::onShowUI();
    ui::KvUIManager::setIsShieldOtherUI(true);
    m_history.uiIsOpen = true;
    m_chatInfo->setTxtPoint(m_scTxt0.get(), m_scTxt1.get());
    addChild(m_chatInfo);
    // A lock whose time ran out while the window was closed ends now.
    if (sendLocked() && game::CountDownManager::getItemCDLeftTime(SEND_LOCK) <= 0)
        disableSend();
    addListenter();
    // This only appends, so the view has to be empty here; onCloseUI() leaves it so, and
    // receiveMsg() does not draw while the window is closed.
    showTypeMsg(m_tabBar && m_tabBar->selectedIndex() == 1 ? MessageScope::CHANNEL_TEAM : MessageScope::CHANNEL_WORLD);
    if (scene::Sprite* layer = ui::KvUIManager::uiSprite())
        m_onTop = layer->subscribe(ui::KvUiEvent::ONSHOWUI, [this](scene::Event&) { moveToTop(); });
    m_chatInfo->chatInput().textfield().setFocus(true);
}

void ChatNewUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    ui::KvUIManager::setIsShieldOtherUI(false);
    m_history.uiIsOpen = false;
    m_chatInfo->chatInput().textfield().setFocus(false);
    m_chatInfo->closeSmileyContainer();
    m_chatInfo->removeFromParent();
    removeListener();
    // Unsent text is discarded on closing. The view can be emptied because the history still has
    // its lines.
    m_chatInfo->clearInput();
    m_chatInfo->clearView();
    m_onTop.reset();
}

void ChatNewUI::recoveryToInit()
{
    m_chatInfo->clearInput();
    m_chatInfo->clearView();
    // Unlike closing, this also empties the stored history and ends a running send lock.
    m_history.clear();
    disableSend();
}

void ChatNewUI::moveToTop()
{
    // The last child is drawn on top. Nothing happens while the window hangs under some other
    // parent.
    if (scene::Sprite* layer = ui::KvUIManager::uiSprite(); layer && parent() == layer)
        layer->setChildIndex(this, layer->numChildren() - 1);
}

void ChatNewUI::addListenter()
{
    // Earlier subscriptions are dropped first, so a repeated call does not make one tap act twice.
    removeListener();
    listenToSend();
    if (m_buttonClose)
        m_handlers.push_back(m_buttonClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClosed(); }));
    if (m_smileyBtn)
        m_handlers.push_back(
            m_smileyBtn->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onSmilyHander(); }));
    if (m_tabBar)
        m_handlers.push_back(
            m_tabBar->subscribe(kit::KitEventType::CHANGE, [this](scene::Event&) { onTabChangeHander(); }));
}

void ChatNewUI::listenToSend()
{
    // While the lock runs the send button gets no handler, even if the window is closed and
    // reopened; disableSend() subscribes it again.
    if (m_btnSend && !sendLocked())
        m_send = m_btnSend->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onSendMsg(); });
}

void ChatNewUI::removeListener()
{
    m_handlers.clear();
    m_send.reset();
}

void ChatNewUI::onClosed() { ui::KvUIManager::closeUI(REG_UI_NAME, false, false, false); }

void ChatNewUI::onSmilyHander()
{
    if (m_chatInfo->smileyBoxIsOn())
        m_chatInfo->closeSmileyContainer();
    else
        m_chatInfo->showSmileyContainer();
}

void ChatNewUI::onTabChangeHander()
{
    if (!m_tabBar)
        return;
    // The second tab cannot be kept: the bar goes back to the first one, a message is shown and
    // the world list is drawn again.
    if (m_tabBar->selectedIndex() == 1) {
        m_tabBar->setSelectedIndex(0);
        ui::MessageManager::showLiteMessage(pack("ChatUI", "messageAlert"));
    }
    tabChangeFun(m_tabBar->selectedIndex());
}

void ChatNewUI::tabChangeFun(std::int32_t value)
{
    // Without this the lines of the list would be added below those already shown.
    m_chatInfo->clearView();
    showTypeMsg(value != 0 ? MessageScope::CHANNEL_TEAM : MessageScope::CHANNEL_WORLD);
}

void ChatNewUI::showTypeMsg(std::int32_t type)
{
    // A type without a list draws nothing.
    if (const ChatHistory::Lines* lines = m_history.getMsg(type))
        for (const ChatLine& line : *lines)
            m_chatInfo->addShowMessage(line);
}

std::string ChatNewUI::makeTitle(std::int32_t type)
{
    switch (type) {
    case MessageScope::CHANNEL_WORLD:
        return pack("tabBar", "ALL");
    case MessageScope::CHANNEL_TEAM:
        return pack("tabBar", "gonghui");
    case MessageScope::CHANNEL_SYSTEM:
        return pack("tabBar", "system");
    default:
        // Lines of another scope keep an empty pair of brackets in their header.
        return {};
    }
}

ChatLine ChatNewUI::msgFactory(const PlayerReceiveMsgNotify& cmd) const
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const bool self = player && cmd.fromName == player->playerName;
    const std::string_view colour =
        self ? _selfColor : (cmd.scope == MessageScope::CHANNEL_SYSTEM ? _sysColor : _commColor);
    const std::string title = makeTitle(cmd.scope);
    // The device's clock at receipt, as the player reads his own watch: not the server's.
    const std::string time = clockText(base::Environment::now());
    ChatLine line;
    line.scope = cmd.scope;
    // Every text from outside is escaped before it joins the markup.
    // A name is as long as a role name may be; a longer one is the server's fault and is cut.
    const std::string_view name = ChatContent::cut(cmd.fromName, MAX_NAME_BYTES);
    line.header = "<font color = '" + std::string(colour) + "'>[" + base::StringUtil::htmlRender(title) + "]" +
                  base::StringUtil::htmlRender(name) + "[" + time + "]:</font> ";
    line.content = ChatContent::parse(cmd.content);
    // The filter gets the plain text alone, after parsing, so it cannot alter the smiley entries.
    line.content.text = base::WordFilter::replaceText(line.content.text);
    // The 6 stands for the two pairs of brackets, the colon and the space. "[All]Bob[9:5]: " has 3
    // + 3 + 3 + 6 = 15 visible characters. Lengths are taken from the unescaped strings, since an
    // entity is drawn as one character.
    line.offset = visibleLength(title) + visibleLength(name) + visibleLength(time) + 6;
    return line;
}

void ChatNewUI::receiveMsg(const PlayerReceiveMsgNotify& cmd)
{
    if (cmd.scope == MessageScope::SCROLL_SYSTEM)
        return;
    ChatLine line = msgFactory(cmd);
    m_titlePoX = line.offset;
    // Drawing comes before saving, because saving moves the line away.
    if (m_history.uiIsOpen)
        m_chatInfo->addShowMessage(line);
    m_history.saveMsg(cmd.scope, std::move(line));
}

bool ChatNewUI::sendLocked() const { return game::CountDownManager::getCheckCDObject(SEND_LOCK); }

void ChatNewUI::onSendMsg()
{
    if (m_chatInfo->chatInput().content().empty())
        return;
    // A window that ran out while nothing was locked ends here, so a pause always frees three more lines.
    if (m_hasSendTime > 0 && !sendLocked() && game::CountDownManager::getItemCDLeftTime(SEND_WINDOW) <= 0)
        disableSend();
    // The first line sent starts the window; the following ones only count up. An attempt made
    // once the count has reached LINES_PER_WINDOW is not sent but starts the lock, and its text
    // stays in the input.
    if (m_hasSendTime == 0) {
        game::CountDownManager::setItemCD(SEND_WINDOW, _limit_time, true);
    } else if (m_hasSendTime >= LINES_PER_WINDOW) {
        if (sendLocked())
            return;
        setDisabled(m_btnSend.get(), true);
        if (m_chatTimeMsg)
            m_chatTimeMsg->setVisible(true);
        // Ties the lock to the time field and to disableSend(), which frees sending when the
        // countdown ends.
        game::CountDownManager::initCDField(
            SEND_LOCK, m_chatTime, true, true, [this] { disableSend(); }, "");
        const std::int64_t left = game::CountDownManager::getItemCDLeftTime(SEND_WINDOW);
        // The pause lasts for what is left of the window: 12 left gives a lock of 12. At least 1
        // is used, so a window that has just ended still gives a countdown that can finish.
        game::CountDownManager::setItemCD(SEND_LOCK, static_cast<std::int32_t>(std::max<std::int64_t>(left, 1)), true);
        m_send.reset();
        return;
    }
    auto request = std::make_shared<PlayerSendMsgRequest>();
    request->content = m_chatInfo->getInputBuyStr().encode();
    request->scope =
        m_tabBar && m_tabBar->selectedIndex() == 1 ? MessageScope::CHANNEL_TEAM : MessageScope::CHANNEL_WORLD;
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(request);
    ++m_hasSendTime;
    // What was sent leaves the input at once; the echo only adds the line to the view.
    m_chatInfo->clearInput();
}

// Despite its name this allows sending again: it resets the count, enables the button, hides the
// waiting message and removes both countdowns.
void ChatNewUI::disableSend()
{
    m_hasSendTime = 0;
    setDisabled(m_btnSend.get(), false);
    if (m_chatTimeMsg)
        m_chatTimeMsg->setVisible(false);
    game::CountDownManager::removeCountDown(SEND_WINDOW);
    game::CountDownManager::removeCountDown(SEND_LOCK);
    // Comes after the lock is removed, because listenToSend() does nothing while it exists. A
    // closed window is left unsubscribed until onShowUI(), and an existing subscription is kept as
    // it is.
    if (thisUiIsShow() && !m_send)
        listenToSend();
}

} // namespace kv::social
