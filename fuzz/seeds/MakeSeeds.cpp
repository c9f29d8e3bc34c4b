// Writes the seed corpora of the fuzz targets with the client's own writers (AMF 3, encoded configuration,
// writeAny, compressed textures, PNG, the frame codec), so every seed is a well-formed input the target's reader
// must accept, and the kept reproducers of faults that a writer makes (fuzz/regressions/).
// Deterministic: the same build writes the same bytes. Run through fuzz/make-seeds.
//   kv_fuzz_seeds CORPUS_DIR       (writes CORPUS_DIR/<target>/<seed>; other targets' folders are left alone)
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <pugixml.hpp>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zip.h>
#include <zlib.h>

#include "base/BaseServices.h"
#include "base/EncodedConfig.h"
#include "base/amf3/AMF3Writer.h"
#include "fuzz/entries/AnyRecords.h"
#include "fuzz/entries/FuzzDigest.h"
#include "fuzz/entries/FuzzKeys.h"
#include "fuzz/entries/ReadAnyTypes.h"
#include "fuzz/seeds/ContentSeeds.h"
#include "fuzz/seeds/ImageSeeds.h"
#include "fuzz/seeds/SeedWriter.h"
#include "net/ByteArrayEx.h"
#include "net/CommandSet.h"
#include "net/DIYCodec.h"
#include "net/messages/AllMessages.h"
#include "net/messages/SsKey.h"
#include "net/messages/hero/BattleConfigForm.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/map/arena.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/shop.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/gpu/PngWriter.h"
#include "server/features/BattleResolver.h"

using kv::base::Value;
using kv::fuzz::seeds::Bytes;
using kv::fuzz::seeds::readFile;
using kv::fuzz::seeds::SeedWriter;
using kv::fuzz::seeds::text;
namespace fs = std::filesystem;

