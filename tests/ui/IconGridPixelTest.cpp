// A bag-like grid of twenty item icons in their slots, drawn on headless Mesa from the demo content exactly as
// the world serves it (the item tables, the item atlas, the common atlases and the small number font) and
// compared with a stored image (2/255 per channel). After a deliberate change, regenerate and look at it:
//   KV_UPDATE_GOLDEN=1 build/test/tests/ui_tests --gtest_filter='IconGridPixel*'
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "net/messages/records/items.h"
#include "platform/EventLoop.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/DemoContentSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/icon/SlotSkins.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/icon/UIIconManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 460;

using test::addDemoAtlas;
using test::readFile;

TEST(IconGridPixel, TwentyIconsWithBadgesStarsAndQualityFrames)
{
    test::GpuScene gpu;
    kv::test::UiRun caseRun;
    KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
    test::UiClean clean;
    platform::ManualLoop loop;
    auto context = std::make_shared<base::ResourceLoaderContext>();
    context->setPlatform(loop, nullptr);
    base::ResourceManager::initializeInstance(R"({"resources":[]})", context);
    for (std::string_view res : {CommonComponentManager::UI_RES, CommonComponentManager::UI_RES_2X,
                                 std::string_view("icon/item.atf"), std::string_view("ui/font/smallNumber.atf")})
        addDemoAtlas(res);
    // Held for the run, as the client's common setup holds them: nothing else counts them here.
    UITextureCache::holdAtlas(CommonComponentManager::UI_RES);
    UITextureCache::holdAtlas(CommonComponentManager::UI_RES_2X);
    GameFontManager::init();

    // The item tables as the world serves them, looked up by code as the item model will.
    std::map<std::string, std::shared_ptr<rapidjson::Document>, std::less<>> tables;
    std::map<std::string, const base::JsonValue*, std::less<>> rows;
    for (const char* table : {"itemExpendable", "itemCollection", "itemEquipment", "itemMercenary"}) {
        auto document =
            base::JSONUtil::parseOwned(readFile(test::demoContent() / "config" / (std::string(table) + ".inf")));
        ASSERT_TRUE(document && document->IsArray()) << table;
        for (const auto& row : document->GetArray())
            rows[base::JSONUtil::getStr(&row, {"code"})] = &row;
        tables[table] = document;
    }
    kv::test::TestIconTables iconTables;
    iconTables.itemRows = [&rows](std::string_view code) -> const base::JsonValue* {
        auto it = rows.find(code);
        return it == rows.end() ? nullptr : it->second;
    };
    // The slots' skins as the manager start gives them.
    SlotSkins slotSkins;
    slotSkins.enabled = CommonAtlas::getCommonTexture("iconBag");
    IconItemAnchorage::setSubLabelBGTexture(CommonAtlas::getCommonTexture("Lv"));

    struct Cell {
        const char* code;
        int count;
        int level;
    };
    const Cell cells[] = {
        {"potionRed", 5, 0},    {"potionBlue", 3, 0}, {"bookFire", 1, 0},    {"oreIron", 20, 0},
        {"oreGold", 8, 0},      {"gemRuby", 12, 0},   {"swordBronze", 1, 3}, {"helmSteel", 1, 0},
        {"cardKnight", 1, 1},   {"potionRed", 99, 0}, {"oreIron", 1, 0},     {"gemRuby", 1, 0},
        {"swordBronze", 1, 12}, {"helmSteel", 1, 5},  {"bookFire", 2, 0},    {"cardKnight", 2, 1},
        {"oreGold", 255, 0},    {"potionBlue", 1, 0}, {"unknownItem", 4, 0}, {"gemRuby", 40, 0},
    };
    auto stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x1A1F2A);
    std::vector<std::shared_ptr<IconItem>> icons;
    int index = 0;
    for (const Cell& cell : cells) {
        auto slot = IconItemAnchorage::create(100, 100);
        slot->setAutoShowAnchorageBg(true);
        slot->setX(20 + (index % 5) * 106);
        slot->setY(20 + (index / 5) * 106);
        auto info = std::make_shared<net::messages::GameItemInfo>();
        info->itemId = "i" + std::to_string(index);
        info->itemCode = cell.code;
        info->itemCount = static_cast<std::uint32_t>(cell.count);
        info->level = static_cast<std::uint32_t>(cell.level);
        auto icon = getGameItemIcon(cell.code, info);
        if (index == 9)
            icon->setIconUpPrompt(true);
        if (index == 13)
            icon->setStar(2, 5);
        slot->addIcon(icon);
        icons.push_back(icon);
        stage->addChild(slot);
        ++index;
    }
    // The item pictures load through the icon texture cache.
    for (int i = 0; i < 100; ++i) {
        bool all = true;
        for (const auto& icon : icons)
            all = all && (!icon->iconTexture() || icon->iconTexture()->textureLoaded());
        if (all)
            break;
        loop.advance(10);
    }
    for (const auto& icon : icons) {
        if (icon->iconTexture()) {
            ASSERT_TRUE(icon->iconTexture()->textureLoaded()) << icon->itemCode();
        }
    }
    EXPECT_TRUE(test::matchesGolden(stage->drawToBitmapData(false), "ui/iconGrid.png"));

    stage->removeChildren(0, -1, true);
    icons.clear();
    scene::TextField::unregisterBitmapFont(GameFontManager::lowerCase(GameFontManager::SMALL_NUMBER_FONT), false);
}

} // namespace
} // namespace kv::ui
