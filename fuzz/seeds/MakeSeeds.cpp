// Writes the seed corpora of the fuzz targets with the client's own writers (AMF 3, encoded configuration,
// writeAny, compressed textures, PNG), so every seed is a well-formed input the target's reader must accept.
// Deterministic: the same build writes the same bytes. Run through fuzz/make-seeds.
//   kv_fuzz_seeds CORPUS_DIR       (writes CORPUS_DIR/<target>/<seed>; other targets' folders are left alone)
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <jpeglib.h>
#include <pugixml.hpp>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/EncodedConfig.h"
#include "base/amf3/AMF3Writer.h"
#include "fuzz/entries/AnyRecords.h"
#include "fuzz/entries/FuzzKeys.h"
#include "fuzz/entries/ReadAnyTypes.h"
#include "net/ByteArrayEx.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/gpu/PngWriter.h"

using kv::base::Value;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

namespace {

class SeedWriter {
public:
    explicit SeedWriter(fs::path root)
        : m_root(std::move(root))
    {
    }

    // Empties the target's folder first, so a seed dropped from this program leaves the corpus too.
    void target(std::string_view name)
    {
        m_dir = m_root / name;
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }

    void seed(std::string_view name, std::span<const std::uint8_t> bytes) const
    {
        std::ofstream out(m_dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + (m_dir / name).string());
    }
    void seed(std::string_view name, std::string_view text) const
    {
        seed(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

private:
    fs::path m_root;
    fs::path m_dir;
};

Value object(std::string className, std::vector<std::pair<std::string, Value>> entries)
{
    Value value = Value::object();
    value.objectEntries()->className = std::move(className);
    for (auto& [key, item] : entries)
        value.objectEntries()->set(key, std::move(item));
    return value;
}

void amf3Seeds(SeedWriter& out)
{
    out.target("amf3_reader");
    const Value shared = Value::array({Value(1), Value("shared")});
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

std::string json(const std::function<void(rapidjson::Writer<rapidjson::StringBuffer>&)>& write)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    write(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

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
            w.Int(1024 * (i + 1));
            w.Key("pos");
            w.StartArray();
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

void encodedConfigSeeds(SeedWriter& out)
{
    out.target("encoded_config");
    const std::string config = resourceConfigJson();
    out.seed("encoded-object", kv::base::EncodedConfig::pack(config, kv::fuzz::kTestConfigKey));
    out.seed("encoded-array", kv::base::EncodedConfig::pack(std::string_view("[1,2,3]"), kv::fuzz::kTestConfigKey));
    out.seed("encoded-bom", kv::base::EncodedConfig::pack("\xEF\xBB\xBF" + config, kv::fuzz::kTestConfigKey));
    out.seed("encoded-empty", kv::base::EncodedConfig::pack(std::string_view(), kv::fuzz::kTestConfigKey));
    out.seed("plain-object", config + "\n");
    out.seed("plain-bom", "\xEF\xBB\xBF" + config);
}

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
    w.Int(4660);
    w.Key("Chat");
    w.Double(0.5);
    w.EndObject();
    w.Key("debug");
    w.Bool(true);
    w.Key("unused");
    w.Null();
    w.EndObject();
    const std::string text(buffer.GetString(), buffer.GetSize());
    out.seed("nested", text);
    // The parser's extensions: comments and a trailing comma.
    out.seed("comments", "// development settings\n{\n  /* the DES key */ \"configKey\": \"13579BDF02468ACE\",\n"
                         "  \"digestKeys\": {\"Ping\": 1,},\n}\n");
    out.seed("empty-object", std::string_view("{}"));
}

void jsonSeeds(SeedWriter& out)
{
    out.target("json");
    out.seed("resource-config", resourceConfigJson());
    out.seed("scalars", json([](auto& w) {
                 w.StartArray();
                 w.Int(-1);
                 w.Uint(4294967295u);
                 w.Int64(-9007199254740993LL);
                 w.Double(1e-300);
                 w.String("0x1F");
                 w.String(" 12.5e3 ");
                 w.String("\xE4\xB8\xAD\\\"");
                 w.Bool(true);
                 w.Null();
                 w.EndArray();
             }));
    out.seed("nested", json([](auto& w) {
                 for (int i = 0; i < 16; ++i) {
                     w.StartObject();
                     w.Key(i % 2 ? "1" : "a");
                 }
                 w.StartArray();
                 w.EndArray();
                 for (int i = 0; i < 16; ++i)
                     w.EndObject();
             }));
    out.seed("comments", std::string_view("{\"a\": 1 // one\n, \"b\": /* two */ [2]}"));
}

Value sample(const kv::fuzz::ReadAnyType& type, int variant);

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
    if (type == "short")
        return Value(-32768);
    if (type == "ushort")
        return Value(65535);
    if (type == "uint")
        return Value(std::uint32_t{4294967295u});
    return Value(-2147483647 - 1);
}

Value sample(const kv::fuzz::ReadAnyType& type, int variant)
{
    if (type.data == "array") {
        kv::base::ValueArray items;
        for (int i = 0; i < variant * 2 + 1; ++i)
            items.push_back(scalar(type.array, i % 2));
        return Value::array(std::move(items));
    }
    if (type.data == "map") {
        Value map = Value::object();
        for (int i = 0; i < variant * 2 + 1; ++i)
            map.objectEntries()->set(type.key == "string" ? "key" + std::to_string(i) : std::to_string(i * 3),
                                     scalar(type.value, i % 2));
        return map;
    }
    return scalar(type.data, variant);
}

void byteArrayAnySeeds(SeedWriter& out)
{
    out.target("byte_array_any");
    kv::fuzz::registerAnyRecords();
    const auto types = kv::fuzz::readAnyTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto& type = types[i];
        kv::net::ByteArrayEx bytes;
        bytes.writeByte(static_cast<std::int32_t>(i));
        for (int variant = 0; variant < 2; ++variant)
            bytes.writeAny(sample(type, variant), type.data, type.array, type.key, type.value);
        std::string name(type.data);
        for (std::string_view part : {type.array, type.key, type.value})
            if (!part.empty())
                name += "-" + std::string(part);
        out.seed(name, bytes.bytes());
    }
}

void atlasSeeds(SeedWriter& out)
{
    out.target("atlas_xml");
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("TextureAtlas");
    root.append_attribute("imagePath") = "atlas.png";
    struct Region {
        const char* name;
        int x, y, width, height;
        int frameX, frameY, frameWidth, frameHeight;
        bool rotated;
    };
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
        if (r.frameWidth > 0) {
            node.append_attribute("frameX") = r.frameX;
            node.append_attribute("frameY") = r.frameY;
            node.append_attribute("frameWidth") = r.frameWidth;
            node.append_attribute("frameHeight") = r.frameHeight;
        }
        if (r.rotated)
            node.append_attribute("rotated") = "true";
    }
    std::ostringstream text;
    document.save(text, "  ");
    out.seed("regions", text.str());
    std::ostringstream raw;
    document.save(raw, "", pugi::format_raw | pugi::format_no_declaration);
    out.seed("regions-raw", raw.str());
}

// A small picture with colour, alpha and a gradient, so every codec has something to encode.
Bytes picture(int width, int height)
{
    Bytes rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1));
            p[2] = static_cast<std::uint8_t>((x + y) % 2 ? 200 : 40);
            p[3] = static_cast<std::uint8_t>(x < width / 2 ? 255 : 128);
        }
    }
    return rgba;
}

