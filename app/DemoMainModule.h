#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shell/IMainSwf.h"

namespace kv::platform {
class EventLoop;
class NativeSprite;
}

namespace kv::app {

// The main module the shell hands over to until the game's own exists: the demo scene already runs on the GPU
// stage, so it only takes what the shell gives and reports itself started on the next turn of the loop.
class DemoMainModule : public shell::IMainSwf {
public:
    explicit DemoMainModule(platform::EventLoop& loop);
    ~DemoMainModule() override;

    std::shared_ptr<platform::NativeDisplayObject> getDisplayObject() override;
    void setLoadAndSaveFunction(shell::LoadFunction loadFunction, shell::SaveFunction saveFunction,
                                const std::string& resourceServerUrl) override;
    void setCheckLocalResourceFunction(shell::CheckFunction) override {}
    void setIsFileExistsFunction(shell::CheckFunction) override {}
    void setCopyFileFunction(shell::CopyFunction) override {}
    void setExitFunction(std::function<void()> exitFunction) override { m_exit = std::move(exitFunction); }
    void setConfigObject(std::shared_ptr<rapidjson::Document> obj) override { m_config = std::move(obj); }
    void onKeyDown(platform::NativeKey&) override {}
    void setPlatformAdapter(std::shared_ptr<shell::IPlatformAdapter>) override {}
    void setDataCollecter(std::shared_ptr<shell::IDataCollecter>) override {}
    void setPush(std::shared_ptr<shell::IPush>) override {}
    void startMainGame() override;
    void onActive() override {}
    void onDeactive() override {}
    void onSuspend() override {}

    const std::string& resourceServerUrl() const { return m_resourceServerUrl; }

private:
    platform::EventLoop& m_loop;
    std::shared_ptr<platform::NativeSprite> m_display;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<rapidjson::Document> m_config;
    std::string m_resourceServerUrl;
    std::function<void()> m_exit;
};

} // namespace kv::app