namespace {

// Builds an object Value for the seed tables. Entries are set in the order listed, and an empty
// class name is how the callers ask for an untyped object. The list comes in by value, so its
// items can be moved into the result instead of copied.
Value object(std::string className, std::vector<std::pair<std::string, Value>> entries)
{
    Value value = Value::object();
    value.objectEntries()->className = std::move(className);
    for (auto& [key, item] : entries)
        value.objectEntries()->set(key, std::move(item));
    return value;
}

// Each table row becomes one seed: the pair's name is the seed's name and the encoded Value is its
// whole content, with no leading byte to choose anything.
void amf3Seeds(SeedWriter& out)
{
    out.target("amf3_reader");
    // AMF 3 can write a repeated array, string or class description as an index to the earlier
    // one. The "references" row repeats all three: this array twice, the string "shared" again
    // outside it, and two game.Item objects with the same key.
    const Value shared = Value::array({Value(1), Value("shared")});
    // The "integer" row is -2^28, the lowest number AMF 3's 29-bit integer can hold. One less
    // would have to be written as a double.
    const std::pair<const char*, Value> values[] = {
        {"null", Value(nullptr)},
        {"true", Value(true)},
        {"integer", Value(-268435456)},
        {"double", Value(3.25)},
        {"string", Value("héllo")},
        {"bytes", Value::bytes({0, 1, 2, 255})},
        {"array", Value::array({Value(1), Value("two"), Value(3.5), Value(nullptr), Value()})},
        {"object", object("", {{"name", Value("hero")}, {"level", Value(12)}, {"tags", Value::array({Value("a")})}})},
        {"typed-object", object("game.Item", {{"id", Value(7)}, {"name", Value("sword")}, {"id2", Value(7)}})},
        {"references", Value::array({shared, shared, Value("shared"), object("game.Item", {{"id", Value(1)}}),
                                     object("game.Item", {{"id", Value(2)}})})},
    };
    for (const auto& [name, value] : values)
        out.seed(name, kv::base::AMF3Writer::encode(value));
}

// Runs the callback against a compact writer and returns the finished text. The callback has to
// close each object and array it opens, since nothing is closed here and the text would end early.
std::string json(const std::function<void(rapidjson::Writer<rapidjson::StringBuffer>&)>& write)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    write(writer);
    // The size is passed along with the pointer, so the copy does not depend on finding a
    // terminating NUL.
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Shared by the encoded_config and json targets, so a change here changes seeds in both folders.
// The result is one object holding an array of two resources and a nested object with a false and
// a null.
std::string resourceConfigJson()
{
    return json([](auto& w) {
        w.StartObject();
        w.Key("version");
        w.Int(3);
        w.Key("resources");
        w.StartArray();
        for (int i = 0; i < 2; ++i) {
            w.StartObject();
            w.Key("id");
            w.String(i == 0 ? "ui.main" : "map.town");
            w.Key("size");
            // The two resources get sizes 1024 and 2048.
            w.Int(1024 * (i + 1));
            w.Key("pos");
            w.StartArray();
            // Written with Double even where the number is whole, so the text reads [1.5,-2.0,0.0]
            // and a parser sees three reals and not a mix of reals and integers.
            w.Double(1.5);
            w.Double(-2);
            w.Double(0);
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
        w.Key("flags");
        w.StartObject();
        w.Key("debug");
        w.Bool(false);
        w.Key("name");
        w.Null();
        w.EndObject();
        w.EndObject();
    });
}

// Gives the reader the same JSON packed and plain, each with and without a byte order mark, plus
// packed content of other shapes. Packing uses kTestConfigKey throughout, so a reader needs that
// key to get the text back.
void encodedConfigSeeds(SeedWriter& out)
{
    out.target("encoded_config");
    const std::string config = resourceConfigJson();
    out.seed("encoded-object", kv::base::EncodedConfig::pack(config, kv::fuzz::kTestConfigKey));
    out.seed("encoded-array", kv::base::EncodedConfig::pack(std::string_view("[1,2,3]"), kv::fuzz::kTestConfigKey));
    // The mark goes in before packing, so it shows up only once the content has been unpacked. In
    // "plain-bom" below it is the first thing in the file.
    out.seed("encoded-bom", kv::base::EncodedConfig::pack("\xEF\xBB\xBF" + config, kv::fuzz::kTestConfigKey));
    // Packed content of zero bytes: the input itself is an encoded one, but what comes out of it
    // is not a JSON document.
    out.seed("encoded-empty", kv::base::EncodedConfig::pack(std::string_view(), kv::fuzz::kTestConfigKey));
    out.seed("plain-object", config + "\n");
    out.seed("plain-bom", "\xEF\xBB\xBF" + config);
    // Found by the fuzzer: plain bytes that look encoded themselves, so a second read unpacks or refuses them.
    out.seed("unpacked-looks-encoded", std::string("k\"k\"o]o]\xef\xbb\xaf\xed\x80\x18(\x05u\xbb") +
                                           std::string(62, '\0') + "\x1a\xef\x01" + std::string(1, '\0') + "\xd0`" +
                                           std::string(47, '\0') + "=*s{");
}

// Uses the pretty writer and not json(), so "nested" has line breaks and indentation between its
// tokens. The "comments" seed is typed out by hand because a JSON writer produces neither comments
// nor trailing commas.
void settingsSeeds(SeedWriter& out)
{
    out.target("settings");
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("configKey");
    w.String("0123456789ABCDEF");
    w.Key("digestFold");
    w.String("xor16");
    w.Key("digestKeys");
    w.StartObject();
    w.Key("LoginRequest");
    // One digest key is a whole number and the other a fraction, which gives the reader both
    // number forms under the same object.
    w.Int(4660);
    w.Key("Chat");
    w.Double(0.5);
    w.EndObject();
    w.Key("debug");
    w.Bool(true);
    w.Key("unused");
    w.Null();
    w.EndObject();
    // This local hides the file-wide text() helper for the rest of the function, so a call to that
    // helper here would not compile.
    const std::string text(buffer.GetString(), buffer.GetSize());
    out.seed("nested", text);
    // The parser's extensions: comments and a trailing comma.
    out.seed("comments", "// development settings\n{\n  /* the DES key */ \"configKey\": \"13579BDF02468ACE\",\n"
                         "  \"digestKeys\": {\"Ping\": 1,},\n}\n");
    out.seed("empty-object", std::string_view("{}"));
}

// Covers plain structure, edge values, depth and comments. The first seed is the same text that
// encodedConfigSeeds packs.
void jsonSeeds(SeedWriter& out)
{
    out.target("json");
    out.seed("resource-config", resourceConfigJson());
    out.seed("scalars", json([](auto& w) {
                 w.StartArray();
                 w.Int(-1);
                 // The largest 32-bit unsigned number, which does not fit a signed int.
                 w.Uint(4294967295u);
                 // This is -(2^53 + 1), which a double cannot hold. A reader that goes through
                 // double gets -9007199254740992, one off, so an exact result shows that the
                 // 64-bit path was taken.
                 w.Int64(-9007199254740993LL);
                 w.Double(1e-300);
                 // This string and the next look like numbers, one hexadecimal and one with spaces
                 // and an exponent, for code that converts strings to numbers. The third mixes a
                 // multi-byte character with a backslash and a quote, which the writer has to
                 // escape.
                 w.String("0x1F");
                 w.String(" 12.5e3 ");
                 w.String("\xE4\xB8\xAD\\\"");
                 w.Bool(true);
                 w.Null();
                 w.EndArray();
             }));
    out.seed("nested", json([](auto& w) {
                 // Opens 16 objects, each the value of the key before it, with keys "a" on even
                 // levels and "1" on odd ones: {"a":{"1":{"a": and so on. The last key, "1" at
                 // level 15, holds the empty array.
                 for (int i = 0; i < 16; ++i) {
                     w.StartObject();
                     w.Key(i % 2 ? "1" : "a");
                 }
                 w.StartArray();
                 w.EndArray();
                 // Must run as many times as the loop that opened the objects, or the document is
                 // left unbalanced.
                 for (int i = 0; i < 16; ++i)
                     w.EndObject();
             }));
    out.seed("comments", std::string_view("{\"a\": 1 // one\n, \"b\": /* two */ [2]}"));
}

Value sample(const kv::fuzz::ReadAnyType& type, int variant);

// Picks a value by type name. Variant 0 is small, empty or false and a nonzero variant is the
// larger or more awkward one. A name not matched by the earlier tests is treated as an integer, so
// a new type that is not an integer needs its own branch above that point.
Value scalar(std::string_view type, int variant)
{
    if (type == "string")
        return Value(variant ? std::string("héllo wörld") : std::string());
    if (type == "boolean")
        return Value(variant != 0);
    if (type == "float" || type == "double")
        return Value(variant ? -1234.5 : 0.25);
    if (type == "byteArray")
        return variant ? Value::bytes({1, 2, 3, 250}) : Value::bytes();
    if (type == "fuzz.any.Leaf")
        return object("fuzz.any.Leaf", {{"number", Value(variant ? -300 : 7)}, {"text", Value("leaf")}});
    // Nodes can point to further nodes, so the chain is ended by hand: `next` has a null link of
    // its own. Variant 0 is a single node and variant 1 a chain of two.
    if (type == "fuzz.any.Node") {
        Value next = object("fuzz.any.Node", {{"leaf", scalar("fuzz.any.Leaf", 0)},
                                              {"leaves", Value::array()},
                                              {"speed", Value(0.5)},
                                              {"next", Value(nullptr)}});
        return object("fuzz.any.Node",
                      {{"leaf", scalar("fuzz.any.Leaf", 1)},
                       {"leaves", Value::array({scalar("fuzz.any.Leaf", 0), scalar("fuzz.any.Leaf", 1)})},
                       {"speed", Value(2.5)},
                       {"next", variant ? next : Value(nullptr)}});
    }
    // Integers: the type's largest value, or a small one.
    if (!variant)
        return Value(5);
    if (type == "byte")
        return Value(127);
    if (type == "ubyte")
        return Value(255);
    // For the signed 16-bit type the end furthest from zero is used, -32768, where one sign bit
    // and fifteen zeros have to survive the round trip.
    if (type == "short")
        return Value(-32768);
    if (type == "ushort")
        return Value(65535);
    if (type == "uint")
        return Value(std::uint32_t{4294967295u});
    // Written as a subtraction because 2147483648 is not an int literal: with a minus sign in
    // front it would be a wider type and could pick another Value constructor.
    return Value(-2147483647 - 1);
}

// Wraps scalar() in the container that the type asks for. Other types go straight to scalar() with
// the same variant.
Value sample(const kv::fuzz::ReadAnyType& type, int variant)
{
    if (type.data == "array") {
        kv::base::ValueArray items;
        // Variant 0 makes 1 item and variant 1 makes 3, whose own variants run 0, 1, 0, so the
        // longer array mixes small and extreme values.
        for (int i = 0; i < variant * 2 + 1; ++i)
            items.push_back(scalar(type.array, i % 2));
        return Value::array(std::move(items));
    }
    if (type.data == "map") {
        Value map = Value::object();
        // Entry keys are strings here even when the map's key type is not. A string-keyed map gets
        // key0, key1, key2, and another gets 0, 3, 6, with gaps so that the keys cannot be
        // mistaken for positions.
        for (int i = 0; i < variant * 2 + 1; ++i)
            map.objectEntries()->set(type.key == "string" ? "key" + std::to_string(i) : std::to_string(i * 3),
                                     scalar(type.value, i % 2));
        return map;
    }
    return scalar(type.data, variant);
}

// Writes one seed per entry of readAnyTypes(): a byte with the entry's index, then both variants
// back to back. The index ties a seed to the table's order, so moving an entry makes older seeds
// mean another type.
void byteArrayAnySeeds(SeedWriter& out)
{
    out.target("byte_array_any");
    // The record classes are registered before the first writeAny, since some types in the table
    // are the fuzz.any records that scalar() builds.
    kv::fuzz::registerAnyRecords();
    const auto types = kv::fuzz::readAnyTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto& type = types[i];
        kv::net::ByteArrayEx bytes;
        // The index is written as a single byte, which tells at most 256 types apart.
        bytes.writeByte(static_cast<std::int32_t>(i));
        for (int variant = 0; variant < 2; ++variant)
            bytes.writeAny(sample(type, variant), type.data, type.array, type.key, type.value);
        // The name joins the parts that are set, so a map from string to uint becomes
        // map-string-uint and a plain type keeps its bare name.
        std::string name(type.data);
        for (std::string_view part : {type.array, type.key, type.value})
            if (!part.empty())
                name += "-" + std::string(part);
        out.seed(name, bytes.bytes());
    }
}

// Builds one small atlas and saves it in two layouts, so the reader meets the same regions with
// and without white space between the tags.
void atlasSeeds(SeedWriter& out)
{
    out.target("atlas_xml");
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("TextureAtlas");
    root.append_attribute("imagePath") = "atlas.png";
    // A region with frameWidth 0 has no frame, and its other frame numbers are then not written.
    struct Region {
        const char* name;
        int x, y, width, height;
        int frameX, frameY, frameWidth, frameHeight;
        bool rotated;
    };
    // The frames describe a trimmed border: Button_down is 64 by 32 at offset -2, -2 in a 68 by 36
    // frame, 2 pixels on each side. ICON_small has 1 pixel left and right, 8 + 2 = 10. The names
    // differ in the case of their first letters, which matters to code that sorts or searches
    // them.
    const Region regions[] = {
        {"button_up", 0, 0, 64, 32, 0, 0, 0, 0, false},
        {"Button_down", 64, 0, 64, 32, -2, -2, 68, 36, false},
        {"icon", 0, 32, 16, 24, 0, 0, 0, 0, true},
        {"ICON_small", 16, 32, 8, 8, -1, 0, 10, 8, true},
    };
    for (const Region& r : regions) {
        pugi::xml_node node = root.append_child("SubTexture");
        node.append_attribute("name") = r.name;
        node.append_attribute("x") = r.x;
        node.append_attribute("y") = r.y;
        node.append_attribute("width") = r.width;
        node.append_attribute("height") = r.height;
        // Left out entirely when there is no frame, so the seed has regions both with and without
        // these attributes.
        if (r.frameWidth > 0) {
            node.append_attribute("frameX") = r.frameX;
            node.append_attribute("frameY") = r.frameY;
            node.append_attribute("frameWidth") = r.frameWidth;
            node.append_attribute("frameHeight") = r.frameHeight;
        }
        // Written only when true, so a reader has to take a missing attribute as not rotated.
        if (r.rotated)
            node.append_attribute("rotated") = "true";
    }
    std::ostringstream text;
    document.save(text, "  ");
    out.seed("regions", text.str());
    std::ostringstream raw;
    // No indentation, line breaks or XML declaration, where the save above has them all.
    document.save(raw, "", pugi::format_raw | pugi::format_no_declaration);
    out.seed("regions-raw", raw.str());
}

// The whole catalogue through the frame codec: one frame per message, default values (arrival size in the
// first byte, its top bit choosing the catalogue).
void catalogueSeeds(SeedWriter& out)
{
    out.into("net_codec");
    // A fixed number replaces the random source before the first message is created, so the
    // session keys, and with them the frames, are the same on each run.
    kv::net::messages::SsKey::setSource([] { return 0.5; });
    auto catalogue = std::make_shared<kv::net::CommandSet>();
    kv::net::messages::registerAllMessages(*catalogue);
    kv::net::DIYCodec codec(catalogue, 1 << 20);
    // This byte is 0xBF: the top bit for the catalogue and 63 for the arrival size. The
    // single-frame seeds use 7 instead, so their frames are cut in more places.
    std::string all(1, static_cast<char>(0x80 | 63));
    for (const kv::net::CommandClass& c : kv::net::messages::allMessageClasses()) {
        // A class whose object is not a DIYCommand cannot go through this codec and is passed
        // over, so such a class has no seed.
        const auto message = std::dynamic_pointer_cast<kv::net::DIYCommand>(c.create());
        if (!message)
            continue;
        // Encoded once and used twice: alone behind its own first byte, and appended to the joined
        // stream, which has a single first byte for the whole run of frames.
        const std::string frame = text(codec.encode(*message));
        out.seed("catalogue-" + std::string(c.classPath), std::string(1, static_cast<char>(0x80 | 7)) + frame);
        all += frame;
    }
    // Frames follow one another in catalogue order with nothing between them, so the reader has to
    // find each end from the frame itself.
    out.seed("catalogue-all", all);
}

// Finds demo content from the corpus path: two steps up, then down into demo/world/content. For a
// corpus at fuzz/corpus that is the folder holding fuzz. The steps are made on the path's text, so
// a trailing slash would count as one and lead to the wrong folder.
std::string demoFile(const fs::path& corpus, std::string_view path)
{
    return text(readFile(corpus.parent_path().parent_path() / "demo/world/content" / path));
}

// The named layouts are read from the demo content, so these seeds change when that content does.
// Only the last input is made here.
void layoutSeeds(SeedWriter& out, const fs::path& corpus)
{
    out.target("layout_reader");
    for (const char* name : {"LoginSceneUIMC", "ServerListBarUIMC", "ReConnectUIMC", "RestoreLoadingFUIMC"})
        out.seed(name, demoFile(corpus, std::string("ui/layout/") + name + ".json"));
    // A layout of nothing but children, one past the bound.
    std::string wide = R"({"class": "Wide", "children": [)";
    // The loop includes 2000, so there are 2001 children, __id0_ to __id2000_. The comma goes
    // before each child but the first, which keeps the array valid JSON.
    for (int i = 0; i <= 2000; ++i)
        wide += (i ? "," : "") + std::string(R"({"name": "__id)") + std::to_string(i) +
                R"(_", "kind": "UILocationPoint", "x": 0, "y": 0, "width": 0, "height": 0})";
    out.regression("layout_reader", "too-many-children-2001", wide + "]}");
}

