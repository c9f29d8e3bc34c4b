#pragma once
// Textures of the demo content served by a loopback resource host, loaded on the manual clock.

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/EventLoop.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestSupport.h"

namespace kv::engine::test {

// A file of the demo content as bytes in a string ("" when it is missing).
inline std::string demoFile(const std::string& relative)
{
    std::ifstream in(kv::test::sourceDir() / "demo/world/content" / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The demo content served by `server`, and the resource manager over it fetching on `loop` and `http` into an
// app folder and a storage folder of the test's.
inline base::ResourceManager& serveDemoContent(kv::test::HttpTestServer& server, platform::ManualLoop& loop,
                                               const std::shared_ptr<platform::HttpClient>& http,
                                               const std::filesystem::path& appDir,
                                               const std::filesystem::path& storageDir)
{
    server.serveFolder(kv::test::sourceDir() / "demo/world/content");
    auto files = std::make_shared<platform::Files>(appDir, storageDir);
    auto context = std::make_shared<base::ResourceLoaderContext>();
    context->setAppEnvironment(server.baseUrl(), files);
    context->setPlatform(loop, http);
    return base::ResourceManager::initializeInstance(demoFile("res/resConfig.json"), context);
}

// Runs transfers and the manual clock until every handle has loaded; false when one has not after 400 turns.
inline bool settleTextures(platform::ManualLoop& loop, platform::HttpClient& http,
                           const std::vector<std::shared_ptr<KvTexture>>& handles)
{
    const auto done = [&] {
        return std::all_of(handles.begin(), handles.end(),
                           [](const auto& h) { return h->textureLoaded() && !h->isLoadingTexture(); });
    };
    for (int step = 0; step < 400 && !done(); ++step) {
        if (http.runningCount() > 0)
            loop.runUntil([&] { return http.runningCount() == 0; }, 2000);
        loop.advance(10);
    }
    return done();
}

// The same for new handles `manager` makes of these names (`useTexture` as KvTextureManager::createKvTexture
// takes it), and each made to load now.
inline bool settleTextures(platform::ManualLoop& loop, platform::HttpClient& http, KvTextureManager& manager,
                           std::initializer_list<const char*> names, bool useTexture)
{
    std::vector<std::shared_ptr<KvTexture>> handles;
    for (const char* name : names)
        handles.push_back(manager.createKvTexture(name, useTexture, true));
    return settleTextures(loop, http, handles);
}

} // namespace kv::engine::test
