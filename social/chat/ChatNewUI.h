#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/GameClient.h"
#include "scene_events/Subscription.h"
#include "social/chat/ChatContent.h"
#include "social/chat/ChatManager.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::kit {
class TabBar;
}

namespace kv::net::messages {
class PlayerReceiveMsgNotify;
}

namespace kv::scene {
class TextField;
}

namespace kv::social {

class ChatInfoUI;

// The chat window: the history of the world channel, the line being typed with its smileys, and the send
// button, which lets three lines go in a window of twenty seconds and then locks until the window ends,
// showing the time left. Made once after login with the run's chat history, which it fills with every chat line
// it hears, shown or not, and draws while shown.
class ChatNewUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ChatNewUI;
    static constexpr std::string_view LAYOUT = "ChatUIMC";
    static constexpr std::string_view UI_RES = "ui/chat/chat.atf";
    static constexpr std::int32_t _limit_time = 20000;
    static constexpr std::int32_t LINES_PER_WINDOW = 3;
    static constexpr std::size_t MAX_NAME_BYTES = 64;
    static constexpr std::string_view SEND_WINDOW = "$chat_time";
    static constexpr std::string_view SEND_LOCK = "$chat";
    static constexpr std::string_view _selfColor = "#83d92f";
    static constexpr std::string_view _commColor = "#50afff";
    static constexpr std::string_view _sysColor = "#ff0000";

    explicit ChatNewUI(ChatHistory& history);
    ~ChatNewUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    void receiveMsg(const net::messages::PlayerReceiveMsgNotify& cmd);
    // The history line of a pushed message; its clock time is the client's at receipt.
    ChatLine msgFactory(const net::messages::PlayerReceiveMsgNotify& cmd) const;
    static std::string makeTitle(std::int32_t type);
    void showTypeMsg(std::int32_t type);
    void tabChangeFun(std::int32_t value);
    void onSendMsg();
    void disableSend();

    ChatInfoUI& chatInfo() const { return *m_chatInfo; }
    const ChatHistory& history() const { return m_history; }
    std::int32_t hasSendTime() const { return m_hasSendTime; }
    std::int32_t titlePoX() const { return m_titlePoX; }
    bool sendLocked() const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void addListenter();
    void removeListener();
    void onTabChangeHander();
    void onSmilyHander();
    void onClosed();
    void listenToSend();
    void moveToTop();

    ChatHistory& m_history;
    std::shared_ptr<ChatInfoUI> m_chatInfo;
    std::shared_ptr<scene::Sprite> m_flatten;
    std::shared_ptr<scene::DisplayObject> m_btnSend, m_buttonClose, m_smileyBtn, m_scTxt0, m_scTxt1;
    std::shared_ptr<kit::TabBar> m_tabBar;
    std::shared_ptr<scene::TextField> m_chatTime, m_chatTimeMsg, m_caption;
    std::int32_t m_hasSendTime = 0;
    std::int32_t m_titlePoX = 0;
    net::CommandSubscription m_receive;
    std::vector<scene::Subscription> m_handlers;
    scene::Subscription m_send;
    scene::Subscription m_onTop;
};

} // namespace kv::social