// Describes a font of the 96 characters from 32 to 127 and two kerning pairs. Both seeds share the
// XML and differ only in the three bytes ahead of it.
void bitmapFontSeeds(SeedWriter& out)
{
    out.target("bitmap_font");
    std::ostringstream xml;
    xml << "<font><info face=\"fuzz\" size=\"16\" smooth=\"1\"/>"
           "<common lineHeight=\"18\" base=\"14\" scaleW=\"256\" scaleH=\"256\" pages=\"1\"/>"
           "<pages><page id=\"0\" file=\"fuzz.png\"/></pages><chars count=\"96\">";
    // Glyphs sit on a grid of 16 columns with 16-pixel cells. Character 65 is at x = (65 % 16) *
    // 16 = 16 and y = (65 / 16) * 16 = 64. The last row starts at y = 112, well inside the
    // 256-pixel page. The range has to agree with the count of 96 written above.
    for (int c = 32; c < 128; ++c)
        xml << "<char id=\"" << c << "\" x=\"" << (c % 16) * 16 << "\" y=\"" << (c / 16) * 16
            << "\" width=\"10\" height=\"14\" xoffset=\"0\" yoffset=\"2\" xadvance=\"11\" page=\"0\" chnl=\"15\"/>";
    // The pairs are character codes: 72 and 101 are "H" and "e", 111 and 44 are "o" and a comma.
    // All four are among the glyphs above.
    xml << "</chars><kernings count=\"2\"><kerning first=\"72\" second=\"101\" amount=\"-1\"/>"
           "<kerning first=\"111\" second=\"44\" amount=\"-2\"/></kernings></font>";
    out.seed("ascii-16", std::string("\x20\x10\x01", 3) + xml.str());
    // The length is given because these bytes are NULs: a string made from the bare literal would
    // be empty and the XML would move to the front.
    out.seed("ascii-native-narrow", std::string("\x00\x00\x00", 3) + xml.str());
}

