/*
 * Gives the game's features one static place to show text to the player. init() registers the
 * windows with KvUIManager; after that the show calls look a window up by its registered name,
 * fill it with text and callback, and centre it. initListener() ties two server messages to the
 * toast through the two notify handlers, which both end in showLiteMessage(). Since windows are
 * found by name, init() has to run before the first message is shown.
 */
#include "ui/box/MessageManager.h"

#include "ui/layout/LayoutLibrary.h"

#include "net/GameClient.h"
#include "net/messages/social/msg.h"
#include "net/messages/social/playerMsg.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/WindowSystem.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"

namespace kv::ui {

void MessageManager::init(std::shared_ptr<KvUIBase> reConnectUI)
{
    if (reConnectUI)
        KvUIManager::regUI(WindowName::reConnectUI, std::move(reConnectUI));
    // These two are built here and shared by the later calls, so the text and callback of one
    // request stay on them until the next request overwrites them.
    KvUIManager::regUI(MsgRegisterFrameUI::REG_UI_NAME, KvUIBase::create<MsgRegisterFrameUI>());
    KvUIManager::regUI(ConfirmBoxUI::REG_UI_NAME, KvUIBase::create<ConfirmBoxUI>());
    KvUIManager::regUIClass<MessageBoxUI>(MessageBoxUI::REG_UI_NAME);
}

const std::vector<std::string>& MessageManager::layoutResources()
{
    static const std::vector<std::string> resources{LayoutLibrary::resourceId(ConfirmBoxUI::LAYOUT),
                                                    LayoutLibrary::resourceId(MessageBoxUI::LAYOUT),
                                                    LayoutLibrary::resourceId(MsgRegisterFrameUI::LAYOUT)};
    return resources;
}

void MessageManager::initListener(net::GameClient& client)
{
    using namespace net::messages;
    client.regNetCommand<PlayerReceiveMsgNotify>();
    // A second init replaces the listeners of the first instead of doubling them; they end with the run's windows.
    std::vector<net::CommandSubscription> listeners;
    // The lambdas capture nothing and call static handlers, so the subscriptions depend on no
    // object of the caller.
    listeners.push_back(client.on<PlayerReceiveSysPromptNotify>(
        [](const PlayerReceiveSysPromptNotify& notify) { onSysPromptNotify(notify.promptIndex); }));
    listeners.push_back(client.on<SystemDevelopMsgNotify>(
        [](const SystemDevelopMsgNotify& notify) { onSystemDevelopNotify(notify.content); }));
    KvUIManager::system().setMessageListeners(std::move(listeners));
}

std::shared_ptr<MessageBoxUI> MessageManager::showMessageBox(std::string_view info, std::string_view,
                                                             MessageBoxUI::Callback fun, std::any pars, bool showModal,
                                                             bool isShowMask)
{
    auto box = std::dynamic_pointer_cast<MessageBoxUI>(KvUIManager::centerShowUI(MessageBoxUI::REG_UI_NAME, showModal));
    // A window that is not found or has another type ends the call with null. `fun` is then
    // dropped, so a caller that waits for the OK has to check the returned box.
    if (!box)
        return nullptr;
    if (box->txtContent())
        box->txtContent()->setText(info);
    box->setFunction(std::move(fun), std::move(pars));
    if (isShowMask)
        box->showMask();
    return box;
}

std::shared_ptr<ConfirmBoxUI> MessageManager::showConfirmMessage(std::string_view info, std::string_view,
                                                                 ConfirmBoxUI::Callback fun, std::any pars,
                                                                 bool showModal, bool isChange)
{
    auto box = std::dynamic_pointer_cast<ConfirmBoxUI>(KvUIManager::centerShowUI(ConfirmBoxUI::REG_UI_NAME, showModal));
    if (!box)
        return nullptr;
    if (box->txtContent())
        box->txtContent()->setText(info);
    box->setFunction(std::move(fun), std::move(pars));
    // Called for false as well: the confirm box is one reused instance and would otherwise keep
    // the setting of the request before.
    box->changeLocation(isChange);
    return box;
}

void MessageManager::showLiteMessage(std::string_view str)
{
    auto toast =
        std::dynamic_pointer_cast<MsgRegisterFrameUI>(KvUIManager::getRegedUIInstance(MsgRegisterFrameUI::REG_UI_NAME));
    if (!toast)
        return;
    // The text goes in before the window is shown, because the toast copies it to its text field
    // in onShowUI(). The string made here also outlives the notification that `str` may point
    // into.
    toast->setTextvalue(std::string(str));
    KvUIManager::centerShowUI(MsgRegisterFrameUI::REG_UI_NAME, false);
}

void MessageManager::onSysPromptNotify(std::int32_t promptIndex)
{
    // The number itself is the key: prompt 12 shows the text found under "12" in the "sysPrompt"
    // group.
    showLiteMessage(DiversityManager::getString("sysPrompt", std::to_string(promptIndex)));
}

void MessageManager::onSystemDevelopNotify(std::string_view content) { showLiteMessage(content); }

} // namespace kv::ui
