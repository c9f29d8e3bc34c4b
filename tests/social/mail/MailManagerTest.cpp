/*
 * Checks the mailbox model without real windows: notices go in through onMailNotify, and removal
 * requests and window calls are recorded on the way out. A notice either replaces the whole
 * mailbox or adds to it, and mails are sorted into a list of letters and a list of interactions.
 * Removing takes two steps: the box asks the server, and the mail leaves its list only when the
 * answer comes. The box remembers what it has asked for until the mail is gone or the box is
 * cleared.
 */
#include <gtest/gtest.h>

#include "social/mail/MailManager.h"

namespace kv::social {
namespace {

using namespace net::messages;

MailPtr mail(const std::string& id, std::uint32_t type = MailEum::SYSTEM_NOTICE, std::int32_t sendTime = 0)
{
    auto m = std::make_shared<MailInfo>();
    m->mailId = id;
    m->type = type;
    m->sendTime = sendTime;
    // In seconds, and far beyond the test clock, which stands at 1,000,000,000 s; a mail expires
    // only where a test sets an earlier time.
    m->expireTime = 2'000'000'000;
    return m;
}

MailPtr invite(const std::string& id, const std::string& role, const std::string& name)
{
    auto m = mail(id, MailEum::FRIEND_INVITE);
    // The sender's id and shown name are set apart, because the replacement rule goes by the id
    // alone.
    m->sendRole = role;
    m->sendRoleName = name;
    return m;
}

// With all set, the mails are the complete mailbox and replace what is held; otherwise they are
// added to it.
PlayerMailNotify notify(bool all, std::vector<MailPtr> mails)
{
    PlayerMailNotify n;
    n.isCheckAll = all;
    n.mails = std::move(mails);
    return n;
}

// Writes each call down as a word and an id. Comparing the whole list checks the order of calls
// and also that no further call was made.
struct RecordingWindow final : MailWindow {
    std::vector<std::string> calls;
    void makeMails() override { calls.push_back("make"); }
    void addOneMailBar(const MailPtr& m) override { calls.push_back("mail " + m->mailId); }
    void addOneInteractBar(const MailPtr& m) override { calls.push_back("interact " + m->mailId); }
    void removeOneBar(const std::string& id) override { calls.push_back("remove " + id); }
    void setViewMail(const std::string& id) override { calls.push_back("view " + id); }
};

class MailBoxTest : public ::testing::Test {
protected:
    std::vector<std::pair<std::string, bool>> removals;
    // Milliseconds, while expireTime is in seconds: this is the second 1,000,000,000.
    double now = 1'000'000'000'000.0;
    // Keeps only removal requests, as mail id and automatic flag; other commands pass unrecorded.
    MailBox box{[this](const net::NetCommandPtr& c) {
                    if (auto* r = dynamic_cast<PlayerMailRemoveRequest*>(c.get()))
                        removals.emplace_back(r->mailId, r->isAutoRemove);
                },
                [this] { return now; }};