// Three small lambdas write the element shapes the format uses: a single value, an x and y pair,
// and a colour. Both seeds are then the shared elements plus the ones for their emitter type.
void emitterSeeds(SeedWriter& out)
{
    out.target("emitter_xml");
    const auto value = [](const char* name, double v) {
        std::ostringstream s;
        s << "<" << name << " value=\"" << v << "\"/>";
        return s.str();
    };
    const auto pair = [](const char* name, double x, double y) {
        std::ostringstream s;
        s << "<" << name << " x=\"" << x << "\" y=\"" << y << "\"/>";
        return s.str();
    };
    const auto color = [](const char* name, double r, double g, double b, double a) {
        std::ostringstream s;
        s << "<" << name << " red=\"" << r << "\" green=\"" << g << "\" blue=\"" << b << "\" alpha=\"" << a << "\"/>";
        return s.str();
    };
    // Shared by both emitter types, so "radial" also carries gravity and speed. XML names are
    // case-sensitive: keep the spelling as it is, including the two life-span elements that differ
    // in a capital S.
    const std::string common =
        pair("sourcePosition", 0, 0) + pair("sourcePositionVariance", 20, 5) + value("speed", 100) +
        value("speedVariance", 30) + value("particleLifeSpan", 1) + value("particleLifespanVariance", 0.5) +
        value("angle", 270) + value("angleVariance", 20) + pair("gravity", 0, 200) + value("radialAcceleration", 0) +
        value("tangentialAcceleration", 0) + color("startColor", 1, 0.5, 0, 1) + color("finishColor", 0, 0, 1, 0) +
        value("maxParticles", 200) + value("startParticleSize", 16) + value("finishParticleSize", 4) +
        value("rotationStart", 0) + value("rotationEnd", 360) + value("blendFuncSource", 1) +
        value("blendFuncDestination", 771);
    out.seed("gravity", "<?xml version=\"1.0\"?>\n<particleEmitterConfig>" + value("emitterType", 0) + common +
                            "</particleEmitterConfig>");
    // Type 1 adds the radius and rotation elements ahead of the shared ones. The "gravity" seed
    // leaves them out.
    out.seed("radial", "<?xml version=\"1.0\"?>\n<particleEmitterConfig>" + value("emitterType", 1) +
                           value("maxRadius", 100) + value("maxRadiusVariance", 10) + value("minRadius", 0) +
                           value("rotatePerSecond", 90) + common + "</particleEmitterConfig>");
}

