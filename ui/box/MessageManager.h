#pragma once

#include "ui/box/ConfirmBoxUI.h"
#include "ui/box/MessageBoxUI.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::net {
class GameClient;
}

namespace kv::ui {

// How every feature tells the player something: OK boxes, the yes/no box and toasts; also turns the server's
// prompt notifications into toasts.
class MessageManager {
public:
    static constexpr std::int32_t PLAYER_RECEIVE_SYS_PROMPT_NOTIFY = 6144;
    static constexpr std::int32_t SYSTEM_DEVELOP_MSG_NOTIFY = 6297;

    // Registers the reconnect window (when given) under "reConnectUI", one toast and one confirm box, and the
    // message box as a class, in that order.
    static void init(std::shared_ptr<KvUIBase> reConnectUI = nullptr);
    // The resources of the boxes' layouts, which must be loaded before init() builds the boxes.
    static const std::vector<std::string>& layoutResources();
    // Decodes the prompt notifications from `client` and shows them as toasts.
    static void initListener(net::GameClient& client);

    // Opens a new OK box; `title` is accepted and not shown. Returns the box.
    static std::shared_ptr<MessageBoxUI> showMessageBox(std::string_view info, std::string_view title = "",
                                                        MessageBoxUI::Callback fun = {}, std::any pars = {},
                                                        bool showModal = false, bool isShowMask = false);
    // Opens the confirm box, replacing any open request.
    static std::shared_ptr<ConfirmBoxUI> showConfirmMessage(std::string_view info, std::string_view title = "",
                                                            ConfirmBoxUI::Callback fun = {}, std::any pars = {},
                                                            bool showModal = false, bool isChange = false);
    static void showLiteMessage(std::string_view str);
    static void onSysPromptNotify(std::int32_t promptIndex);
    static void onSystemDevelopNotify(std::string_view content);
};

} // namespace kv::ui
