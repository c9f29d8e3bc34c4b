#pragma once
// The demo run headless on a manual loop, in a new application and storage folder, at a fixed rate: its frames
// never wait on the clock, so the loop's clock stands still through the run.

#include <filesystem>
#include <functional>

#include "app/ClientApp.h"
#include "platform/EventLoop.h"
#include "tests/support/TestSupport.h"

namespace kv::test {

class HeadlessDemo {
public:
    explicit HeadlessDemo(int frames)
    {
        std::filesystem::create_directories(m_temp.path() / "storage");
        options.headless = true;
        options.frames = frames;
        options.fixedFps = 30;
        options.appDir = m_temp.path().string();
        options.storageDir = (m_temp.path() / "storage").string();
    }

    // Runs a client to its exit and drops it; `look` sees it before it goes. The exit code; -1: it never exited.
    int run(const std::function<void(app::ClientApp&)>& look = {})
    {
        int exitCode = -1;
        {
            app::ClientApp client(loop, options);
            client.start([&](int code) { exitCode = code; });
            for (int turn = 0; turn < 100000 && exitCode < 0; ++turn)
                loop.poll();
            if (look)
                look(client);
        }
        return exitCode;
    }

    app::ClientOptions options;
    platform::ManualLoop loop;

private:
    TempDir m_temp;
};

} // namespace kv::test
