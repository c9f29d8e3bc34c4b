/*
 * Splits descriptor text into its fields, joins them back into text, and keeps one parsed object
 * per distinct text. The constructor tries the forms in a fixed order and the first match decides,
 * so a later test can rely on the earlier ones having failed. Each form also sets the id to
 * import, which is the whole remaining text except for a library asset, where it is the library.
 */
#include "base/res/Urd.h"

#include <memory>
#include <unordered_map>

namespace kv::base {

namespace {

// The lookup by string_view needs both is_transparent here and std::equal_to<> in the map; with
// either missing, find would ask for a std::string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Never cleared: descriptors come from configuration and code, so the set is bounded by the game's content.
// Nodes never move, so references handed out stay valid.
std::unordered_map<std::string, Urd, KeyHash, std::equal_to<>>& urdCache()
{
    static std::unordered_map<std::string, Urd, KeyHash, std::equal_to<>> cache;
    return cache;
}

bool nonEmpty(const std::optional<std::string>& s) { return s && !s->empty(); }

} // namespace

Urd::Urd(std::optional<std::string_view> s)
{
    if (!s)
        return;
    std::string_view text = *s;
    if (text.starts_with('@'))
        text.remove_prefix(1);
    if (text.empty())
        return;
    // Tested before "@" and "/", since an address may contain both.
    if (text.starts_with(URL_TYPE_PREFIX)) {
        type = UrdType::URL;
        url = std::string(text.substr(URL_TYPE_PREFIX.size()));
        const auto slash = url->rfind('/');
        // "url:res/a.png" gets the name "a.png"; without a slash, as in "url:a.png", the name is
        // the whole text with its prefix.
        name = slash == std::string::npos ? std::string(text) : url->substr(slash + 1);
        m_resId = std::string(text);
        return;
    }
    if (const auto at = text.find('@'); at != std::string_view::npos) {
        type = UrdType::RES_IN_LIB;
        name = std::string(text.substr(0, at));
        lib = std::string(text.substr(at + 1));
        m_resId = lib; // importing an asset of a library means loading the library
        return;
    }
    // Splits at the last slash: "ui/Common/common.atf" gives dir "ui/Common" and name
    // "common.atf".
    if (const auto slash = text.rfind('/'); slash != std::string_view::npos) {
        type = UrdType::RES_IN_DIR;
        dir = std::string(text.substr(0, slash));
        name = std::string(text.substr(slash + 1));
        m_resId = std::string(text);
        return;
    }
    type = UrdType::RES_ALONE;
    name = std::string(text);
    m_resId = std::string(text);
}

std::optional<std::string> Urd::toString() const
{
    if (nonEmpty(url))
        return std::string(URL_TYPE_PREFIX) + *url;
    if (!nonEmpty(lib)) {
        if (!nonEmpty(dir))
            return name;
        return *dir + "/" + name.value_or("");
    }
    return name.value_or("") + "@" + *lib;
}

const Urd& Urd::getUrdReadonly(std::optional<std::string_view> res)
{
    static const Urd nullUrd;
    if (!res)
        return nullUrd;
    // The key is the text as passed in, so "@common" and "common" are two entries with equal
    // fields. Null never reaches the map.
    auto& cache = urdCache();
    if (auto it = cache.find(*res); it != cache.end())
        return it->second;
    return cache.emplace(std::string(*res), Urd(res)).first->second;
}

} // namespace kv::base
