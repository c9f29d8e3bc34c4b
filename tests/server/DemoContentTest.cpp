/*
 * Checks the demo's content folder from two sides. The first test starts a ResourceHost on it and
 * walks the start documents over HTTP: the resource address, the server list, the resource config
 * with the files it lists, and last the notice. Some steps request paths read from an earlier
 * answer, so an ASSERT ends the test before a missing value is used. The second test needs no
 * host: it reads the item tables from disk and holds WorldBag's starting items and sale prices
 * against them.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "server/ResourceHost.h"
#include "server/WorldBag.h"
#include "tests/support/TestSupport.h"

using kv::world::ResourceHost;

namespace {

rapidjson::Document parse(const std::string& text)
{
    // Parse copies the strings it keeps, so the document outlives the text. Malformed text leaves
    // it null, which is why callers test IsObject before looking up a member.
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    return doc;
}

} // namespace

// The start chain's documents as the demo content serves them: each parses and points at the next.
TEST(DemoContent, TheStartDocumentsChainTogether)
{
    ResourceHost::Config config;
    config.content = kv::test::sourceDir() / "demo" / "world" / "content";
    // A port chosen here so that the server list can be checked to carry the configured value.
    config.gamePort = 4555;
    ResourceHost host(config);
    ASSERT_TRUE(host.start()) << host.error();
    httplib::Client client("127.0.0.1", host.port());

    const auto address = client.Get("/res/resourceUrl?version=1.1.2&platform=demo&osType=0");
    ASSERT_TRUE(address && address->status == 200);
    EXPECT_EQ(address->body, host.baseUrl());

    const auto servers = client.Get("/res/data3?q7");
    ASSERT_TRUE(servers && servers->status == 200);
    const rapidjson::Document list = parse(servers->body);
    // The order matters: the array must be known to hold an entry before index 0 is read below.
    ASSERT_TRUE(list.IsObject() && list["serverList"].IsArray() && !list["serverList"].Empty()) << servers->body;
    EXPECT_EQ(list["serverList"][0]["port"].GetInt(), 4555);
    EXPECT_TRUE(list["serverList"][0]["sid"].IsString());

    const auto pointer = client.Get("/res/data2?q8");
    ASSERT_TRUE(pointer && pointer->status == 200);
    const rapidjson::Document data2 = parse(pointer->body);
    ASSERT_TRUE(data2.IsObject() && data2["resUrl"].IsString());
    // The address is requested just as it stands, so it has to be a path on this host; the notice
    // address further down is a full one and is cut first.
    const auto resConfig = client.Get(data2["resUrl"].GetString());
    ASSERT_TRUE(resConfig && resConfig->status == 200);
    // The client's resource registry accepts it, and every file it lists is there.
    kv::base::ResourceManager manager(resConfig->body, std::make_shared<kv::base::ResourceLoaderContext>());
    const rapidjson::Document table = parse(resConfig->body);
    for (const auto& entry : table["resources"].GetArray()) {
        const std::string id = entry["id"].GetString();
        ASSERT_TRUE(manager.existsResource(id)) << id;
        const auto file = client.Get("/" + manager.getResource(id)->url);
        ASSERT_TRUE(file) << id;
        EXPECT_EQ(file->status, 200) << id;
        if (id == "idc") {
            const rapidjson::Document pack = parse(file->body);
            ASSERT_TRUE(pack.IsObject());
            for (const auto& section : pack.GetObject())
                EXPECT_TRUE(section.value.IsObject()) << section.name.GetString();
        }
    }

    const auto remote = client.Get("/res/remoteUrl");
    ASSERT_TRUE(remote && remote->status == 200);
    const rapidjson::Document remoteConfig = parse(remote->body);
    ASSERT_TRUE(remoteConfig.IsObject() && remoteConfig["noticeUrl"].IsString());
    const std::string noticeUrl = remoteConfig["noticeUrl"].GetString();
    // rfind with position 0 looks only at the start, so this is a prefix test; it makes the substr
    // below leave just the path.
    ASSERT_EQ(noticeUrl.rfind(host.baseUrl(), 0), 0u) << noticeUrl;
    const auto notice = client.Get(noticeUrl.substr(host.baseUrl().size()));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->status, 200);
    EXPECT_FALSE(notice->body.empty());
}

namespace kv::world {
namespace {

// The world sells back what the item tables say can be sold, at their price, and starts players with items
// the tables (and so the icons) know.
TEST(DemoContent, TheWorldsBagAndTheItemTablesAgree)
{
    // These point into the parsed documents, so the tables vector must keep the documents alive
    // while rows is in use.
    std::map<std::string, const rapidjson::Value*> rows;
    std::vector<std::shared_ptr<rapidjson::Document>> tables;
    for (const char* table : {"itemEquipment", "itemExpendable", "itemCollection", "itemMercenary"}) {
        std::ifstream in(kv::test::sourceDir() / "demo" / "world" / "content" / "config" /
                         (std::string(table) + ".inf"));
        // A file that cannot be opened reads as an empty string, so it is the array check below
        // that reports it.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto document = base::JSONUtil::parseOwned(text);
        ASSERT_TRUE(document && document->IsArray()) << table;
        for (const auto& row : document->GetArray())
            rows[base::JSONUtil::getStr(&row, {"code"})] = &row;
        tables.push_back(document);
    }
    const Bag bag = WorldBag::starting("p1");
    // With an empty bag the loop would check nothing and still pass.
    ASSERT_FALSE(bag.empty());
    for (const auto& [cell, item] : bag) {
        SCOPED_TRACE(item.itemCode);
        // Checked before the operator[] below, which would insert a null row for an unknown code.
        ASSERT_TRUE(rows.count(item.itemCode));
        const rapidjson::Value* row = rows[item.itemCode];
        const std::optional<std::int32_t> price = WorldBag::salePrice(item.itemCode);
        // Holds in both directions: an item marked canRecycle must have a price, and an unmarked
        // one must have none.
        EXPECT_EQ(price.has_value(), base::JSONUtil::getBoolean(row, {"canRecycle"}));
        if (price) {
            EXPECT_EQ(*price, base::JSONUtil::getInt(row, {"recycleGoldPrice"}));
        }
    }
}

} // namespace
} // namespace kv::world
