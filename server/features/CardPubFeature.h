#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// Hero cards resolved into beer, from the number settings' merAnalyzeOpenLevel: the request names bag cells, each of
// which must hold a hero card (a row of the content's hero card table); otherwise nothing changes. The cards leave the
// bag (769) and the beer of each card's "resolveBeerNum" times its count is added to the record and announced (273,
// attribute 51).
class CardPubFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "cardPub";
    static constexpr std::int32_t BEER_ATTRIBUTE = 51;
    static constexpr std::int32_t MERCENARY_TYPE = 32;

    // The beer one card of each hero card code is worth (0 when its row gives none).
    static std::map<std::string, double> loadCards(const ContentFolder& content);

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;

private:
    const std::map<std::string, double>& cards(const ContentFolder& content);

    std::filesystem::path m_loadedFrom;
    bool m_loaded = false;
    std::map<std::string, double> m_cards;
};

} // namespace kv::world
