#pragma once

// Shared by the character tests: a recording render host, a private texture manager, engine textures fed with
// frames by hand (no resource system), and an action display that records what its controller tells it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvActDirDisplay.h"
#include "engine/core/KvActionDisplay.h"
#include "engine/core/KvModelConfig.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine::test {

// An atlas of `frames` frames of w × h side by side, named f00, f01, ... (their order in the frame list).
inline std::string atlasXml(int frames, int w, int h)
{
    std::string xml = "<TextureAtlas>";
    for (int i = 0; i < frames; ++i) {
        const std::string name = (i < 10 ? "f0" : "f") + std::to_string(i);
        xml += "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(i * w) + "\" y=\"0\" width=\"" +
               std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>";
    }
    return xml + "</TextureAtlas>";
}

// What the texture's loader would do on completion: the texture, then its frames.
inline void feed(KvTexture& texture, int frames, int w = 10, int h = 20)
{
    texture.setTexture(scene::Texture::empty(w * frames, h, true, false));
    texture.setFrameTexture(atlasXml(frames, w, h));
}

inline std::shared_ptr<const KvActionTable> table(const char* json)
{
    auto result = KvActionTable::fromJsonText(json);
    EXPECT_TRUE(result) << json;
    return result;
}

// Records the controller's calls to its owner.
class RecordingDisplay : public KvActionDisplay {
public:
    using KvActionDisplay::KvActionDisplay;
    void onDoAction(std::string_view act, std::int32_t actTime, std::int32_t loop) override
    {
        calls.push_back("do:" + std::string(act));
        KvActionDisplay::onDoAction(act, actTime, loop);
    }
    void onActionDone(std::string_view act) override
    {
        calls.push_back("done:" + std::string(act));
        KvActionDisplay::onActionDone(act);
    }
    void onDepthChange(std::int32_t cDepth) override
    {
        depthChanges.push_back(cDepth);
        KvActionDisplay::onDepthChange(cDepth);
    }
    std::int32_t setFrame(std::int32_t frame) override
    {
        frames.push_back(frame);
        return KvActionDisplay::setFrame(frame);
    }
    std::vector<std::string> calls;
    std::vector<std::int32_t> depthChanges;
    std::vector<std::int32_t> frames;
};

class CharTest : public ::testing::Test {
protected:
    void TearDown() override { manager.reset(); }

    kv::test::RecordingScene scene;
    kv::test::EngineRun m_run;
    platform::LogCapture log;
    std::unique_ptr<KvTextureManager> manager = std::make_unique<KvTextureManager>(10);
};

} // namespace kv::engine::test
