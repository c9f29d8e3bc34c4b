#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/GameClient.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::net::messages {
class PlayerReceiveMsgNotify;
}

namespace kv::scene {
class TextField;
}

namespace kv::social {

// The chat button in the main screen's bottom-left corner: a one-line preview of the last chat line (its
// smileys shown as a marker) that opens the chat window when tapped.
class ChatBtn : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ChatBtn;
    static constexpr std::string_view LAYOUT = "ChatBtnUIMC";
    static constexpr std::string_view UI_RES = "ui/chat/chat.atf";
    static constexpr std::string_view _selfColor = "#83d92f";
    static constexpr std::string_view _commColor = "#50afff";
    static constexpr std::string_view _sysColor = "#ff0000";
    static constexpr std::size_t PREVIEW_CHARS = 25;

    ChatBtn();

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    void receiveMsg(const net::messages::PlayerReceiveMsgNotify& cmd);
    // The preview's text part: the line's text with the marker at each smiley, cut to PREVIEW_CHARS and "...".
    static std::string previewText(std::string_view content, std::string_view marker);
    scene::TextField* txtShow() const { return m_txtShow.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void showChatUI(scene::Event& event);

    std::shared_ptr<scene::TextField> m_txtShow;
    std::shared_ptr<scene::DisplayObject> m_chatBtn, m_bg;
    net::CommandSubscription m_receive;
    scene::Subscription m_touch;
};

} // namespace kv::social
