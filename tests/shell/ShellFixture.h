#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <zip.h>

#include "platform/EventLoop.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/overlay/NativeSprite.h"
#include "shell/IMainSwf.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestSupport.h"

namespace kv::shell::test {

inline void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A ZIP archive with the entries in order, names taken as given.
inline void writeZip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::filesystem::create_directories(path.parent_path());
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries) {
        // libzip reads the buffers at zip_close; `entries` outlives it.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// What a shell starts on: the app's and the storage's folders, the loop, the HTTP client and a loopback resource
// server, and the native overlay.
struct ShellGround {
    kv::test::TempDir app;
    kv::test::TempDir storage;
    platform::ManualLoop loop;
    platform::HttpClient http{loop};
    kv::test::HttpTestServer server;
    platform::NativeOverlay overlay;
    platform::FileRoot appRoot{app.path(), false};
    platform::FileRoot storageRoot{storage.path(), true};
};

// A main module that records the shell's calls in order.
class RecordingMain : public IMainSwf {
public:
    std::vector<std::string> calls;
    std::string resourceServerUrl;
    std::shared_ptr<rapidjson::Document> config;
    std::shared_ptr<platform::NativeSprite> display = std::make_shared<platform::NativeSprite>();
    LoadFunction load;
    SaveFunction save;
    CheckFunction check;

    std::shared_ptr<platform::NativeDisplayObject> getDisplayObject() override
    {
        calls.push_back("getDisplayObject");
        return display;
    }
    void setLoadAndSaveFunction(LoadFunction l, SaveFunction s, const std::string& url) override
    {
        calls.push_back("setLoadAndSaveFunction");
        load = std::move(l);
        save = std::move(s);
        resourceServerUrl = url;
    }
    void setCheckLocalResourceFunction(CheckFunction f) override
    {
        calls.push_back("setCheckLocalResourceFunction");
        check = std::move(f);
    }
    void setIsFileExistsFunction(CheckFunction) override { calls.push_back("setIsFileExistsFunction"); }
    void setCopyFileFunction(CopyFunction) override { calls.push_back("setCopyFileFunction"); }
    void setExitFunction(std::function<void()>) override { calls.push_back("setExitFunction"); }
    void setConfigObject(std::shared_ptr<rapidjson::Document> obj) override
    {
        calls.push_back("setConfigObject");
        config = std::move(obj);
    }
    void onKeyDown(platform::NativeKey&) override { calls.push_back("onKeyDown"); }
    void setPlatformAdapter(std::shared_ptr<IPlatformAdapter>) override { calls.push_back("setPlatformAdapter"); }
    void setDataCollecter(std::shared_ptr<IDataCollecter>) override { calls.push_back("setDataCollecter"); }
    void setPush(std::shared_ptr<IPush>) override { calls.push_back("setPush"); }
    void startMainGame() override { calls.push_back("startMainGame"); }
    void onActive() override { calls.push_back("onActive"); }
    void onDeactive() override { calls.push_back("onDeactive"); }
    void onSuspend() override { calls.push_back("onSuspend"); }
};

} // namespace kv::shell::test
