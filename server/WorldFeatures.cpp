/*
 * Builds the world's set of features, one object per feature class, and hands them over in a fixed
 * order. That order is behaviour: world entry walks the features one after another, so a feature
 * listed earlier sends its entry messages earlier. Adding a feature takes its include here and its
 * line in makeWorldFeatures().
 */
#include "server/WorldFeature.h"
#include "server/features/ActivityFeature.h"
#include "server/features/ArenaFeature.h"
#include "server/features/AssembleFeature.h"
#include "server/features/BagFeature.h"
#include "server/features/BattleFeature.h"
#include "server/features/CampaignFeature.h"
#include "server/features/CardPubFeature.h"
#include "server/features/ChatFeature.h"
#include "server/features/EliteFeature.h"
#include "server/features/EquipFeature.h"
#include "server/features/ExpeditionFeature.h"
#include "server/features/FormationFeature.h"
#include "server/features/FriendFeature.h"
#include "server/features/FriendRequestFeature.h"
#include "server/features/GemBoxFeature.h"
#include "server/features/GiftCodeFeature.h"
#include "server/features/GmFeature.h"
#include "server/features/HeroChallengeFeature.h"
#include "server/features/HeroFitFeature.h"
#include "server/features/HeroGrowthFeature.h"
#include "server/features/HeroRosterFeature.h"
#include "server/features/HeroTrialFeature.h"
#include "server/features/HudFeature.h"
#include "server/features/LotteryFeature.h"
#include "server/features/MailFeature.h"
#include "server/features/MatchFeature.h"
#include "server/features/OpenServerFeature.h"
#include "server/features/PlayerScreensFeature.h"
#include "server/features/RankingFeature.h"
#include "server/features/ShopFeature.h"
#include "server/features/SkillFeature.h"
#include "server/features/SoulFeature.h"
#include "server/features/StaminaFeature.h"
#include "server/features/TaskFeature.h"
#include "server/features/VipFeature.h"
#include "server/features/WeaponFeature.h"

namespace kv::world {

// The caller owns the list and the features in it. Each call builds a new, separate set, so what
// one set's features hold in memory is not shared with another's.
std::vector<std::unique_ptr<WorldFeature>> makeWorldFeatures()
{
    // Growing the vector moves the pointers, not the features, so a plain pointer to a feature
    // stays valid while the list keeps it.
    std::vector<std::unique_ptr<WorldFeature>> features;
    // One line per feature (features/<Name>.h): features.push_back(std::make_unique<...>());
    features.push_back(std::make_unique<HeroRosterFeature>());
    // Listed second, so its entry messages follow those of HeroRosterFeature. Moving a line moves
    // its feature's messages for each client that enters.
    features.push_back(std::make_unique<FormationFeature>());
    features.push_back(std::make_unique<HudFeature>());
    features.push_back(std::make_unique<BattleFeature>());
    features.push_back(std::make_unique<CampaignFeature>());
    features.push_back(std::make_unique<EliteFeature>());
    features.push_back(std::make_unique<GmFeature>());
    features.push_back(std::make_unique<GiftCodeFeature>());
    features.push_back(std::make_unique<SkillFeature>());
    features.push_back(std::make_unique<PlayerScreensFeature>());
    features.push_back(std::make_unique<MatchFeature>());
    features.push_back(std::make_unique<BagFeature>());
    // Example of the order at work: on entry, what MailFeature sends goes out before what
    // FriendRequestFeature and then FriendFeature send.
    features.push_back(std::make_unique<MailFeature>());
    features.push_back(std::make_unique<FriendRequestFeature>());
    features.push_back(std::make_unique<FriendFeature>());
    features.push_back(std::make_unique<ChatFeature>());
    features.push_back(std::make_unique<OpenServerFeature>());
    features.push_back(std::make_unique<LotteryFeature>());
    features.push_back(std::make_unique<TaskFeature>());
    features.push_back(std::make_unique<VipFeature>());
    features.push_back(std::make_unique<ActivityFeature>());
    features.push_back(std::make_unique<ShopFeature>());
    features.push_back(std::make_unique<WeaponFeature>());
    features.push_back(std::make_unique<HeroTrialFeature>());
    features.push_back(std::make_unique<StaminaFeature>());
    features.push_back(std::make_unique<CardPubFeature>());
    features.push_back(std::make_unique<HeroGrowthFeature>());
    features.push_back(std::make_unique<ArenaFeature>());
    features.push_back(std::make_unique<GemBoxFeature>());
    features.push_back(std::make_unique<EquipFeature>());
    features.push_back(std::make_unique<AssembleFeature>());
    features.push_back(std::make_unique<HeroFitFeature>());
    features.push_back(std::make_unique<SoulFeature>());
    features.push_back(std::make_unique<HeroChallengeFeature>());
    features.push_back(std::make_unique<ExpeditionFeature>());
    // A line added after this one makes its feature the last to send on entry. Place it higher
    // when the client needs its messages before another feature's.
    features.push_back(std::make_unique<RankingFeature>());
    // The vector can be moved but not copied, as it holds unique pointers: one owner has the
    // features at a time.
    return features;
}

} // namespace kv::world
