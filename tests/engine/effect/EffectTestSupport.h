#pragma once

// Effects on the recording render host: configurations as JSON text, layers that record the frames they are
// told to show, and a manual juggler stepped by hand.
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectImageBase.h"
#include "scene/animation/Juggler.h"
#include "tests/engine/EngineCharTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine::test {

inline std::shared_ptr<rapidjson::Document> json(const std::string& text)
{
    auto doc = base::JSONUtil::parseOwned(text);
    EXPECT_TRUE(doc) << text;
    return doc;
}

class RecordingLayer : public KvEffectImageBase {
public:
    using KvEffectImageBase::KvEffectImageBase;
    std::int32_t setFrame(std::int32_t frame) override
    {
        frames.push_back(frame);
        return KvEffectImageBase::setFrame(frame);
    }
    std::vector<std::int32_t> frames;
};

class EffectTest : public CharTest {
protected:
    // One layer entry with the given track arrays, e.g. R"("transTimePoint":[...])".
    std::shared_ptr<KvEffect> effect(const std::string& layers, std::int32_t dir = 3)
    {
        auto doc = json(R"({"effectCode":"E","effectImages":[)" + layers + "]}");
        return KvEffect::create(doc.get(), dir, manager.get());
    }

    scene::Juggler juggler;
};

} // namespace kv::engine::test
