#pragma once
// The seeds of the outside content of the new screens: chat and mail content, launch content and the campaign.

#include "fuzz/seeds/SeedWriter.h"

namespace kv::fuzz::seeds {

void chatMailSeeds(SeedWriter& out);
void launchCampaignSeeds(SeedWriter& out);

} // namespace kv::fuzz::seeds
