/*
 * Fills in the hooks of the generic start-up with this client's logo, main module and store
 * adapter. create wires everything before it calls startup, and the hooks then drive the adapter:
 * init once the main game is parsed, login once it has started. The adapter is optional, so the
 * hooks test it first.
 */
#include "shell/PhoneShellStore.h"

#include "platform/overlay/NativeOverlay.h"
#include "shell/RuvologoUIMC.h"
#include "shell/ShellMessageBox.h"
#include "shell/services/IPlatformAdapter.h"
#include "shell/services/PlatformAdapterEvents.h"

namespace kv::shell {

PhoneShellStore::PhoneShellStore(ShellServices services, MainFactory mainFactory)
    : StartupIOS(std::move(services))
    , m_mainFactory(std::move(mainFactory))
{
}

PhoneShellStore::~PhoneShellStore()
{
    // The adapter is shared and may outlive the shell, while its listener holds a raw pointer to
    // this object; removing it prevents a call into a destroyed shell.
    if (m_platform)
        m_platform->removeEventListenersOf(this);
}

std::shared_ptr<PhoneShellStore> PhoneShellStore::create(ShellServices services, MainFactory mainFactory,
                                                         std::shared_ptr<IPlatformAdapter> platform,
                                                         std::shared_ptr<IDataCollecter> collecter)
{
    auto shell = std::make_shared<PhoneShellStore>(std::move(services), std::move(mainFactory));
    // Set before startup, because the destructor and both main-game hooks read m_platform.
    shell->m_platform = platform;
    shell->setPlatformAdapter(platform);
    if (platform)
        platform->addEventListener(ExitEvent::TYPE, shell.get(), &PhoneShellStore::onExit);
    shell->setDataColl(std::move(collecter));
    shell->startup();
    return shell;
}

void PhoneShellStore::onExit()
{
    // The box's callback captures a weak pointer and a copy of the exit function, not this, so it
    // neither keeps the adapter alive nor depends on the shell. The exit function runs only if the
    // adapter is gone when the button is used.
    std::weak_ptr<IPlatformAdapter> platform = m_platform;
    auto box = ShellMessageBox::getNewMessageBox("登录成功,请重新启动游戏",
                                                 [platform, exit = services().exitApplication](const auto&) {
                                                     if (auto adapter = platform.lock())
                                                         adapter->doPlatformFunc("exitGame", {});
                                                     else if (exit)
                                                         exit();
                                                 });
    services().stage.root().addChild(box);
}

std::shared_ptr<platform::NativeClip> PhoneShellStore::getLogoMC()
{
    return RuvologoUIMC::create(RuvologoUIMC::sheetLoader(services().appDir));
}

// Without a factory the result is null.
std::shared_ptr<IMainSwf> PhoneShellStore::getMainSwf() { return m_mainFactory ? m_mainFactory() : nullptr; }

void PhoneShellStore::onMainGameParsed()
{
    if (m_platform)
        m_platform->init();
}

void PhoneShellStore::onMainGameStarted()
{
    if (m_platform)
        m_platform->login();
}

} // namespace kv::shell