// Two bytes stand before the text in each input. They are made as a string of stated length,
// because a NUL among them, as in the regression below, would otherwise cut them off.
void textLayoutSeeds(SeedWriter& out)
{
    out.target("text_layout");
    out.seed("plain", std::string("\x7f\x0c", 2) + "Hello, world. A line that wraps in a narrow box.");
    out.seed("html", std::string("\xff\x93", 2) +
                         "<p align=\"left\"><font color=\"#ff0000\" size=\"18\"><b>Bold</b> and <i>italic</i></font>"
                         "<br/><u>under</u> &amp; &lt;tags&gt;</p><p align=\"right\">right</p>");
    // Five characters of three UTF-8 bytes each with no space between them, so a layout that
    // breaks lines only at spaces finds no place to break.
    out.seed("cjk", std::string("\x3f\x8f", 2) + "\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C");
    // Centred text wider than its one-pixel box: glyphs start left of the layer they are drawn into.
    out.regression("text_layout", "glyph-left-of-layer-pointer-overflow",
                   std::string("\x00\x28", 2) + "<p align=\"center\">Hello</p>");
}

// A package in memory, written by libzip; `store` keeps the entries uncompressed.
Bytes zipOf(const std::vector<std::pair<std::string, std::string>>& entries, bool store = false)
{
    zip_error_t error;
    zip_error_init(&error);
    // Starts as an empty buffer that libzip grows while writing, so no size has to be known
    // beforehand.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive)
        throw std::runtime_error("cannot make a zip in memory");
    // zip_close gives up the archive's reference to this source. The extra one taken here keeps
    // the written bytes readable afterwards and is released by the zip_source_free at the end.
    zip_source_keep(buffer);
    for (const auto& [name, content] : entries) {
        // libzip does not copy the content here, it reads it during zip_close. The entries
        // therefore have to stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        // A name ending in a slash becomes a directory. zip_file_add takes over the source when it
        // succeeds, but zip_dir_add never receives it, which is why it is freed by hand below.
        const zip_int64_t at = name.ends_with("/") ? zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8)
                                                   : zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (at < 0)
            throw std::runtime_error("cannot add " + name);
        if (name.ends_with("/"))
            zip_source_free(source);
        // Without a set time libzip would stamp the entry with the current one, and the bytes
        // would differ from run to run.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(at), 0, 0);
        if (store)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
    }
    // The archive is written at this point, so its size can only be asked for after it.
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write a zip in memory");
    zip_stat_t stat;
    zip_source_stat(buffer, &stat);
    Bytes out(stat.size);
    // Reading needs the source opened first, and the buffer is sized from the stat above, so a
    // single read takes the whole archive.
    zip_source_open(buffer);
    zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

// Ordinary packages first, then names that leave the target folder, then two packages whose size
// is the point of the test.
void zipSeeds(SeedWriter& out)
{
    out.target("zip_unpack");
    // The directory entry comes after a file inside it, so a reader cannot count on folders being
    // listed before their contents.
    out.seed("three-files", zipOf({{"ui/a.txt", "alpha"}, {"ui/", ""}, {"config/b.json", "{\"b\": [1, 2, 3]}"}}));
    out.seed("stored", zipOf({{"one.txt", "one"}, {"two.txt", "two two"}}, true));
    // Two names that point outside the folder, one by going up and one by being absolute, with a
    // plain name last, so that what happens to a good entry after bad ones is covered too.
    out.seed("bad-names", zipOf({{"../up.txt", "x"}, {"/abs.txt", "y"}, {"ok.txt", "z"}}));
    // An entry that declares 256 MB less a byte and holds ten: its sizes patched in both headers.
    Bytes lie = zipOf({{"lie.bin", "0123456789"}}, true);
    const std::uint32_t declared = (256u << 20) - 1;
    // Zip numbers are little-endian: 268435455 is 0x0FFFFFFF and is written as FF FF FF 0F.
    const auto patch = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i)
            lie[at + i] = static_cast<std::uint8_t>(declared >> (8 * i));
    };
    // The first local header starts at byte 0 and has its uncompressed size at offset 22. The
    // compressed size at 18 keeps its true value of 10.
    patch(22);
    // Looks for the central directory header by its signature, "PK" and then 1 and 2, and patches
    // the uncompressed size, which is at offset 24 there. The fixed part of that header is 46
    // bytes, so the loop bound keeps the four patched bytes inside the buffer.
    for (std::size_t i = 0; i + 46 < lie.size(); ++i)
        if (lie[i] == 0x50 && lie[i + 1] == 0x4b && lie[i + 2] == 1 && lie[i + 3] == 2)
            patch(i + 24);
    out.regression("zip_unpack", "declared-size-allocated-up-front", text(lie));
    // Runs of one byte: deflate's best ratio.
    out.regression("zip_unpack", "bomb-8mb-of-zeros", text(zipOf({{"zeros.bin", std::string(8u << 20, '\0')}})));
}