    // Plays the server's answer, the step that really takes a mail out of its list.
    void answerRemoval(const std::string& id)
    {
        PlayerMailRemoveAnswer answer;
        answer.mailId = id;
        box.onRemoveMailRequest(answer);
    }
};

TEST_F(MailBoxTest, KindsSortIntoTheTwoListsAndAnEmptyWholeMailboxEmptiesBoth)
{
    // Only praise and invitation go to the interactions. The types 0 and 9 and the arena award
    // land among the letters, so the split is 3 to 2.
    box.onMailNotify(notify(true, {mail("a", 0), mail("b", 9), mail("c", MailEum::FRIEND_PRAISE),
                                   invite("d", "p1", "Ann"), mail("e", MailEum::ARENA_AWARD)}));
    EXPECT_EQ(box.mailArr().size(), 3u);
    EXPECT_EQ(box.interactArr().size(), 2u);
    EXPECT_TRUE(box.hasNewMail());
    EXPECT_TRUE(box.hasNewInteract());
    box.onMailNotify(notify(true, {}));
    EXPECT_TRUE(box.mailArr().empty());
    EXPECT_TRUE(box.interactArr().empty());
    EXPECT_FALSE(box.hasNewMail());
    EXPECT_FALSE(box.hasNewInteract());
}

TEST_F(MailBoxTest, ANewerInvitationOfTheSamePlayerReplacesTheOlderOne)
{
    box.onMailNotify(notify(true, {invite("old", "p1", "Ann")}));
    // The same player under another shown name is still the same sender; another player with the same
    // name is not.
    box.onMailNotify(notify(false, {invite("new", "p1", "Ann2"), invite("other", "p2", "Ann")}));
    // Only "old" is asked for, marked as automatic. It stays listed next to "new" and "other"
    // until the answer, hence three entries first and two after.
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals[0], std::make_pair(std::string("old"), true));
    EXPECT_EQ(box.interactArr().size(), 3u);
    answerRemoval("old");
    ASSERT_EQ(box.interactArr().size(), 2u);
    EXPECT_EQ(box.interactArr()[0]->mailId, "new");
    // Same sender but another kind: a praise neither replaces an invitation nor is replaced by
    // one, so no further removal is requested.
    auto praise = mail("praise", MailEum::FRIEND_PRAISE);
    praise->sendRole = "p1";
    box.onMailNotify(notify(false, {praise}));
    EXPECT_EQ(box.interactArr().size(), 3u);
    EXPECT_EQ(removals.size(), 1u);
}

TEST_F(MailBoxTest, AMailListedManyTimesIsOneMailAndTheBoxKeepsItsBound)
{
    std::vector<MailPtr> full;
    for (int i = 0; i < 50; ++i)
        full.push_back(mail("same"));
    for (int i = 0; i < 50; ++i)
        full.push_back(mail("m" + std::to_string(i)));
    // Whole and partial notices must both drop duplicates. Fifty times "same" plus m0 to m49 makes
    // 51 mails, with "same" kept at its first place.
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        box.clear();
        box.onMailNotify(notify(whole, full));
        EXPECT_EQ(box.mailArr().size(), 51u);
        EXPECT_EQ(box.mailArr()[0]->mailId, "same");
        EXPECT_EQ(box.find("m49"), box.mailArr().back());
        answerRemoval("same");
        EXPECT_EQ(box.find("same"), nullptr);
        EXPECT_EQ(box.mailArr().size(), 50u);
    }
    std::vector<MailPtr> flood;
    // Even numbers are letters and odd ones praises, so the bound is seen to cover both lists
    // together. The earliest mails stay: f0 is held, and the one at index MAX_HELD_MAILS is the
    // first left out.
    for (std::size_t i = 0; i < MailBox::MAX_HELD_MAILS + 500; ++i)
        flood.push_back(mail("f" + std::to_string(i), i % 2 ? MailEum::FRIEND_PRAISE : MailEum::SYSTEM_NOTICE));
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        box.clear();
        box.onMailNotify(notify(whole, flood));
        EXPECT_EQ(box.mailArr().size() + box.interactArr().size(), MailBox::MAX_HELD_MAILS);
        EXPECT_NE(box.find("f0"), nullptr);
        EXPECT_EQ(box.find("f" + std::to_string(MailBox::MAX_HELD_MAILS)), nullptr);
    }
}

TEST_F(MailBoxTest, ANoticeOfSeveralMailsIsListedOnceAndOfOneMailAsOneRow)
{
    auto window = std::make_shared<RecordingWindow>();
    box.setWindow(window);
    box.onMailNotify(notify(false, {mail("a"), mail("b"), mail("c", MailEum::FRIEND_PRAISE)}));
    box.onMailNotify(notify(false, {mail("a"), mail("d", MailEum::FRIEND_PRAISE)}));
    box.onMailNotify(notify(false, {mail("b"), mail("a")}));
    // Three new mails cause one rebuild. The second notice holds just one unknown mail, d, which
    // gets its own row, and the third holds nothing new, so no call follows.
    const std::vector<std::string> expected = {"make", "interact d"};
    EXPECT_EQ(window->calls, expected);
}

