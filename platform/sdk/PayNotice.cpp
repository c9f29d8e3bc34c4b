/*
 * Converts a payment notice to and from a form-encoded body and authenticates it with an
 * HMAC-SHA256 over its five data fields. signatureOf() computes the value that belongs in sign,
 * toBody() writes all six fields, parse() reads them back and verify() recomputes the signature
 * with the same key. parse() checks only the form, so a parsed notice says nothing about its
 * origin until verify() returns true.
 */
#include "platform/sdk/PayNotice.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <map>

namespace kv::platform {

namespace {

// The order is that of the body and must match the pointer array in field(), which is read by the
// same index.
constexpr std::array<std::string_view, 6> kFields = {"tradeId", "gameServer", "roleId", "price", "billTitle", "sign"};

std::string* field(PayNotice& notice, std::string_view name)
{
    std::string* const fields[] = {&notice.tradeId, &notice.gameServer, &notice.roleId,
                                   &notice.price,   &notice.billTitle,  &notice.sign};
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (kFields[i] == name)
            return fields[i];
    return nullptr;
}

// Works on bytes, so a UTF-8 é (C3 A9) becomes %C3%A9, and a space becomes %20. The unsigned cast
// keeps bytes above 127 from giving a negative index into kHex.
void encode(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
            u == '.' || u == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Two digits must follow. In "a%4" i is 1 and i + 2 equals the size 3, so it is
            // refused; "%41" passes and gives 4 * 16 + 1 = 65, an 'A'.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int hi = hexDigit(text[i + 1]);
            const int lo = hexDigit(text[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::string PayNotice::signatureOf(std::string_view key, const PayNotice& notice)
{
    // An empty result means no signature, and verify() rejects it, so an empty key never verifies
    // a notice.
    if (key.empty())
        return {};
    // Each field with its length first, so no two orders sign the same text.
    std::string text;
    // Trade id "12" with server "3" gives "2:121:3", but "1" with "23" gives "1:12:23"; joined
    // plainly, both would be "123". The sign field is left out, being the result.
    for (const std::string* value :
         {&notice.tradeId, &notice.gameServer, &notice.roleId, &notice.price, &notice.billTitle}) {
        text += std::to_string(value->size());
        text += ':';
        text += *value;
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &length))
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // SHA-256 yields 32 bytes, so the signature is 64 lower-case hex digits.
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string PayNotice::toBody() const
{
    std::string out;
    // field() needs a notice it may modify, so this const method hands it a copy.
    PayNotice copy = *this;
    for (const std::string_view name : kFields) {
        if (!out.empty())
            out += '&';
        out += name;
        out += '=';
        encode(out, *field(copy, name));
    }
    return out;
}

std::optional<PayNotice> PayNotice::parse(std::string_view body)
{
    PayNotice notice;
    std::map<std::string_view, bool> seen;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        // One '&' at the end is accepted, as the loop then stops; an empty pair elsewhere has no
        // '=' and is refused.
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = pair.substr(0, eq);
        std::string* target = field(notice, name);
        // An unknown name stops before seen[name] would insert it, so the map holds only known
        // names and its final size shows whether any field is absent.
        if (!target || seen[name])
            return std::nullopt;
        seen[name] = true;
        std::optional<std::string> value = decode(pair.substr(eq + 1));
        if (!value)
            return std::nullopt;
        *target = std::move(*value);
    }
    if (seen.size() != kFields.size())
        return std::nullopt;
    return notice;
}

bool PayNotice::verify(std::string_view key) const
{
    const std::string expected = signatureOf(key, *this);
    // The sizes must match first, since the comparison reads that many bytes from both.
    // CRYPTO_memcmp takes the same time wherever the texts differ. Upper-case hex in sign does not
    // match.
    if (expected.empty() || expected.size() != sign.size())
        return false;
    return CRYPTO_memcmp(expected.data(), sign.data(), expected.size()) == 0;
}

} // namespace kv::platform