// Frames a client would send to the world: a login, character creation, world entry, a saved configuration.
void worldSessionSeeds(SeedWriter& out)
{
    using namespace kv::net::messages;
    out.target("world_session");
    auto catalogue = std::make_shared<kv::net::CommandSet>();
    registerAllMessages(*catalogue);
    // Codec and catalogue are set up as in catalogueSeeds, but these inputs are bare frames with
    // no leading byte.
    kv::net::DIYCodec codec(catalogue, 1 << 20);
    LoginRequest login;
    login.user = "fuzzer";
    login.password = "5f933566e6a228758725650790720349";
    login.serverId = "1";
    login.clientVersion = "1.1.2";
    // A fixed key, so the login frame is the same on each run.
    login.ssKey = 1234;
    CreateRoleRequest role;
    role.name = "Hero";
    role.serverId = "1";
    EnterWorldRequest enter;
    WorldClientSaveConfigRequest save;
    save.config = R"({"musicVolume":0.5})";
    // Kept because three seeds are cut from it: the login alone, the start of the full session,
    // and the broken-off frame.
    const std::string loginFrame = text(codec.encode(login));
    out.seed("login", loginFrame);
    out.seed("login-role-enter-save",
             loginFrame + text(codec.encode(role)) + text(codec.encode(enter)) + text(codec.encode(save)));
    // A well-formed frame at the wrong time: the world has to deal with an entry request from a
    // session that never logged in.
    out.seed("enter-before-login", text(codec.encode(enter)));
    // The connection's data stops in the middle of the frame, so the reader is left waiting for
    // bytes that do not come.
    out.seed("half-a-frame", loginFrame.substr(0, loginFrame.size() / 2));
}

// News-ticker announcements: font runs, markers, and the markup a walk from every tag would make slow.
void tickerSeeds(SeedWriter& out)
{
    out.target("ticker_markup");
    out.seed("plain", std::string_view("Server maintenance at 12:00; the world opens again at 12:30."));
    // Uses both quote styles and nests one font in another, so the outer colour has to come back
    // once the inner run ends.
    out.seed("fonts", std::string_view("<font color='#ff0000'>Red</font> and <font color=\"#00FF00\">green "
                                       "<font color='#0000ff'>blue</font></font> text"));
    // After three filled markers come one with nothing behind the caret, one with another letter
    // pair, and one that is never closed before the text ends.
    out.seed("markers", std::string_view("Eve found [ia^sword] and [is^w], rank [ir^7]; [ia^] [ib^x] [ia^loop"));
    // A colour that is not hexadecimal, a closing tag too many, a tag begun inside another tag,
    // and an end in the middle of a tag.
    out.seed("broken", std::string_view("<font color='#zzzzzz'>x</font></font><font<font color='#123456'"));
}

// Macro lines, the first byte of each naming the source (the byte modulo 5: server, task, guide, item tips, GM).
void macroSeeds(SeedWriter& out)
{
    // Each pair becomes one line: the source as a raw byte, the macro, then a newline. The pair
    // {1, "CLOSEUI probeUI"} starts with byte 0x01, not the digit "1". A source of 10 would itself
    // be a newline, so numbers below that are used.
    const auto lines = [](std::initializer_list<std::pair<char, std::string_view>> macros) {
        std::string text;
        for (const auto& [source, macro] : macros)
            text += source + std::string(macro) + "\n";
        return text;
    };
    out.target("macros");
    // One line for each of the five sources, 0 to 4, with both USEITEM lines coming from different
    // ones.
    out.seed("commands", lines({{0, "SHOWUI probeUI true true list"},
                                {1, "CLOSEUI probeUI"},
                                {2, "USEITEM potion"},
                                {3, "CALLFUNCTION probeUI echo a b"},
                                {4, "USEITEM gm"}}));
    // The first macro delays a macro that itself delays another. The second uses the largest
    // 32-bit signed number as its delay, so adding anything to it in an int would overflow.
    out.seed("delays",
             lines({{0, "SETTIMEOUT 5 SETTIMEOUT 5 CLOSEUI probeUI"}, {2, "SETTIMEOUT 2147483647 USEITEM later"}}));
    // The same window is closed twice, shown and closed again, which covers closing a window that
    // is already shut.
    out.seed("closes-that-run-lines",
             lines({{2, "CLOSEUI probeUI"}, {2, "CLOSEUI probeUI"}, {2, "SHOWUI probeUI"}, {0, "CLOSEUI probeUI"}}));
}

