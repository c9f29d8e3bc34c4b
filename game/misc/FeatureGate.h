#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kv::net::messages {
class LocalPlayerInfo;
}

namespace kv::game {

// Whether a feature opens for the local player: the level that opens it, its switch in the global settings
// ("functionSwitch", none when empty) and the text that refuses a player below the level (section
// `textGroup`, key "playerLevelGE", the open level as its argument). Every button and building that opens
// the feature asks the same gate, so they answer alike. Without a local player record nothing opens and
// nothing is shown.
class FeatureGate {
public:
    enum class Answer { Open, NoPlayer, SwitchedOff, BelowLevel };

    static constexpr std::string_view CONDITION_TEXT = "Condition";
    static constexpr std::string_view TASK_TEXT = "task";

    using LevelReader = std::function<std::int64_t()>;

    explicit FeatureGate(LevelReader openLevel, std::string_view switchKey = {},
                         std::string_view textGroup = CONDITION_TEXT);
    // A feature of `OpenLevelEem`: its level as `CheckLevelManager::openLevel` reads it at each ask.
    static FeatureGate of(std::int32_t openLevelEem, std::string_view switchKey = {},
                          std::string_view textGroup = CONDITION_TEXT);
    // Open from the first level, for a player in the world.
    static FeatureGate always();

    std::int64_t openLevel() const { return m_openLevel ? m_openLevel() : 0; }
    std::string_view switchKey() const { return m_switchKey; }
    std::string_view textGroup() const { return m_textGroup; }

    Answer answerFor(const net::messages::LocalPlayerInfo* player) const;
    // For the local player.
    Answer answer() const;
    // The refusal for a player below the level.
    std::string refusalText() const;
    // Shows the refusal of `answer` as the town and the menus do: below the level a modal box with
    // `refusalText`; the other refusals show nothing here (a switched-off feature is the caller's to name).
    void refuse(Answer answer) const;
    // answer(), and refuse() when it is not Open: true when the feature opens.
    bool pass() const;

private:
    LevelReader m_openLevel;
    std::string_view m_switchKey;
    std::string_view m_textGroup;
};

} // namespace kv::game
