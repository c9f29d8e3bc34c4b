/*
 * Decides whether a feature opens by checking the player record, then the feature switch, then the
 * level. answer() only reports, while pass() also shows the refusal, so it suits a tap on the
 * feature more than a silent check.
 */
#include "game/misc/FeatureGate.h"

#include "base/JSONUtil.h"
#include "game/misc/CheckLevelManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/records/player.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

// The key and the text group are kept as views, so their characters must outlive the gate, as
// string literals do.
FeatureGate::FeatureGate(LevelReader openLevel, std::string_view switchKey, std::string_view textGroup)
    : m_openLevel(std::move(openLevel))
    , m_switchKey(switchKey)
    , m_textGroup(textGroup)
{
}

FeatureGate FeatureGate::of(std::int32_t openLevelEem, std::string_view switchKey, std::string_view textGroup)
{
    return FeatureGate([openLevelEem] { return std::int64_t{CheckLevelManager::openLevel(openLevelEem)}; }, switchKey,
                       textGroup);
}

FeatureGate FeatureGate::always()
{
    return FeatureGate([] { return std::int64_t{0}; });
}

FeatureGate::Answer FeatureGate::answerFor(const net::messages::LocalPlayerInfo* player) const
{
    // The order decides the answer: a switched-off feature says SwitchedOff even to a player below
    // its level, and refuse() then shows no level message.
    if (!player)
        return Answer::NoPlayer;
    // With a switch key set, a missing entry counts as off; an empty key skips the check.
    if (!m_switchKey.empty() &&
        !base::JSONUtil::getBoolean(NumberSetting::configObj(), {"functionSwitch", m_switchKey}, false))
        return Answer::SwitchedOff;
    return static_cast<std::int64_t>(player->level) >= openLevel() ? Answer::Open : Answer::BelowLevel;
}

FeatureGate::Answer FeatureGate::answer() const { return answerFor(LocalPlayerManager::localPlayerInfo().get()); }

std::string FeatureGate::refusalText() const
{
    // The level is read anew here, so the text shows the level as it stands now.
    const std::string args[] = {std::to_string(openLevel())};
    return ui::DiversityManager::getString(m_textGroup, "playerLevelGE", args);
}

void FeatureGate::refuse(Answer answer) const
{
    if (answer == Answer::BelowLevel)
        ui::MessageManager::showMessageBox(refusalText(), "", {}, {}, true);
}

bool FeatureGate::pass() const
{
    const Answer said = answer();
    if (said == Answer::Open)
        return true;
    refuse(said);
    return false;
}

} // namespace kv::game