// Guide tables over the probe window and the town, with the interpreter's commands in their client macros.
void guideSeeds(SeedWriter& out)
{
    out.target("guide_table");
    // Used for both a seed and a regression below, so an edit to this table changes both.
    const std::string_view closeFromTheTown =
        R"([{"guideId":"m","atUI":"mainMap","guideTarget":"F_mainFun_Gem","clientMacro":["CLOSEUI probeUI"]}])";
    out.seed("close-from-the-town", closeFromTheTown);
    // The close event checked the guides again and the guide, not yet shown, ran its macro again.
    out.regression("guide_table", "closeui-recursed-through-the-guide-check", closeFromTheTown);
    // The macro closes and reopens the window its own guide is attached to, then closes it again
    // after a delay. A second guide has the same id and a condition name that is made up.
    out.seed("close-and-show-its-window",
             std::string_view(R"([{"guideId":"w","atUI":"probeUI","guideTarget":"x","guideText":"tap here",
                 "maskRect":[0,0,10,10],"clientMacro":["CLOSEUI probeUI","SHOWUI probeUI","SETTIMEOUT 10 CLOSEUI probeUI"]},
                 {"guideId":"w","atUI":"probeUI","condition":{"nothing":1}}])"));
    // The table is an object with its own town here, not a bare list of guides. It has extreme
    // positions, 1e9 and the lowest 32-bit integer, a negative x, and an effect code with a path
    // step in it.
    out.seed("a-town-of-its-own",
             std::string_view(R"({"town":{"mapName":"town","mapWidth":3000,"mapHeight":768,"bgLayer1":{"scroll":true,
                 "layerWidth":3000,"layerHeight":768,"layerContent":[{"effCode":"F_mainFun_Hero","x":-5,"y":1e9},
                 {"effCode":"F_mainFun_Gem","x":300,"y":500},{"effCode":"../x","x":1,"y":2}]}},
                 "guides":[{"guideId":"t","atUI":"mainMap","guideTarget":"F_mainFun_Hero","mainX":-2147483648,
                 "clientMacro":["CLOSEUI probeUI","SHOWUI probeUI"]}]})"));
    // Mixes kinds for like fields: guideX is a string and guideY a number. textX is 1e300, too
    // large for a float or an integer, and one macro name is in lower case.
    out.seed("pictures-effects-sounds",
             std::string_view(R"([{"guideId":"p","atUI":"probeUI","guideFrameUrd":"map/x00/guideBubble.png",
                 "guideX":"12","guideY":3,"guideEffects":[{"effectCode":"eff1","effectX":3}],
                 "guideSound":"effectSound/ui/a.mp3","textX":1e300,"clientMacro":["USEITEM a","showui bagUI true"]}])"));
}

// Battles of the world's resolver (every step type it writes), as stored JSON (first byte even) and as the
// message body the server sends (first byte odd).
void battleSeeds(SeedWriter& out)
{
    out.target("battle_record");
    kv::world::BattleSetup setup;
    setup.battleID = "w1";
    setup.leftName = "Hero";
    kv::world::BattleFighter hero;
    hero.id = "P1";
    hero.name = "Hero";
    hero.maxHp = 440;
    hero.attack = 50;
    setup.left = {hero};
    kv::world::BattleFighter slime;
    slime.id = "m1";
    slime.roleType = 2;
    slime.roleId = "slime";
    slime.maxHp = 120;
    slime.attack = 14;
    // The wolf starts as a copy of the slime, so it keeps roleType 2 and attack 14. Changing those
    // on the slime above changes both enemies.
    kv::world::BattleFighter wolf = slime;
    wolf.id = "m2";
    wolf.roleId = "wolf";
    wolf.maxHp = 160;
    wolf.seat = 1;
    // Two waves of one enemy each, so the record has to include the change from the first wave to
    // the second.
    setup.waves = {{slime}, {wolf}};
    // A fixed seed, so the resolver plays the same battle on each run and the two seeds stay the
    // same.
    setup.seed = 7;
    setup.maxRounds = 6;
    const auto record = kv::world::resolveBattle(setup);
    // An empty record ends the whole run through main's handler, so no seed is written from a
    // battle that was not made.
    if (!record)
        throw std::runtime_error("the resolver made no battle");
    const rapidjson::Document battle = kv::net::messages::battleConfigOf(*record);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    battle.Accept(writer);
    // The digits double as the selecting byte: "0" is 0x30, which is even, and "1" is 0x31, which
    // is odd. Both seeds hold the same battle.
    out.seed("json-two-waves", "0" + std::string(buffer.GetString(), buffer.GetSize()));
    out.seed("wire-two-waves", "1" + text(record->toBytes()));
}

// Plot tables: dialogue, turns, campaign roles, taps, and point types a table may get wrong.
void plotSeeds(SeedWriter& out)
{
    out.target("plot_script");
    // After two proper points come three with a type that is no usable number: 1e300, which no
    // integer can hold, -1, and the string "3".
    out.seed("dialogue-and-turns",
             std::string_view(R"([{"plotId":"p1","plotPoint":[{"plotType":0,"dialogSide":0,"speaker":"A",
                 "speakContent":"hello"},{"plotType":17,"setRoleDir":{"roleId":"r1","dir":7}},
                 {"plotType":1e300},{"plotType":-1},{"plotType":"3"}]}])"));
    // Points with their detail objects, then one with a type and nothing else. The second plot has
    // a number for its id and an empty list of points.
    out.seed("roles-and-walks",
             std::string_view(R"([{"plotId":"p2","plotPoint":[{"plotType":9,"addRemoveActmapRole":{"roleId":"r3",
                 "isAdd":true,"x":10,"y":20}},{"plotType":10,"actmapRoleMove":{"roleId":"r1","x":300,"y":200}},
                 {"plotType":7,"roleAction":{"roleId":"r2","action":"attack"}},{"plotType":5}]},
                 {"plotId":7,"plotPoint":[]}])"));
}

} // namespace