void compressedTextureSeeds(SeedWriter& out)
{
    using kv::platform::PayloadCodec;
    using kv::platform::TextureFormat;
    out.target("compressed_texture");
    const Bytes small = picture(4, 4);
    const Bytes wide = picture(8, 4);
    out.seed("bgra-4x4",
             kv::platform::writeCompressedTexture(small, 4, 4, TextureFormat::BGRA, PayloadCodec::Raw, false));
    out.seed("bgra-8x4-mips",
             kv::platform::writeCompressedTexture(wide, 8, 4, TextureFormat::BGRA, PayloadCodec::Raw, true));
    out.seed("dxt1-8x4-mips",
             kv::platform::writeCompressedTexture(wide, 8, 4, TextureFormat::Compressed, PayloadCodec::Dxt, true));
    out.seed("dxt5-4x4", kv::platform::writeCompressedTexture(small, 4, 4, TextureFormat::CompressedAlpha,
                                                              PayloadCodec::Dxt, false));
    out.seed("etc2-8x4-mips",
             kv::platform::writeCompressedTexture(wide, 8, 4, TextureFormat::Compressed, PayloadCodec::Etc2, true));
    out.seed("etc2-alpha-4x4", kv::platform::writeCompressedTexture(small, 4, 4, TextureFormat::CompressedAlpha,
                                                                    PayloadCodec::Etc2, false));
}

Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The client writes no JPEG; the seeds come from the same library that decodes them.
Bytes jpeg(int width, int height, bool grey, bool progressive)
{
    const Bytes rgba = picture(width, height);
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* source = &rgba[static_cast<std::size_t>(info.next_scanline) * width * 4];
        for (int x = 0; x < width; ++x) {
            if (grey)
                row[x] = source[x * 4 + 1];
            else
                std::copy(source + x * 4, source + x * 4 + 3, &row[x * 3]);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

void imageSeeds(SeedWriter& out, const fs::path& scratch)
{
    out.target("image");
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 5}}) {
        kv::platform::PixelBuffer pixels{width, height, picture(width, height)};
        const fs::path file = scratch / "seed.png";
        std::string error;
        if (!kv::platform::writePng(file, pixels, &error))
            throw std::runtime_error(error);
        out.seed("png-" + std::to_string(width) + "x" + std::to_string(height), readFile(file));
        fs::remove(file);
    }
    out.seed("jpeg-rgb-8x8", jpeg(8, 8, false, false));
    out.seed("jpeg-grey-9x3", jpeg(9, 3, true, false));
    out.seed("jpeg-progressive-16x16", jpeg(16, 16, false, true));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv_fuzz_seeds CORPUS_DIR\n");
        return 2;
    }
    try {
        const fs::path root = argv[1];
        SeedWriter out(root);
        amf3Seeds(out);
        encodedConfigSeeds(out);
        settingsSeeds(out);
        jsonSeeds(out);
        byteArrayAnySeeds(out);
        atlasSeeds(out);
        compressedTextureSeeds(out);
        imageSeeds(out, root);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kv_fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