TEST_F(MailBoxTest, ExpiryIsAtExactlyTheEndOfTheLifetimeAndIsAskedOnce)
{
    auto ends = mail("ends");
    // Equal to the clock, so already expired; one second more, as in "lives", is not. The second
    // sweep must not repeat the requests still awaiting an answer.
    ends->expireTime = 1'000'000'000;
    auto lives = mail("lives");
    lives->expireTime = 1'000'000'001;
    auto invitation = invite("inv", "p1", "Ann");
    invitation->expireTime = 999'999'999;
    box.onMailNotify(notify(true, {lives, ends, invitation}));
    box.deleteExpireTimeMail();
    box.deleteExpireTimeMail();
    const std::vector<std::pair<std::string, bool>> expected = {{"ends", true}, {"inv", true}};
    EXPECT_EQ(removals, expected);
    EXPECT_EQ(box.mailArr().size(), 2u) << "nothing goes before the server answers";
    answerRemoval("ends");
    EXPECT_EQ(box.mailArr().size(), 1u);
}

TEST_F(MailBoxTest, WhatCountsAsNew)
{
    struct Case {
        const char* what;
        bool read;
        bool item;
        std::int32_t money, gold, exp, integral;
        bool isNew;
    };
    // A mail counts as new while it is unread or still holds something to collect. An amount must
    // be above zero for that; -1 does not count.
    const Case cases[] = {
        {"unread", false, false, 0, 0, 0, 0, true},
        {"read with an item", true, true, 0, 0, 0, 0, true},
        {"read with money", true, false, 1, 0, 0, 0, true},
        {"read with gold", true, false, 0, 1, 0, 0, true},
        {"read with experience", true, false, 0, 0, 1, 0, true},
        {"read with points", true, false, 0, 0, 0, 1, true},
        {"read and empty", true, false, 0, 0, 0, 0, false},
        {"read with negative money", true, false, -1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = mail("m");
        m->isRead = c.read;
        if (c.item)
            m->items.set("I001", 1);
        m->money = c.money;
        m->gold = c.gold;
        m->exp = c.exp;
        m->integral = c.integral;
        // The same id in a whole notice, so each case replaces the one before and cannot inherit
        // its state.
        box.onMailNotify(notify(true, {m}));
        EXPECT_EQ(box.hasNewMail(), c.isNew);
    }
}

TEST_F(MailBoxTest, TheWindowHearsOfChangesOnlyOnceShown)
{
    auto window = std::make_shared<RecordingWindow>();
    box.onMailNotify(notify(true, {mail("a"), invite("i", "p1", "Ann")}));
    box.setViewMail("a");
    EXPECT_TRUE(window->calls.empty());
    box.setWindow(window);
    box.onMailNotify(notify(false, {mail("b")}));
    box.setViewMail("i");
    box.setViewMail("b");
    answerRemoval("nothing");
    answerRemoval("a");
    box.onMailNotify(notify(true, {}));
    // What came before setWindow is not replayed. Viewing the invitation "i" and removing an
    // unknown id leave no trace either, and the empty whole mailbox ends in a rebuild.
    const std::vector<std::string> expected = {"mail b", "view b", "remove a", "make"};
    EXPECT_EQ(window->calls, expected);
    EXPECT_FALSE(box.find("i") && box.find("i")->isRead);
}

TEST_F(MailBoxTest, ARemovalAskedForIsNotAskedAgainUntilTheServerListsTheMailAgain)
{
    box.onMailNotify(notify(true, {invite("i", "p1", "Ann")}));
    box.sendRemove("i", false);
    box.sendRemove("i", false);
    EXPECT_EQ(removals.size(), 1u);
    // A whole mailbox without the mail ends the pending request, so when the invitation is listed
    // again it can be asked for again.
    box.onMailNotify(notify(true, {}));
    box.onMailNotify(notify(true, {invite("i", "p1", "Ann")}));
    box.sendRemove("i", false);
    EXPECT_EQ(removals.size(), 2u);
}

TEST_F(MailBoxTest, ClearLeavesNothingForTheNextPlayer)
{
    box.onMailNotify(notify(true, {mail("a"), invite("i", "p1", "Ann")}));
    box.sendRemove("a", false);
    box.clear();
    EXPECT_FALSE(MailManager::hasNewMail());
    EXPECT_FALSE(MailManager::hasNewInteract());
    box.onMailNotify(notify(true, {mail("a")}));
    // Goes out although "a" was asked for before clear(): a pending mark left over from the
    // previous player would have swallowed it and kept the count at 1.
    box.sendRemove("a", false);
    EXPECT_EQ(removals.size(), 2u);
}

} // namespace
} // namespace kv::social
