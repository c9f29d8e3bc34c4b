/*
 * Fills a settings object with the two test keys by name, then installs it.
 */
#include "fuzz/entries/FuzzDigest.h"

#include "net/DigestSettings.h"

void kv::fuzz::installFuzzDigestKeys()
{
    net::DigestSettings settings;
    settings.keys["Keyed"] = kFuzzKeyedDigestKey;
    settings.keys["LoginRequest"] = kFuzzLoginDigestKey;
    net::DigestSettings::install(std::move(settings));
}
