/*
 * Converts text between UTF-8 and a named character set. Both directions first ask whether the
 * name means UTF-8, in which case the bytes are copied without being examined. Otherwise they open
 * a converter for that one call, run the whole input through it and throw if it reports failure.
 * Nothing is kept between calls.
 */
#include "net/Charset.h"

#include <cerrno>
#include <iconv.h>

#include "base/Errors.h"

namespace kv::net {
namespace {

class Converter {
public:
    Converter(const std::string& to, const std::string& from, std::string_view charset)
        : m_cd(iconv_open(to.c_str(), from.c_str()))
    {
        // iconv_open signals failure with -1, not null. Throwing here means the destructor never
        // runs, so iconv_close is not given the bad handle.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw base::Error("unknown character set: " + std::string(charset));
    }
    ~Converter() { iconv_close(m_cd); }
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // False when the input holds a character the target cannot take, or bytes invalid in the source.
    bool run(std::string_view input, std::string& out)
    {
        // A first guess: 10 input bytes get 36. The 16 keeps the size above zero for empty input,
        // since doubling zero would never grow it.
        out.assign(input.size() * 2 + 16, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* dst = out.data();
        std::size_t outLeft = out.size();
        // The last round (null input) flushes a stateful encoding's closing shift sequence.
        for (bool flushing = false;;) {
            const std::size_t rc =
                flushing ? iconv(m_cd, nullptr, nullptr, &dst, &outLeft) : iconv(m_cd, &in, &inLeft, &dst, &outLeft);
            if (rc != static_cast<std::size_t>(-1)) {
                if (flushing)
                    break;
                flushing = true;
                continue;
            }
            // E2BIG only means the output is full: iconv has already moved `in` and `inLeft` past
            // what it converted, so the next round resumes there.
            if (errno != E2BIG)
                return false;
            // Taken as an offset before the resize, which may move the buffer and leave `dst`
            // dangling.
            const std::size_t used = static_cast<std::size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            outLeft = out.size() - used;
        }
        out.resize(static_cast<std::size_t>(dst - out.data()));
        return true;
    }

private:
    iconv_t m_cd;
};

} // namespace

bool Charset::isUtf8(std::string_view charset)
{
    // Every caller in the protocol passes "utf-8": answered without folding.
    if (charset.empty() || charset == "utf-8")
        return true;
    std::size_t matched = 0;
    constexpr std::string_view kFolded = "utf8";
    for (char c : charset) {
        if (c == '-' || c == '_')
            continue;
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        // The size test comes first so that a fifth character, as in "utf88", is refused before
        // kFolded is indexed past its end.
        if (matched == kFolded.size() || lower != kFolded[matched])
            return false;
        ++matched;
    }
    // A mere prefix such as "utf" gets here with 3 matches and is refused.
    return matched == kFolded.size();
}

std::string Charset::encode(std::string_view text, std::string_view charset)
{
    if (isUtf8(charset))
        return std::string(text);
    Converter converter(std::string(charset), "UTF-8", charset);
    std::string out;
    if (!converter.run(text, out))
        throw base::Error("text cannot be written in " + std::string(charset));
    return out;
}

std::string Charset::decode(std::string_view bytes, std::string_view charset)
{
    if (isUtf8(charset))
        return std::string(bytes);
    Converter converter("UTF-8", std::string(charset), charset);
    std::string out;
    if (!converter.run(bytes, out))
        throw base::Error("bytes are not valid " + std::string(charset) + " text");
    return out;
}

} // namespace kv::net
