#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::platform {

// A payment the store reports to the game's payment address: the order as the game started it and a signature
// over it with the key the store and the game server share (a secret of the settings file, never logged).
// Travels as a form body; the receiver trusts it only after verify().
struct PayNotice {
    std::string tradeId;
    std::string gameServer;
    std::string roleId;
    // The price as the game passed it, in its shortest decimal text ("6", "0.5").
    std::string price;
    std::string billTitle;
    std::string sign;

    // Hexadecimal HMAC-SHA256 of the order's fields under the key; empty for an empty key.
    static std::string signatureOf(std::string_view key, const PayNotice& notice);
    // The form body (every field percent-encoded).
    std::string toBody() const;
    // The notice of a form body, or nothing when a field is missing, repeated or badly encoded.
    static std::optional<PayNotice> parse(std::string_view body);
    // The signature is the key's (compared in constant time); false for an empty key.
    bool verify(std::string_view key) const;
};

} // namespace kv::platform
