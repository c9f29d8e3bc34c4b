#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The bodies of the libFuzzer programs, one function per target. FuzzMain.cpp wraps one of them for libFuzzer
// (built with clang by scripts/run-fuzz); tests/fuzz/ replays every seed and every kept crash input through the
// same function in the normal sanitizer build. A function returns normally for any input it handles as
// designed (bad input gives an error, never a crash) and aborts when an invariant the target checks is broken.
namespace kv::fuzz {

using FuzzEntry = void (*)(std::span<const std::uint8_t> data);

struct FuzzTarget {
    // Also the folder name under fuzz/corpus/ and fuzz/regressions/, and the program name without "_fuzz".
    std::string_view name;
    FuzzEntry entry;
};

void fuzzNetCodec(std::span<const std::uint8_t> data);
void fuzzAmf3Reader(std::span<const std::uint8_t> data);
void fuzzEncodedConfig(std::span<const std::uint8_t> data);
void fuzzSettings(std::span<const std::uint8_t> data);
void fuzzJson(std::span<const std::uint8_t> data);
void fuzzByteArrayAny(std::span<const std::uint8_t> data);
void fuzzAtlasXml(std::span<const std::uint8_t> data);
void fuzzCompressedTexture(std::span<const std::uint8_t> data);
void fuzzImage(std::span<const std::uint8_t> data);
void fuzzLayoutReader(std::span<const std::uint8_t> data);
void fuzzBitmapFont(std::span<const std::uint8_t> data);
void fuzzEmitterXml(std::span<const std::uint8_t> data);
void fuzzTextLayout(std::span<const std::uint8_t> data);
void fuzzZipUnpack(std::span<const std::uint8_t> data);
void fuzzWorldSession(std::span<const std::uint8_t> data);
void fuzzTickerMarkup(std::span<const std::uint8_t> data);
void fuzzMacros(std::span<const std::uint8_t> data);
void fuzzGuideTable(std::span<const std::uint8_t> data);
void fuzzBattleRecord(std::span<const std::uint8_t> data);
void fuzzPlotScript(std::span<const std::uint8_t> data);
void fuzzFeatureTables(std::span<const std::uint8_t> data);
void fuzzChatMailContent(std::span<const std::uint8_t> data);
void fuzzLaunchCampaignContent(std::span<const std::uint8_t> data);
void fuzzShopArenaLists(std::span<const std::uint8_t> data);

// Every target, in the order scripts/run-fuzz runs them.
std::span<const FuzzTarget> fuzzTargets();

} // namespace kv::fuzz
