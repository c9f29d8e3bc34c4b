/*
 * Builds the list of game features that the world offers, one object of each class. The includes
 * are needed because make_unique has to see each complete class, and this keeps them in one place:
 * the caller handles the features through the WorldFeature base alone. Adding a feature takes an
 * include and a line in the function; with the include alone, the program still builds but the
 * list lacks the feature.
 */
#include "tools/world/WorldFeature.h"
#include "tools/world/features/ActivityFeature.h"
#include "tools/world/features/ArenaFeature.h"
#include "tools/world/features/AssembleFeature.h"
#include "tools/world/features/BagFeature.h"
#include "tools/world/features/BattleFeature.h"
#include "tools/world/features/CampaignFeature.h"
#include "tools/world/features/CardPubFeature.h"
#include "tools/world/features/ChatFeature.h"
#include "tools/world/features/EliteFeature.h"
#include "tools/world/features/EquipFeature.h"
#include "tools/world/features/ExpeditionFeature.h"
#include "tools/world/features/FormationFeature.h"
#include "tools/world/features/FriendFeature.h"
#include "tools/world/features/FriendRequestFeature.h"
#include "tools/world/features/GemBoxFeature.h"
#include "tools/world/features/GiftCodeFeature.h"
#include "tools/world/features/GmFeature.h"
#include "tools/world/features/HeroChallengeFeature.h"
#include "tools/world/features/HeroFitFeature.h"
#include "tools/world/features/HeroGrowthFeature.h"
#include "tools/world/features/HeroRosterFeature.h"
#include "tools/world/features/HeroTrialFeature.h"
#include "tools/world/features/HudFeature.h"
#include "tools/world/features/LotteryFeature.h"
#include "tools/world/features/MailFeature.h"
#include "tools/world/features/MatchFeature.h"
#include "tools/world/features/OpenServerFeature.h"
#include "tools/world/features/PlayerScreensFeature.h"
#include "tools/world/features/RankingFeature.h"
#include "tools/world/features/ShopFeature.h"
#include "tools/world/features/SkillFeature.h"
#include "tools/world/features/SoulFeature.h"
#include "tools/world/features/StaminaFeature.h"
#include "tools/world/features/TaskFeature.h"
#include "tools/world/features/VipFeature.h"
#include "tools/world/features/WeaponFeature.h"

namespace kv::world {

// Every call creates a fresh set, and the caller owns it; nothing is cached or shared between two
// calls here. Each class must derive from WorldFeature and be constructible without arguments, as
// no server or player is passed in. The objects are destroyed through the base pointer, which
// calls for a virtual destructor there.
std::vector<std::unique_ptr<WorldFeature>> makeWorldFeatures()
{
    // The vector may reallocate as it grows, but that moves only the owning pointers; a feature
    // keeps its address from the moment it is made. If a constructor throws, the features already
    // in the list are released with it.
    std::vector<std::unique_ptr<WorldFeature>> features;
    // One line per feature (features/<Name>.h): features.push_back(std::make_unique<...>());
    features.push_back(std::make_unique<HeroRosterFeature>());
    // Each line converts the pointer to the derived class into one to the base as it is moved in.
    // The list keeps the order of these lines, so moving a line changes the order in which the
    // caller meets the features. Nothing here looks for duplicates: a repeated line would add a
    // second object of the same class.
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
    features.push_back(std::make_unique<RankingFeature>());
    return features;
}

} // namespace kv::world
