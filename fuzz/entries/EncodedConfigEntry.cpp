// Arbitrary bytes as a configuration file: unpacked under a test key, and read as a resource text with that
// key installed as the "configKey" setting. Whatever unpacks packs again and unpacks to the same bytes; a
// resource text reads the same the second time when the bytes it left look plain (a JSON document's do; an
// unpacked buffer of anything else may look encoded again and is read as such).
#include <string>

#include "base/EncodedConfig.h"
#include "base/Settings.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "fuzz/entries/FuzzKeys.h"
#include "platform/Log.h"

using kv::base::EncodedConfig;

void kv::fuzz::fuzzEncodedConfig(std::span<const std::uint8_t> data)
{
    static const bool ready = [] {
        platform::setLogLevel(platform::LogLevel::Off);
        base::Settings settings;
        settings.set("configKey", std::string(kTestConfigKeyHex));
        base::Settings::setCurrent(std::move(settings));
        return true;
    }();
    (void)ready;

    std::string error;
    if (const auto plain = EncodedConfig::unpack(data, kTestConfigKey, &error)) {
        fuzzCheck(plain->size() <= EncodedConfig::maxUnpackedBytes(), "unpacking stays within its limit");
        const auto again = EncodedConfig::unpack(EncodedConfig::pack(*plain, kTestConfigKey), kTestConfigKey);
        fuzzCheck(again && *again == *plain, "what unpacks packs and unpacks to the same bytes");
    } else {
        fuzzCheck(!error.empty(), "a failed unpack says why");
    }

    EncodedConfig::Bytes bytes(data.begin(), data.end());
    std::string why;
    const auto text = EncodedConfig::parseResourceText(bytes, &why);
    if (!text) {
        fuzzCheck(bytes == EncodedConfig::Bytes(data.begin(), data.end()), "a failed read leaves the bytes alone");
        return;
    }
    if (bytes.empty())
        return; // an encoded empty text: an empty buffer has no text, by design
    if (EncodedConfig::isEncodedConfigData(bytes))
        return;
    const auto second = EncodedConfig::parseResourceText(bytes);
    fuzzCheck(second && *second == *text, "a resource text reads the same from the bytes it left");
}
