#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// Gift codes of the local world. The codes live in the world's own file giftCodes.json beside the served
// content (never served to clients): {"codes": [{"code", "campaign", "gold", "from", "until"}]}, the times
// in seconds and optional. Each account redeems a code once and one code per campaign; a redemption adds the
// code's gold, pushes the new gold and a system prompt. State: {"used": [code...], "campaigns": [name...]}.
class GiftCodeFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "giftCode";
    // The language pack's "sysPrompt" entry the player sees for a redeemed code.
    static constexpr std::int32_t REDEEMED_PROMPT = 3;

    enum Result : std::int32_t { Redeemed = 1, Used = 0, Participated = -1, BadKey = -2, Unavailable = -3 };

    struct Code {
        std::string code;
        std::string campaign;
        std::int32_t gold = 0;
        std::int64_t from = 0;
        std::int64_t until = 0; // 0: no end
    };

    // The table of that content folder's world, or the built-in demo table when it has none that reads.
    static std::vector<Code> loadCodes(const ContentFolder& content);

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
};

} // namespace kv::world
