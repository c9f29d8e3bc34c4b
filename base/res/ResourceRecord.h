#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "base/Value.h"
#include "base/res/ResourceType.h"
#include "platform/image/Image.h"

namespace kv::base {

// What a loaded resource holds: text, raw bytes (binary files and "fast JSON" text) or a decoded picture
// (the bitmap data of an image resource).
using ResourceContent =
    std::variant<std::monostate, std::string, std::shared_ptr<Bytes>, std::shared_ptr<platform::Image>>;

// One resource: its description from the resource configuration (or made at run time) and, once loaded, its
// content. Optional flags keep "absent" apart from false, since an absent isEncoded means "as the release
// setting says" and a directory entry passes on only the keys it has.
struct ResourceRecord {
    std::string id;
    std::string url;
    std::string type;
    std::string remark;
    std::optional<std::string> charset; // empty or absent: "utf-8"
    std::optional<bool> isEncoded;
    std::optional<bool> noNeedEncode;
    std::optional<bool> isFastJson;
    std::optional<bool> isAutoAtf;
    std::optional<std::string> fileType; // directory entries: the type of their files
    bool isDynamic = false;

    // How many bags hold the record; absent until it is first imported into a bag.
    std::optional<std::int32_t> referCount;
    ResourceContent content;
    // The content was built into what uses it and dropped; the local copy gives it again
    // (ResourceManager::contentOf). Counts as loaded.
    bool contentDropped = false;
    std::optional<std::uint32_t> bytesLength;
    // The decoder that produced an image's content; released on disposal.
    std::shared_ptr<platform::ImageDecoder> loader;

    // The type as given, or inferred from the address when absent: the one rule the loader and getters share.
    std::string_view kind() const { return type.empty() ? ResourceType::getTypeAuto(url) : std::string_view(type); }
    bool hasContent() const { return !std::holds_alternative<std::monostate>(content); }
    bool fastJson() const { return isFastJson.value_or(false); }
    std::string charsetOrDefault() const { return charset && !charset->empty() ? *charset : "utf-8"; }
    const std::string* text() const { return std::get_if<std::string>(&content); }
    std::shared_ptr<Bytes> bytes() const
    {
        auto p = std::get_if<std::shared_ptr<Bytes>>(&content);
        return p ? *p : nullptr;
    }
    std::shared_ptr<platform::Image> image() const
    {
        auto p = std::get_if<std::shared_ptr<platform::Image>>(&content);
        return p ? *p : nullptr;
    }
};

using ResourceRecordPtr = std::shared_ptr<ResourceRecord>;

// A map keyed by text that is searched with a string_view, without making a string per lookup.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

} // namespace kv::base
