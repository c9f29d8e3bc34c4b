#pragma once
// What the item screens' tests share: the demo content they read and parse, and the bag notifications they
// feed the run's bag.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "net/messages/records/playerBag.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Quad.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/box/MessageManager.h"
#include "ui/layout/LayoutDef.h"

namespace kv::items::testkit {

// A file of the local world's content, whole; empty when it is missing.
inline std::string readContent(const std::string& relative)
{
    std::ifstream in(kv::test::sourceDir() / "demo" / "world" / "content" / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The document of a JSON text; a text that does not parse fails the case.
inline rapidjson::Document parse(std::string_view text)
{
    rapidjson::Document doc;
    EXPECT_EQ(base::JSONUtil::parse(doc, text), "") << text;
    return doc;
}

// Every child's parameters of a layout as "name=value;" in their order, by child name; "" for a bare child.
inline std::map<std::string, std::string> layoutParams(const std::string& layout)
{
    std::map<std::string, std::string> out;
    const auto doc = parse(readContent("ui/layout/" + layout + ".json"));
    for (const auto& c : doc["children"].GetArray()) {
        std::string text;
        if (c.HasMember("params"))
            for (const auto& p : c["params"].GetObject())
                text += std::string(p.name.GetString()) + "=" + base::JSONUtil::toText(p.value) + ";";
        out[c["name"].GetString()] = text;
    }
    return out;
}

// One cell of a bag notification: the item of that code and count, or an emptied cell without a code.
struct BagEntry {
    std::uint32_t cell;
    const char* code;
    std::int32_t count = 1;
};

// A notification of the main bag (or another): each item's id is its code, "@" and its cell.
inline net::messages::PlayerBagItemCheckNotify bagNotify(std::initializer_list<BagEntry> entries, std::uint32_t bag = 1)
{
    net::messages::PlayerBagItemCheckNotify n;
    n.bagIndex = bag;
    for (const BagEntry& e : entries) {
        auto info = std::make_shared<net::messages::BagItemInfo>();
        info->bagIndex = e.cell;
        if (e.code) {
            info->itemInfo = std::make_shared<net::messages::GameItemInfo>();
            info->itemInfo->itemId = std::string(e.code) + "@" + std::to_string(e.cell);
            info->itemInfo->itemCode = e.code;
            info->itemInfo->itemCount = static_cast<std::uint32_t>(e.count);
        }
        n.items.push_back(info);
    }
    return n;
}

// A swipe over a bag screen's pages from a page, and the page it leads to.
struct SwipeCase {
    const char* what;
    std::int32_t start;
    double dx;
    std::int32_t page;
};

// The swipes every bag screen answers alike over its pages: twenty points turn one page against the swipe,
// nineteen turn none, and the first and last pages hold.
inline std::vector<SwipeCase> swipeCases(std::int32_t pageCount)
{
    const std::int32_t last = pageCount - 1;
    return {{"20 to the left", 0, -20, 1},
            {"19 to the left", 0, -19, 0},
            {"20 to the right", 2, 20, 1},
            {"left on the last page", last, -40, last},
            {"right on the first page", 0, 40, 0}};
}

// The layouts' image skins as plain quads of their size; null (the usual component) for any other child.
inline std::shared_ptr<scene::DisplayObject> quadSkins(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Image ||
        child.base == ui::LayoutBase::Scale3Image)
        return std::make_shared<scene::Quad>(child.width, child.height);
    return nullptr;
}

// The window system's boxes (confirm, message and the message frame) from the fixture layouts, silent, their
// tweens on `juggler`, over the components `component` makes.
inline void
startBoxes(kv::test::TestUiEnvironment& environment, scene::Juggler& juggler,
           std::function<std::shared_ptr<scene::DisplayObject>(const ui::LayoutChild&)> component = quadSkins)
{
    for (const char* layout : {"ConfirmBoxUIMC", "MessageBoxUIMC", "MsgRegisterUI"})
        kv::test::fixtureLayout(layout);
    environment.component = std::move(component);
    environment.boxSounds = [](const std::string&) {};
    environment.clock = [&juggler] { return &juggler; };
    ui::MessageManager::init();
}

// An item screen's cases over the window system's boxes: a headless stage of the game's size and a run of their
// own, the boxes' tweens on a juggler that outlives the windows, whose tweens run on it until the run drops them.
class BoxedWindowsFixture : public ::testing::Test {
protected:
    scene::Juggler juggler;
    kv::test::HeadlessStageFixture fixture{1152, 768};
    // The case's run over the stage: engine, window system, game context and player, fresh for each case.
    kv::test::FeatureRun<> m_caseRun;
};

} // namespace kv::items::testkit
