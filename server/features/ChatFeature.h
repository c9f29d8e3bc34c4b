#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "server/WorldFeature.h"

namespace kv::world {

// Chat between the players in the world: a line sent on the world channel goes to every player in the world,
// the sender included, with the sender's name and VIP level from the world's record and the world's time. The
// line's text is cut to the client's input limit and its forbidden words starred; its smiley entries are read
// strictly (a known smiley, a position inside the text) and a bad one is dropped. A player says at most
// LINES_PER_WINDOW lines in WINDOW_S seconds; other channels are answered with a prompt.
class ChatFeature : public WorldFeature {
public:
    static constexpr std::int32_t CHANNEL_WORLD = 5;
    static constexpr std::int32_t LINES_PER_WINDOW = 3;
    static constexpr std::int64_t WINDOW_S = 20;
    // The client's input limit, in UTF-8 bytes of the text.
    static constexpr std::size_t MAX_TEXT_BYTES = 60;
    static constexpr std::int32_t SMILEYS = 15;
    static constexpr std::size_t MAX_ENTRIES = 20;
    // The prompts of the language pack's section "sysPrompt".
    static constexpr std::int32_t PROMPT_WORLD_ONLY = 4;
    static constexpr std::int32_t PROMPT_TOO_FAST = 5;

    std::string_view name() const override { return "chat"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override { m_inWorld.insert(player.playerId()); }
    void rejoined(WorldPlayer& player) override { m_inWorld.insert(player.playerId()); }
    void left(std::string_view playerId) override;

    // The content as the world passes it on: text cut and starred, entries read strictly and written again.
    static std::string cleanContent(std::string_view content);

private:
    void loadWords(const WorldPlayer& player);

    std::set<std::string, std::less<>> m_inWorld;
    // The times of each player's recent lines, oldest first.
    std::map<std::string, std::deque<std::int64_t>, std::less<>> m_sent;
    bool m_wordsLoaded = false;
};

} // namespace kv::world
