/*
 * Checks how friend records decode from bytes and how the friend model reacts to server messages.
 * The decoding case writes raw records into a byte buffer and reads them back by class name. The
 * model cases build notices by hand, pass them to a FriendModel's handlers and read its containers
 * afterwards. FriendNewManager's static functions forward to the model of the current run, so the
 * cases that use them to reach a model create a RunContext before it. The last case covers the
 * forwarders when no run exists.
 */
#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/friend/FriendModel.h"
#include "game/player/NumberSetting.h"
#include "net/ByteArrayEx.h"
#include "net/messages/AllMessages.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNearBy.h"
#include "net/messages/social/friendNew.h"
#include "tests/game/TestRunContext.h"

namespace kv::game {
namespace {

using namespace net::messages;

std::shared_ptr<FriendInfo> friendOf(const std::string& id, const std::string& name, std::uint32_t level = 1)
{
    auto info = std::make_shared<FriendInfo>();
    info->playerId = id;
    info->friendName = name;
    info->level = level;
    return info;
}

PlayerFriendCheckNotify check(std::vector<std::shared_ptr<FriendInfo>> friends)
{
    PlayerFriendCheckNotify notify;
    notify.friends = std::move(friends);
    return notify;
}

std::shared_ptr<NearByInfo> nearBy(const std::string& id)
{
    auto info = std::make_shared<NearByInfo>();
    info->playerId = id;
    return info;
}

// Installs a number-settings document for one scope. NumberSetting is given the address of m_doc,
// so the destructor body hands it null while the member is still alive; members are destroyed only
// after that body ends.
class FriendSettings {
public:
    explicit FriendSettings(const char* json)
    {
        base::JSONUtil::parse(m_doc, json);
        NumberSetting::init(&m_doc);
    }
    ~FriendSettings() { NumberSetting::init(nullptr); }

private:
    rapidjson::Document m_doc;
};

TEST(FriendRecords, SignedFieldsAndTheInvitationDecodeInFieldListOrder)
{
    // The reads below pick a record class by its name string, so the classes have to be registered
    // first.
    registerRecordClasses();
    // Each record is its byte count, then its fields.
    net::ByteArrayEx bytes;
    // Fills a separate buffer before touching the real one, because the byte count goes ahead of
    // the fields and is not known until they are written.
    const auto record = [&bytes](const auto& fill) {
        net::ByteArrayEx body;
        fill(body);
        bytes.writeShort(static_cast<std::int32_t>(body.bytes().size()));
        bytes.writeRaw(body.bytes().data(), body.bytes().size());
    };
    record([](net::ByteArrayEx& b) {
        b.writeString("p1");
        b.writeString("Mira");
        // All sixteen bits are set, which must read back as -1 because the field is signed.
        b.writeShort(0xFFFF); // relationValue
        b.writeByte(1); // sex
        b.writeByte(200); // level: unsigned
        b.writeByte(3); // severIndex
        b.writeBoolean(true);
        // This byte also reads back as -1, while the 200 written for level stays 200: the two
        // one-byte fields differ in signedness.
        b.writeByte(0xFF); // currHeadIndex
        b.writeString("head");
        b.writeByte(4);
        b.writeBoolean(false);
        b.writeBoolean(true);
    });
    // The invitation's members are declared leftTime before level; the wire has level, sex, leftTime.
    record([](net::ByteArrayEx& b) {
        b.writeString("Kai");
        b.writeByte(30);
        b.writeByte(1);
        b.writeInt(5000);
    });
    // Writing leaves the position at the end, so it is rewound before the two records are read in
    // the order they were written.
    bytes.setPosition(0);
    const auto info = std::dynamic_pointer_cast<FriendInfo>(bytes.readTransportableObject("game.friend.FriendInfo"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->relationValue, -1);
    EXPECT_EQ(info->currHeadIndex, -1);
    EXPECT_EQ(info->level, 200u);
    EXPECT_TRUE(info->canPraiseFri);
    const auto invite =
        std::dynamic_pointer_cast<InviteBattleInfo>(bytes.readTransportableObject("game.friend.InviteBattleInfo"));
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->sourcePlayerId, "Kai");
    EXPECT_EQ(invite->level, 30u);
    EXPECT_EQ(invite->sex, 1u);
    EXPECT_EQ(invite->leftTime, 5000);
}

TEST(FriendModel, FriendChecksAddAndUpdateButNeverRemove)
{
    FriendModel model([] { return std::string("me"); });
    // The model is told that its own player is "me", so that record is filtered out and three
    // records make two friends.
    model.onFriendCheck(check({friendOf("me", "Self"), friendOf("a", "Ann", 1), friendOf("b", "Bo")}));
    EXPECT_EQ(model.friendsConst(), 2);
    EXPECT_FALSE(model.haveFriend("me"));
    // The same id comes twice in one notice; the later record wins, leaving level 12 and still one
    // entry for "a".
    model.onFriendCheck(check({friendOf("a", "Ann", 9), friendOf("a", "Ann", 12)}));
    EXPECT_EQ(model.friendObj().at("a")->level, 12u);
    // An empty notice carries no changes; it does not mean an empty friend list.
    model.onFriendCheck(check({}));
    EXPECT_EQ(model.friendsConst(), 2);
    PlayerRemovedFriendNotify removed;
    removed.removedPlayerId = "nobody";
    model.onRemoveFriendAnswer(removed);
    EXPECT_EQ(model.friendsConst(), 2);
    removed.removedPlayerId = "a";
    model.onRemoveFriendAnswer(removed);
    EXPECT_FALSE(model.haveFriend("a"));
    EXPECT_EQ(model.friendsConst(), 1);
}

TEST(FriendModel, NamesCompareCaseSensitively)
{
    // Has to exist before the model is built, otherwise the static lookup at the end of the case
    // would find no model.
    RunContext context;
    FriendModel model([] { return std::string("me"); });
    model.onFriendCheck(check({friendOf("a", "Mira")}));
    EXPECT_TRUE(model.haveFriendByName("Mira"));
    EXPECT_FALSE(model.haveFriendByName("mira"));
    EXPECT_TRUE(FriendNewManager::haveFriendByName("Mira"));
}

TEST(FriendModel, EachNearbyAnswerReplacesTheLastOneAndAnEmptyOneEmptiesIt)
{
    FriendModel model;
    PlayerGetNearByPlayerAnswer answer;
    // Two of the three entries share the id "x" and collapse into one, hence the expected size of
    // 2.
    answer.roleList = {nearBy("x"), nearBy("y"), nearBy("x")};
    model.onGetNearByAnswer(answer);
    EXPECT_EQ(model.nearByObj().size(), 2u);
    answer.roleList.clear();
    model.onGetNearByAnswer(answer);
    EXPECT_TRUE(model.nearByObj().empty());
}

TEST(FriendModel, AcknowledgingDropsEveryRecordOfThatFriendAndKeepsTheOthersInPlace)
{
    RunContext context;
    FriendModel model;
    PlayerPraisedCheckNotify praised;
    // Unlike nearby players, repeated ids stay separate records here: three go in and three are
    // held, then acknowledging "a" removes two at once.
    for (const char* id : {"a", "a", "b"}) {
        auto info = std::make_shared<PraisedFriendInfo>();
        info->praObjectId = id;
        praised.praFriendInfos.push_back(info);
    }
    model.onPlayerPraisedCheck(praised);
    model.onRemovePlayerPraisedCheck("zzz");
    EXPECT_EQ(model.bPraisedObj().size(), 3u);
    model.onRemovePlayerPraisedCheck("a");
    ASSERT_EQ(model.bPraisedObj().size(), 1u);
    EXPECT_EQ(model.bPraisedObj()[0]->praObjectId, "b");
    PlayerRobFriendSpAnswer rob;
    rob.robFriendSp = 3;
    model.onPlayeRrobFriendSp(rob);
    // The second answer overwrites the first, so the result is 8 and not the sum 11.
    rob.robFriendSp = 8;
    model.onPlayeRrobFriendSp(rob);
    EXPECT_EQ(FriendNewManager::RobFriendSp(), 8);
    model.clear();
    EXPECT_TRUE(model.bPraisedObj().empty());
    EXPECT_EQ(model.RobFriendSp(), 0);
}

TEST(FriendModel, TheAddGateRefusesAtTheMaximumWithTheCountOnItsLastLine)
{
    // The run whose number settings the cases fill.
    kv::game::test::TestRunContext run;
    struct Case {
        const char* settings;
        int friends;
        bool allowed;
    };
    // Adding is allowed while the count is below the limit: 49 of 50 passes and 50 of 50 does not.
    // A limit of 0 and a missing setting both refuse even with no friends.
    const Case cases[] = {
        {R"({"friendSetting": {"maxFriendNumber": 50}})", 50, false},
        {R"({"friendSetting": {"maxFriendNumber": 50}})", 49, true},
        {R"({"friendSetting": {"maxFriendNumber": 0}})", 0, false},
        {R"({})", 0, false},
    };
    RunContext context;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Declared before the model, so it is destroyed after it at the end of each pass and the
        // settings outlast the model.
        FriendSettings settings(c.settings);
        FriendModel model([] { return std::string("me"); });
        std::vector<std::shared_ptr<FriendInfo>> friends;
        for (int i = 0; i < c.friends; ++i)
            friends.push_back(friendOf("f" + std::to_string(i), "F"));
        model.onFriendCheck(check(friends));
        EXPECT_EQ(FriendNewManager::checkAddFriend(), c.allowed);
    }
    const std::string text = FriendNewManager::maxFriendsText(50, 50);
    // The expected tail is six characters long, one line break and five for "50/50"; the wording
    // before it is not checked.
    EXPECT_EQ(text.substr(text.size() - 6), "\n50/50");
}

TEST(FriendModel, TheForwardersAnswerNothingWithoutARun)
{
    EXPECT_EQ(FriendModel::current(), nullptr);
    EXPECT_EQ(FriendNewManager::friendsConst(), 0);
    EXPECT_FALSE(FriendNewManager::haveFriend("a"));
    // Returns nothing to compare; the call just has to come back when there is no model to forward
    // to.
    FriendNewManager::onRemovePlayerPraisedCheck("a");
    // One made while no run is current is reached by nobody.
    FriendModel orphan([] { return std::string("me"); });
    orphan.onFriendCheck(check({friendOf("a", "Ann")}));
    EXPECT_EQ(FriendModel::current(), nullptr);
    EXPECT_FALSE(FriendNewManager::haveFriend("a"));
}

} // namespace
} // namespace kv::game