// The demo content's feature tables, each behind the byte that picks its model (the entry's order), and a few
// written wrongly: the wrong kinds where arrays and numbers belong.
// The shop and arena lists as the world sends them: full and partial stock of the refreshing shops (more goods
// than slots, a type past the shops), battle messages with first-place changes, and a rank notice. The first byte
// picks the arrival size: whole frames, or a byte at a time.
void shopArenaListSeeds(SeedWriter& out)
{
    using namespace kv::net::messages;
    out.target("shop_arena_lists");
    // Only the shop and arena messages are registered, unlike the whole catalogue used for
    // net_codec, so a stream with other messages would not match this command set.
    auto commands = std::make_shared<kv::net::CommandSet>();
    registerShopMessages(*commands);
    registerArenaMessages(*commands);
    kv::net::DIYCodec codec(commands, 1 << 20);
    // Encodes one stock message. Codes repeat after ten goods, so 12 goods contain item0 and item1
    // twice. The stock left runs 0 to 5 and starts again, so it never exceeds the total of 5 and
    // some goods are sold out.
    const auto stock = [&](std::uint32_t type, bool all, int count) {
        ShopItemsCheckNotify notify;
        notify.shopType = type;
        notify.isCheckAll = all;
        notify.nextRefreshTime = "21:00";
        for (int i = 0; i < count; ++i) {
            auto goods = std::make_shared<ShopItemInfo>();
            goods->itemCode = "item" + std::to_string(i % 10);
            goods->totalCount = 5;
            goods->leftCount = static_cast<std::uint32_t>(i % 6);
            goods->buyMode = 2;
            notify.items.push_back(goods);
        }
        return text(codec.encode(notify));
    };
    PlayerArenaMsgNotify messages;
    // Kinds 1 and 5 appear twice, and as the id is built from the kind, those messages share an id
    // as well.
    for (std::uint32_t kind : {1u, 5u, 3u, 5u, 2u, 4u, 1u}) {
        auto message = std::make_shared<WarMsg>();
        message->msgType = kind;
        message->atTime = 1700000000;
        message->warId = "war" + std::to_string(kind);
        message->rankFrom = 9;
        message->rankTo = 3;
        message->attackName = "Hero";
        message->defendName = "Rival";
        messages.arenaMsgs.push_back(message);
    }
    PlayerArenaRankNotify rank;
    rank.arenaRanking = 3;
    rank.arenaAwardRanking = 4;
    rank.nextGettime = 3600;
    // The order matters: the full stock of shop 1 comes first, so the partial one after it has
    // goods to change. The "partial-before-full" seed below does it the other way round.
    const std::string lists = stock(1, true, 12) + stock(1, false, 3) + stock(2, true, 4) + stock(7, true, 2) +
                              text(codec.encode(messages)) + text(codec.encode(rank));
    out.seed("lists-whole-frames", std::string(1, '\x3f') + lists);
    // The count-and-character form is needed for the zero byte: a string made from the literal
    // would be empty and the first frame byte would be read as the arrival size.
    out.seed("lists-byte-by-byte", std::string(1, '\x00') + lists);
    out.seed("partial-before-full", std::string(1, '\x3f') + stock(0, false, 2) + stock(0, true, 1));
}

void featureTableSeeds(SeedWriter& out, const fs::path& corpus)
{
    out.target("feature_tables");
    // The position in this array is the byte that picks the model. It has to match the order in
    // the fuzz entry, so an insertion or a swap in one place needs the same in the other.
    constexpr std::string_view tables[] = {"weaponConfig",  "assembleRule",     "heroChallenge",    "expeditionConfig",
                                           "arenaConfig",   "gemConfig",        "soulTempleConfig", "actMapConfig",
                                           "lotteryConfig", "openServerConfig", "shopConfig",       "soulConfig"};
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        const std::string name(tables[i]);
        // The real table from the demo content, for example byte 0 followed by
        // config/weaponConfig.inf.
        out.seed(name, std::string(1, static_cast<char>(i)) + demoFile(corpus, "config/" + name + ".inf"));
        // The same wrong text goes to each model: a string for a level, an object for a list,
        // rules that are null, a number or a negative index, and levels that are empty.
        out.seed(name + "-wrong-kinds",
                 std::string(1, static_cast<char>(i)) +
                     R"({"openLevel":"x","list":{"a":1},"rules":[null,-1,{"ruleIndex":-5}],"levels":[[],{}]})");
    }
}

int main(int argc, char** argv)
{
    // Exit codes: 2 for a wrong call, 1 when a seed could not be made, 0 when the run finished.
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv_fuzz_seeds CORPUS_DIR\n");
        return 2;
    }
    try {
        // Also used to find the demo content and as the scratch folder for pictures, so it has to
        // be the corpus folder at its usual place in the tree.
        const fs::path root = argv[1];
        // The writers' base run: the fixed session-key source the catalogue's seeds install.
        kv::base::BaseServices run;
        SeedWriter out(root);
        amf3Seeds(out);
        encodedConfigSeeds(out);
        settingsSeeds(out);
        jsonSeeds(out);
        byteArrayAnySeeds(out);
        atlasSeeds(out);
        kv::fuzz::seeds::compressedTextureSeeds(out);
        kv::fuzz::seeds::imageSeeds(out, root);
        kv::fuzz::seeds::largePngSeeds(out);
        // Comes before catalogueSeeds, worldSessionSeeds and shopArenaListSeeds, which encode
        // frames with DIYCodec, so their frames are made under the same digest keys. Keep new
        // frame seeds after this call.
        kv::fuzz::installFuzzDigestKeys();
        catalogueSeeds(out);
        layoutSeeds(out, root);
        bitmapFontSeeds(out);
        emitterSeeds(out);
        textLayoutSeeds(out);
        zipSeeds(out);
        worldSessionSeeds(out);
        tickerSeeds(out);
        macroSeeds(out);
        guideSeeds(out);
        battleSeeds(out);
        plotSeeds(out);
        featureTableSeeds(out, root);
        shopArenaListSeeds(out);
        kv::fuzz::seeds::chatMailSeeds(out);
        kv::fuzz::seeds::launchCampaignSeeds(out);
    } catch (const std::exception& error) {
        // The first failure ends the run: the functions after it are not called, so their targets
        // get no new seeds.
        std::fprintf(stderr, "kv_fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
