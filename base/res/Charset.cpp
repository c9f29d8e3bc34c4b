/*
 * Converts between UTF-8 and a named character set. encode() and decode() handle the UTF-8 names
 * themselves and send the rest to convert(), which opens an iconv descriptor for the one call and
 * gives nothing if any part fails.
 */
#include "base/res/Charset.h"

#include <cctype>
#include <cerrno>

#include <iconv.h>

#include "platform/Utf8.h"

namespace kv::base {
namespace {

std::optional<std::string> convert(const char* from, std::string_view to, const char* input, std::size_t size)
{
    iconv_t cd = iconv_open(std::string(to).c_str(), from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Only a first guess at the size; the loop doubles it when it proves too small.
    std::string out(size * 4 + 16, '\0');
    char* in = const_cast<char*>(input);
    std::size_t inLeft = size;
    char* dst = out.data();
    std::size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                // iconv has already moved its pointers past what it converted, so the loop goes on
                // from there. The offset is saved because resizing may move the buffer.
                const std::size_t used = static_cast<std::size_t>(dst - out.data());
                out.resize(out.size() * 2);
                dst = out.data() + used;
                outLeft = out.size() - used;
                continue;
            }
            ok = false;
            break;
        }
    }
    // A call without input writes the closing shift sequence that stateful sets such as
    // ISO-2022-JP need.
    if (ok && iconv(cd, nullptr, nullptr, &dst, &outLeft) == static_cast<std::size_t>(-1))
        ok = false;
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
}

} // namespace

bool Charset::isUtf8Name(std::string_view charset)
{
    std::string lower;
    // tolower is undefined for negative values, hence the unsigned cast.
    for (char c : charset)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.empty() || lower == "utf-8" || lower == "utf8";
}

std::shared_ptr<Bytes> Charset::encode(std::optional<std::string_view> str, std::string_view charsetName)
{
    if (!str)
        return nullptr;
    if (isUtf8Name(charsetName))
        return std::make_shared<Bytes>(str->begin(), str->end());
    auto converted = convert("UTF-8", charsetName, str->data(), str->size());
    if (!converted)
        return nullptr;
    return std::make_shared<Bytes>(converted->begin(), converted->end());
}

std::optional<std::string> Charset::decode(const Bytes* bytes, std::string_view charsetName, std::size_t* replaced)
{
    // Zeroed first, so the count is also 0 for null bytes and for sets that go through iconv.
    if (replaced)
        *replaced = 0;
    if (!bytes)
        return std::nullopt;
    if (isUtf8Name(charsetName))
        return platform::Utf8::sanitize({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, replaced);
    return convert(std::string(charsetName).c_str(), "UTF-8", reinterpret_cast<const char*>(bytes->data()),
                   bytes->size());
}

} // namespace kv::base
