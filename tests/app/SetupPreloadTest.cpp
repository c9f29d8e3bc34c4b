// A window that cuts its pictures from its atlas when it is built finds nothing unless the start chain loaded
// the atlas and its frame list: each feature's preload list names both.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/HeroChallengeSetup.h"
#include "app/RankSetup.h"
#include "app/SoulSetup.h"
#include "items/soul/SoulBoxUI.h"
#include "social/rank/RankUI.h"
#include "world/hero_challenge/HeroChallengeUI.h"

namespace kv::app {
namespace {

struct Case {
    const char* feature;
    std::function<std::vector<std::string>()> preloadList;
    std::string_view atlas;
};

TEST(SetupPreload, EachFeatureLoadsItsWindowsAtlasAndFrames)
{
    const Case cases[] = {
        {"ranking", &RankSetup::preloadList, social::RankUI::UI_RES},
        {"hero challenge", &HeroChallengeSetup::preloadList, world::HeroChallengeUI::UI_RES},
        {"soul", &SoulSetup::preloadList, items::SoulBoxUI::UI_RES},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> list = c.preloadList();
        for (const std::string& res : {std::string(c.atlas), std::string(c.atlas) + ".xml"})
            EXPECT_NE(std::ranges::find(list, res), list.end()) << c.feature << ": " << res;
    }
}

} // namespace
} // namespace kv::app
