#pragma once
// What the item screens' tests share: the demo content they read and parse, and the bag notifications they
// feed the run's bag.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "net/messages/records/playerBag.h"
#include "tests/support/TestSupport.h"

namespace kv::items::test {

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

} // namespace kv::items::test
