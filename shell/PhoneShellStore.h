#pragma once

#include <functional>
#include <memory>

#include "shell/StartupIOS.h"

namespace kv::shell {

// The shell of this client: the logo animation, the store adapter and analytics collector it is given (none
// where the platform has no store), and the main module made by the factory.
class PhoneShellStore : public StartupIOS {
public:
    using MainFactory = std::function<std::shared_ptr<IMainSwf>()>;

    PhoneShellStore(ShellServices services, MainFactory mainFactory);
    ~PhoneShellStore() override;

    // Installs the adapter (listening for its exit event) and the collector, then runs the generic start-up.
    static std::shared_ptr<PhoneShellStore> create(ShellServices services, MainFactory mainFactory,
                                                   std::shared_ptr<IPlatformAdapter> platform = nullptr,
                                                   std::shared_ptr<IDataCollecter> collecter = nullptr);

    // The store asks for a restart: a message box whose button ends the game.
    void onExit();

protected:
    std::shared_ptr<platform::NativeClip> getLogoMC() override;
    std::shared_ptr<IMainSwf> getMainSwf() override;
    void onMainGameParsed() override;
    void onMainGameStarted() override;

private:
    MainFactory m_mainFactory;
    std::shared_ptr<IPlatformAdapter> m_platform;
};

} // namespace kv::shell
