#pragma once
// Item and skill icons on a started engine: a common atlas and a tips atlas whose frames differ in size (so an
// image's size tells which frame it shows), a language pack, item, skill and buff tables, and the icon hooks
// answering from them. Windows the tips buttons lead to are recording fakes.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "net/messages/records/items.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "tests/support/TestRun.h"
#include "tests/ui/DragTestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconRouteWindows.h"
#include "ui/icon/IconSkill.h"
#include "ui/icon/SlotSkins.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::test {

// Frame sizes of the fixture's common atlas.
struct IconFrame {
    std::string name;
    int width;
    int height;
};
inline std::vector<IconFrame> iconFrames()
{
    std::vector<IconFrame> list = {{"starBg", 80, 20},       {"star", 20, 20},    {"star1", 18, 18},
                                   {"equipStarMax", 60, 24}, {"levelup", 30, 20}, {"materialSubIcon", 24, 24},
                                   {"iconBag", 72, 72},      {"Lv", 44, 24},      {"nameBg", 100, 28}};
    // The quality images differ in width: the background by its tier, the frame by its rank.
    for (int tier : {0, 1, 2, 4, 7, 10})
        list.push_back({"itemRankBg" + std::to_string(tier), 90 + tier, 96});
    for (int rank = 0; rank <= 13; ++rank)
        list.push_back({"itemRank" + std::to_string(rank), 60 + rank, 80});
    return list;
}

inline std::string atlasXml(const std::vector<IconFrame>& frames)
{
    std::string xml = "<TextureAtlas>";
    for (const IconFrame& f : frames)
        xml += R"(<SubTexture name=")" + f.name + R"(" x="0" y="0" width=")" + std::to_string(f.width) +
               R"(" height=")" + std::to_string(f.height) + R"("/>)";
    return xml + "</TextureAtlas>";
}

// Records what the tips buttons open.
struct RouteLog {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
};

class FakeBatchUI : public ui::KvUIBase, public ui::IBatchUI {
public:
    void showBatch(std::function<void(std::int32_t)> fun, std::string_view itemCode,
                   std::shared_ptr<net::messages::GameItemInfo> itemInfo, std::int32_t max, std::string_view showType,
                   std::string_view showPriceMode, std::int32_t itemPrice) override
    {
        confirm = std::move(fun);
        shown = std::string(itemCode) + " info=" + (itemInfo ? itemInfo->itemId : "-") + " max=" + std::to_string(max) +
                " " + std::string(showType) + " " + std::string(showPriceMode) + " " + std::to_string(itemPrice);
    }
    std::function<void(std::int32_t)> confirm;
    std::string shown;
};

class FakeBagUI : public ui::KvUIBase, public ui::IBagUI {
public:
    void useItemAtIndex(std::int32_t bagIndex) override { log->add("use " + std::to_string(bagIndex)); }
    RouteLog* log = nullptr;
};

class FakeAssembleUI : public ui::KvUIBase, public ui::IAssembleUI {
public:
    void showEquipUpgrade(const std::shared_ptr<net::messages::GameItemInfo>& info, std::string_view back) override
    {
        log->add("equipUpgrade " + info->itemId + " '" + std::string(back) + "'");
    }
    void showEquipAssemble(std::int32_t rule, bool evolve, std::string_view back,
                           const std::shared_ptr<net::messages::GameItemInfo>& info) override
    {
        log->add("assemble " + std::to_string(rule) + (evolve ? " evolve " : " ") + (info ? info->itemId : "-") + " '" +
                 std::string(back) + "'");
    }
    RouteLog* log = nullptr;
};

class FakeUpgradeUI : public ui::KvUIBase, public ui::IUpgradeUI {
public:
    void showSkill(std::string_view code, std::string_view back) override
    {
        log->add("skillUpgrade " + std::string(code) + " '" + std::string(back) + "'");
    }
    RouteLog* log = nullptr;
};

inline std::shared_ptr<net::messages::GameItemInfo> itemInfo(std::string id, std::string code, std::uint32_t count = 1,
                                                             std::uint32_t level = 0, std::uint32_t exp = 0)
{
    auto info = std::make_shared<net::messages::GameItemInfo>();
    info->itemId = std::move(id);
    info->itemCode = std::move(code);
    info->itemCount = count;
    info->level = level;
    info->exp = exp;
    return info;
}

class IconFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Icon pictures and sounds load through resource bags on the manual loop.
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setPlatform(world.fixture.loop, nullptr);
        base::ResourceManager::initializeInstance(R"({"resources":[]})", context);
        UiResources::addImage(std::string(ui::CommonComponentManager::UI_RES), 128, 128);
        UiResources::add(std::string(ui::CommonComponentManager::UI_RES) + ".xml", atlasXml(iconFrames()));
        UiResources::addImage(std::string(ui::GameTipsUI::UI_RES), 64, 64);
        UiResources::add(std::string(ui::GameTipsUI::UI_RES) + ".xml", atlasXml({{"energy", 30, 30}}));
        ui::DiversityManager::init(base::JSONUtil::parseOwned(R"J({
            "ItemSubTypeName": {"EXPENDABLE_SKILLBOOK": "Skill book", "COLLECTION_MATERIA": "Material", "202": "by hex"},
            "GameTips": {"equipUpgradeAttr": " (+_%0_)", "fitGrowth": "Growth "},
            "EquipmentAttribute": {"140": "Attack", "150": "Defence"},
            "GameItem": {"remark": "Remark"},
            "Skill": {"skill": "Skill"},
            "GameSkill": {"comboTime": "_%0_ hits", "attackGoal": "Target: ", "attackGoal_2": "row",
                          "fitState": "State: ", "fitState_0": "none"}})J"));
        // No route until a case offers one; where one leads joins the windows' log.
        iconRoutes.offered.clear();
        iconRoutes.into = &routes.lines;
    }
    void setItems(std::string_view json) { icons.items = base::JSONUtil::parseOwned(json); }
    void setSkills(std::string_view json) { icons.skills = base::JSONUtil::parseOwned(json); }
    void setBuffs(std::string_view json) { icons.buffs = base::JSONUtil::parseOwned(json); }
    // The width of the common frame an image shows (its untrimmed size).
    static double frameWidth(const scene::Image* image)
    {
        const auto& texture = image->texture();
        return texture->frame() ? texture->frame()->width : texture->width();
    }
    template <class W>
    std::shared_ptr<W> registerWindow(std::string_view name)
    {
        auto window = ui::KvUIBase::create<W>();
        ui::KvUIManager::regUI(name, std::static_pointer_cast<ui::KvUIBase>(window));
        return window;
    }

    UiResources resources;
    UiClean clean;
    DragScene world;
    ui::SlotSkins slotSkins;
    // What the icons read and lead to, answered from what the case sets.
    TestIconTables icons;
    TestIconPlayer player;
    TestIconRoutes iconRoutes;
    std::map<std::string, std::shared_ptr<net::messages::GameItemInfo>, std::less<>>& infos = player.infos;
    RouteLog routes;
};

} // namespace kv::test
