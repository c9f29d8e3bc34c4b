/*
 * Compares, once a frame, whether the waiting window should be up with whether it is, and calls
 * the window manager only when the two differ. Until registerWindow has run, onFrame does nothing.
 */
#include "app/AnswerWaitIndicator.h"

#include "game/login/ReConnectUI.h"
#include "net/NetClient.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"

namespace kv::app {

namespace {

bool isShown(std::string_view name)
{
    // A name with no registered window counts as not shown.
    const auto window = ui::KvUIManager::getRegedUIInstance(name);
    return window && window->thisUiIsShow();
}

} // namespace

void AnswerWaitIndicator::registerWindow()
{
    if (!ui::KvUIManager::isRegUI(ui::WindowName::answerWaitUI))
        ui::KvUIManager::regUI(ui::WindowName::answerWaitUI, ui::KvUIBase::create<game::ReConnectUI>("waitingAnswer"));
}

void AnswerWaitIndicator::onFrame(net::NetClient* client)
{
    if (!ui::KvUIManager::isRegUI(ui::WindowName::answerWaitUI))
        return;
    // A wait of 1499 ms is not yet slow, 1500 ms is; a null or disconnected client is never slow,
    // which closes an open indicator.
    const bool slow = client && client->isConnected() && client->answerWaitMs() >= SHOW_AFTER_MS;
    const bool wanted = slow && !isShown(ui::WindowName::reConnectUI);
    const bool shown = isShown(ui::WindowName::answerWaitUI);
    if (wanted && !shown)
        ui::KvUIManager::centerShowUI(ui::WindowName::answerWaitUI);
    else if (!wanted && shown)
        ui::KvUIManager::closeUI(ui::WindowName::answerWaitUI);
}

} // namespace kv::app
