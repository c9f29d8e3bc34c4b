// The single-job helpers the resource manager is built from.
#include <gtest/gtest.h>

#include "base/BaseServices.h"
#include "base/JSONUtil.h"
#include "base/ValueJson.h"
#include "base/res/BitmapCache.h"
#include "base/res/Charset.h"
#include "base/res/ObjectCodec.h"

namespace kv::base {
namespace {

TEST(Charset, NamesAndConversions)
{
    // An empty name counts as UTF-8, and case and the hyphen do not matter.
    for (const char* name : {"", "utf-8", "UTF8", "Utf-8"})
        EXPECT_TRUE(Charset::isUtf8Name(name)) << name;
    EXPECT_FALSE(Charset::isUtf8Name("gbk"));
    const Bytes gbk{0xC4, 0xE3};
    EXPECT_EQ(*Charset::encode("你", "GBK"), gbk);
    EXPECT_EQ(Charset::decode(&gbk, "gbk"), "你");
    EXPECT_EQ(Charset::decode(&gbk, "no-such-charset"), std::nullopt);
    // 0xC0 is never valid in UTF-8, so decoding replaces it and counts it instead of failing. An
    // unknown charset, in contrast, gives no text at all.
    const Bytes bad{'x', 0xC0};
    std::size_t replaced = 0;
    EXPECT_EQ(Charset::decode(&bad, "utf-8", &replaced), "x\uFFFD");
    EXPECT_EQ(replaced, 1u);
}

TEST(ValueJson, EveryKindHasItsJsonForm)
{
    Value object = Value::object();
    object.objectEntries()->set("n", Value(1.5));
    // Six items give five commas in the text below: null, the default Value and the byte array all
    // come out empty after "true,t,-3".
    object.objectEntries()->set("list", Value::array({Value(true), Value("t"), Value(std::int64_t{-3}), Value(nullptr),
                                                      Value(), Value::bytes({1})}));
    rapidjson::Document document;
    ASSERT_TRUE(ValueJson::toJson(object, document));
    EXPECT_EQ(JSONUtil::getNumber(document, {"n"}), 1.5);
    EXPECT_EQ(JSONUtil::toText(*JSONUtil::getValue(&document, {"list"})), "true,t,-3,,,");

    Value deep = Value::array();
    // Copies of an array Value share their items, which is why pushing into "inner" also deepens
    // "deep". The loop adds kMaxDepth arrays to the outer one, so the nesting is one level over
    // the limit.
    Value inner = deep;
    for (unsigned i = 0; i < JSONUtil::kMaxDepth; ++i) {
        Value next = Value::array();
        inner.arrayItems()->push_back(next);
        inner = next;
    }
    EXPECT_FALSE(ValueJson::toJson(deep, document));
    // The document still held the earlier object; a failed conversion must leave null there, not
    // old or partial data.
    EXPECT_TRUE(document.IsNull());
}

TEST(ObjectCodec, FailuresGiveNull)
{
    BaseServices run;
    EXPECT_EQ(ObjectCodec::decode(nullptr), std::nullopt);
    const Bytes empty;
    EXPECT_EQ(ObjectCodec::decode(&empty), std::nullopt);
    EXPECT_EQ(ObjectCodec::encode(Value()), nullptr);
    // A decoder that throws is turned into "no value", and an encoder that returns an empty buffer
    // is turned into null, so callers have one failure result to test.
    ObjectCodec::set([](const Bytes&) -> std::optional<Value> { throw std::runtime_error("bad"); },
                     [](const Value&) { return std::make_shared<Bytes>(); });
    const Bytes some{1, 2};
    EXPECT_EQ(ObjectCodec::decode(&some), std::nullopt);
    EXPECT_EQ(ObjectCodec::encode(Value(1)), nullptr);
    ObjectCodec::useDefault();
    auto bytes = ObjectCodec::encode(Value("round trip"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ObjectCodec::decode(bytes.get())->toString(), "round trip");
}

// The codec is the run's: one installed goes with its run, and without a run none can be installed.
TEST(ObjectCodec, TheCodecGoesWithItsRun)
{
    const auto refuse = [](const Bytes&) -> std::optional<Value> { return std::nullopt; };
    // Encoded before any run exists, which shows that the default codec works without one.
    const Bytes amf3 = *ObjectCodec::encode(Value("kept"));
    {
        BaseServices run;
        ObjectCodec::set(refuse, nullptr);
        EXPECT_EQ(ObjectCodec::decode(&amf3), std::nullopt);
    }
    EXPECT_EQ(ObjectCodec::decode(&amf3)->toString(), "kept") << "the default is back";
    ObjectCodec::set(refuse, nullptr);
    EXPECT_EQ(ObjectCodec::decode(&amf3)->toString(), "kept") << "no run: ignored";
}

TEST(BitmapCache, DroppingARecordDisposesItsPicturesOnly)
{
    BitmapCache cache;
    auto mine = std::make_shared<platform::Image>(platform::Image{1, 1, {1, 2, 3, 4}});
    auto other = std::make_shared<platform::Image>(platform::Image{1, 1, {5, 6, 7, 8}});
    cache.put("pic", mine);
    cache.put("other", other);
    EXPECT_EQ(cache.find("pic"), mine);
    // Disposal acts on the shared Image itself, so "mine" sees its width drop to 0 although the
    // test still holds a pointer to it. "other" is cached under another id and is not touched.
    cache.dropRecord("pic");
    EXPECT_EQ(cache.find("pic"), nullptr);
    EXPECT_EQ(mine->width, 0) << "disposed";
    EXPECT_EQ(cache.size(), 1u);
    cache.clear(false);
    EXPECT_EQ(other->width, 1) << "kept when not asked to dispose";
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace
} // namespace kv::base
