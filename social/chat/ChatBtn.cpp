/*
 * Turns incoming chat notifications into a short coloured line on the button, and opens the chat
 * window on a tap. The network subscription is taken in the constructor and held by the object,
 * while the touch subscription lives from onShowUI to onCloseUI, so the preview also changes while
 * the button is hidden. Content passes through ChatContent::parse, the word filter, the markers,
 * the cut and, last, the escaping.
 */
#include "social/chat/ChatBtn.h"

#include <algorithm>

#include "base/StringUtil.h"
#include "base/WordFilter.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/records/player.h"
#include "net/messages/social/playerMsg.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextEngine.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "social/chat/ChatContent.h"
#include "social/chat/MessageScope.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvImageButton.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {

using net::messages::PlayerReceiveMsgNotify;

ChatBtn::ChatBtn()
    : KvUIBase(LAYOUT)
{
    member("txt_show", m_txtShow);
    member("chatBtn", m_chatBtn);
    member("bg_9s_9", m_bg);
    if (net::GameClient* client = game::GameContext::gameClient()) {
        client->regNetCommand<PlayerReceiveMsgNotify>();
        m_receive = client->on<PlayerReceiveMsgNotify>([this](const PlayerReceiveMsgNotify& cmd) { receiveMsg(cmd); },
                                                       net::GameClient::DEFAULT_PRIORITY);
    }
}

ui::KvUIBase::DisplayObjectPtr ChatBtn::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child, 0.8);
    return nullptr;
}

void ChatBtn::onConstructed()
{
    if (m_bg)
        m_bg->setAlpha(0.5);
}

void ChatBtn::onShowUI()
{
    KvUIBase::onShowUI();
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    setX(view.x);
    // Puts the button's bottom edge on the view's: a view at y 0 with height 640 and a button 60
    // high give y = 580.
    setY(view.y + view.height - height());
    m_touch = subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) { showChatUI(event); });
}

void ChatBtn::onCloseUI()
{
    KvUIBase::onCloseUI();
    m_touch.reset();
}

void ChatBtn::recoveryToInit()
{
    if (m_txtShow)
        m_txtShow->setText("");
}

void ChatBtn::showChatUI(scene::Event& event)
{
    // Touch events come for other phases too; without an ended touch on this button nothing opens.
    if (!static_cast<scene::TouchEvent&>(event).getTouch(this, scene::TouchPhase::ENDED))
        return;
    if (m_txtShow)
        m_txtShow->setText("");
    ui::KvUIManager::showUI(ui::WindowName::ChatNewUI, true, true, ui::KvUIManager::UI_LIST_1);
}

std::string ChatBtn::previewText(std::string_view content, std::string_view marker)
{
    ChatContent parsed = ChatContent::parse(content);
    // Each marker shifts the ones after it: in the order of their places, however a peer listed them.
    std::stable_sort(parsed.smileys.begin(), parsed.smileys.end(),
                     [](const SmileyEntry& a, const SmileyEntry& b) { return a.position < b.position; });
    std::u32string text = platform::decodeUtf8(base::WordFilter::replaceText(parsed.text), 4096);
    const std::u32string mark = platform::decodeUtf8(marker, 64);
    std::size_t t = 0;
    for (const SmileyEntry& smiley : parsed.smileys) {
        // Positions refer to the text without markers, so each marker already inserted pushes the
        // place on by its length. With "hi", smileys at 0 and 2 and the marker "[s]", the places
        // are 0 and 2 + 3 * 1 = 5, which gives "[s]hi[s]". A place past the end becomes the end.
        const std::size_t at = std::min(text.size(), static_cast<std::size_t>(smiley.position) + mark.size() * t);
        text.insert(at, mark);
        ++t;
    }
    // The cut counts decoded characters, markers included, so it may fall inside a marker but not
    // inside a UTF-8 sequence. The dots follow a short line as well: "hi" becomes "hi...".
    if (text.size() > PREVIEW_CHARS)
        text.resize(PREVIEW_CHARS);
    return platform::encodeUtf8(text) + "...";
}

void ChatBtn::receiveMsg(const PlayerReceiveMsgNotify& cmd)
{
    if (cmd.scope == MessageScope::SCROLL_SYSTEM || !m_txtShow)
        return;
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const bool system = cmd.scope == MessageScope::CHANNEL_SYSTEM;
    const std::string name = system ? ui::DiversityManager::getString("tabBar", "system") : cmd.fromName;
    // The player's own name is tested first, so it wins over the system colour. Without a loaded
    // player no line counts as his own.
    const std::string_view colour =
        player && cmd.fromName == player->playerName ? _selfColor : (system ? _sysColor : _commColor);
    const std::string text = previewText(cmd.content, ui::DiversityManager::getString("ChatUI", "smiley"));
    // Name and text are escaped because the field reads markup. Escaping comes after the cut in
    // previewText, which therefore cannot split an entity.
    m_txtShow->setText("<font color = '" + std::string(colour) + "'>[" + base::StringUtil::htmlRender(name) +
                       "]</font> " + base::StringUtil::htmlRender(text));
}

} // namespace kv::social
