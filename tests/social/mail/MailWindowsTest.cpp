/*
 * Checks the mail list, its rows and the detail window against a real mailbox model whose outgoing
 * requests are recorded. Mails enter through the model; the list window, built on that model, puts
 * them in order and makes row objects only for the part in view. The detail window and the
 * interaction rows send requests back through the same model, so tests read the outcome from the
 * sent list. Layouts and number settings must be loaded before a window is created, and some
 * limits are changed in the middle of a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/friend/FriendModel.h"
#include "game/player/NumberSetting.h"
#include "kit/TabBar.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNew.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "social/SocialServices.h"
#include "social/mail/InteractBarUI.h"
#include "social/mail/MailBarUI.h"
#include "social/mail/MailDetailUI.h"
#include "social/mail/MailEnvironment.h"
#include "social/mail/MailUI.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/KvScorllTxt.h"

namespace kv::social {
namespace {

using namespace net::messages;

// The send time comes second because these tests are mostly about order; it also serves to
// recognise a mail in the expected lists.
MailPtr mail(const std::string& id, std::int32_t sendTime, bool read = false,
             std::uint32_t type = MailEum::SYSTEM_NOTICE)
{
    auto m = std::make_shared<MailInfo>();
    m->mailId = id;
    m->sendTime = sendTime;
    m->isRead = read;
    m->type = type;
    m->expireTime = 2'000'000'000;
    m->title = "t" + id;
    return m;
}

// A bag whose free cells the test sets. It notes each count it is asked for, so a test can see
// that all the kinds were counted and not just those shown.
struct RecordingBag : MailEnvironment {
    std::int32_t free = 40;
    std::vector<std::int32_t> asked;
    bool checkEmptyBagCount(std::int32_t count, bool) override
    {
        asked.push_back(count);
        return free >= count;
    }
};

// The mail windows over the demo layouts and language pack; what they send is recorded by the model's sender.
class MailWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::startEngine(m_stage);
        // The wrapper ends SetUp when a layout fails to load; without it only the helper would
        // return and windows would be created without their layouts.
        ASSERT_NO_FATAL_FAILURE(
            kv::test::loadDemoLayouts({"MailUIMC", "MailBarUIMC", "InteractBarUIMC", "MailDetailUIMC"}));
        setSettings(R"({"friendSetting": {"maxFriendNumber": 50, "friendSpMax": 100, "praiseAddFriendSp": 1}})");
        kv::test::ensureUiJuggler();
    }
    void setSettings(const char* json)
    {
        rapidjson::Document settings;
        ASSERT_EQ(base::JSONUtil::parse(settings, json), "");
        game::NumberSetting::init(&settings);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> sentOf() const
    {
        return kv::test::allOf<T>(sent);
    }
    // Delivers a complete mailbox, replacing whatever the model held before.
    void whole(std::vector<MailPtr> mails)
    {
        PlayerMailNotify n;
        n.isCheckAll = true;
        n.mails = std::move(mails);
        box.onMailNotify(n);
    }
    // Returns the send times in list order and on the way checks the row objects against that
    // order, so each call also proves that the visible rows were updated. There may be fewer rows
    // than mails, but not more.
    std::vector<std::int32_t> shownOrder(const MailUI& window) const
    {
        std::vector<std::int32_t> order;
        for (const auto& mail : window.listedMails())
            order.push_back(mail->sendTime);
        // The rows made are those of the first listed mails, as many as the view holds.
        const auto rows = window.mailRows();
        EXPECT_LE(rows.size(), order.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i]->mailInfo()->sendTime, order[i]) << i;
        return order;
    }

    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<social::SocialServices> m_caseRun;
    std::vector<net::NetCommandPtr> sent;
    // The clock is fixed at 1.0e12 ms, the second 1,000,000,000, which is before the helper's
    // expireTime, so no mail runs out during a test.
    MailBox box{[this](const net::NetCommandPtr& c) { sent.push_back(c); }, [] { return 1.0e12; }};
    game::FriendModel friends{[] { return std::string("me"); }};
    RecordingBag bag;
};

TEST_F(MailWindows, UnreadStandAboveReadEachByTimeAndReadingMovesAMailDown)
{
    // Given out of order on purpose. The unread ones come first by time, 100, 200, 300, then the
    // read ones, 50 and 400, even though 50 is the oldest of all.
    whole({mail("a", 300), mail("b", 100), mail("c", 200), mail("d", 50, true), mail("e", 400, true)});
    auto window = ui::KvUIBase::create<MailUI>(box);
    window->onShowUI();
    EXPECT_EQ(shownOrder(*window), (std::vector<std::int32_t>{100, 200, 300, 50, 400}));
    // Reading c, sent at 200, moves it into the read group by its time, between 50 and 400, and
    // not simply to the end.
    box.setViewMail("c");
    EXPECT_EQ(shownOrder(*window), (std::vector<std::int32_t>{100, 300, 50, 200, 400}));
    // A whole mailbox while built replaces the rows; none is listed twice.
    whole({mail("a", 300), mail("b", 100)});
    EXPECT_EQ(shownOrder(*window), (std::vector<std::int32_t>{100, 300}));
}

TEST_F(MailWindows, TheFillCountTurnsRedFromNinetySixMails)
{
    // 95 and 96 sit on either side of the change of colour. 101 shows that the count is printed as
    // it is, "101/100", and not cut to the maximum.
    for (const auto& [count, colour] :
         {std::pair<int, const char*>{0, "#F6E0AB"}, {95, "#F6E0AB"}, {96, "#FF0000"}, {101, "#FF0000"}}) {
        SCOPED_TRACE(count);
        std::vector<MailPtr> mails;
        for (int i = 0; i < count; ++i)
            mails.push_back(mail("m" + std::to_string(i), i));
        whole(mails);
        // A new window for each count, so neither title nor colour can be left over from the round
        // before.
        auto window = ui::KvUIBase::create<MailUI>(box);
        window->onShowUI();
        ASSERT_NE(window->txtTitle(), nullptr);
        const std::string text = window->txtTitle()->text();
        EXPECT_NE(text.find(colour), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(count) + "/100"), std::string::npos) << text;
    }
}

TEST_F(MailWindows, AFloodedMailboxMakesRowsForAFullMailboxOnlyInListOrder)
{
    std::vector<MailPtr> mails;
    // Times fall as i grows, so the input runs opposite to the wanted order. Every third mail is
    // read, which leaves 333 unread, more than the rows can take.
    for (int i = 0; i < 500; ++i)
        mails.push_back(mail("m" + std::to_string(i), 500 - i, i % 3 == 0));
    whole(mails);
    auto window = ui::KvUIBase::create<MailUI>(box);
    window->onShowUI();
    const std::vector<std::int32_t> order = shownOrder(*window);
    ASSERT_EQ(order.size(), MailUI::MAX_ROWS);
    // The oldest unread mails, none of the read ones (333 unread fill the rows).
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], 1 + static_cast<std::int32_t>(i) + static_cast<std::int32_t>((i + 1) / 2)) << i;
    box.onMailNotify([] {
        PlayerMailNotify n;
        // Unread and sent at 0, so it goes to the front and pushes the last listed mail out; the
        // number of rows must not grow beyond the maximum.
        n.mails = {mail("new", 0)};
        return n;
    }());
    EXPECT_EQ(shownOrder(*window).size(), MailUI::MAX_ROWS);
    EXPECT_EQ(shownOrder(*window).front(), 0);
    PlayerMailRemoveAnswer removed;
    removed.mailId = "new";
    box.onRemoveMailRequest(removed);
    EXPECT_EQ(shownOrder(*window).size(), MailUI::MAX_ROWS) << "the next mail takes the freed row";
    EXPECT_EQ(shownOrder(*window).front(), 1);
}

TEST_F(MailWindows, RowsAreMadeOnlyForTheMailsInViewAndFollowTheScroll)
{
    std::vector<MailPtr> mails;
    // A quarter are praises, so after the model has cut the flood to its bound both lists still
    // have more than enough to fill their rows.
    for (int i = 0; i < 100'000; ++i)
        mails.push_back(mail("m" + std::to_string(i), i, false, i % 4 == 0 ? MailEum::FRIEND_PRAISE : 1));
    auto window = ui::KvUIBase::create<MailUI>(box);
    // Closed: the model keeps its bound and the window makes nothing.
    whole(mails);
    EXPECT_EQ(box.mailArr().size() + box.interactArr().size(), MailBox::MAX_HELD_MAILS);
    EXPECT_TRUE(window->mailRows().empty());
    EXPECT_TRUE(window->interactRows().empty());

    // Only opening makes rows. The lists then name MAX_ROWS mails each, but far fewer row objects
    // exist.
    window->onShowUI();
    ASSERT_EQ(window->listedMails().size(), MailUI::MAX_ROWS);
    ASSERT_EQ(window->listedInteracts().size(), MailUI::MAX_ROWS);
    ASSERT_FALSE(window->mailRows().empty());
    // The rows in view and one cut at an edge (in this test the rows have no art, so their height is measured).
    const double pitch = window->mailRows()[0]->height() + MailUI::ROW_GAP;
    // The view can cut a row at both edges, so one more is needed than fits: a view 4.2 rows high
    // takes 5 + 1 = 6.
    const auto inView = static_cast<std::size_t>(std::ceil(MailUI::LIST_HEIGHT / pitch)) + 1;
    EXPECT_LT(inView, 10u);
    EXPECT_EQ(window->mailRows().size(), inView);
    EXPECT_GT(window->interactRows().size(), 0u);
    EXPECT_LT(window->interactRows().size(), 10u);
    // Brings the list's layout up to date first; the scroll range is read straight after.
    window->mailList()->validate();
    const double range = window->mailList()->maxVerticalScrollPosition();
    // A margin of 5 above and 100 rows with gaps between them. 100 * pitch holds one gap too many,
    // after the last row, so it is taken off again, and then the height of the view.
    EXPECT_DOUBLE_EQ(range, 5 + 100 * pitch - MailUI::ROW_GAP - MailUI::LIST_HEIGHT);
    // At 10 * pitch + 5 row 10 begins exactly at the top edge, and 35 further down it is still the
    // first one visible. At the end of the range the first row is held back to MAX_ROWS - inView,
    // so the rows do not run past the last mail. The last entry scrolls back to the start.
    for (const auto& [position, first] : {std::pair<double, std::size_t>{0, 0},
                                          {pitch * 10 + 5, 10},
                                          {pitch * 10 + 40, 10},
                                          {pitch * 11 + 5, 11},
                                          {range, MailUI::MAX_ROWS - inView},
                                          {0, 0}}) {
        SCOPED_TRACE(position);
        window->mailList()->setVerticalScrollPosition(position);
        // Applies the new position at once; the rows are re-targeted before they are read.
        window->mailList()->validate();
        const auto rows = window->mailRows();
        ASSERT_EQ(rows.size(), inView);
        // Compares the mail objects themselves, so a row that moved without getting its new mail
        // is noticed.
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i]->mailInfo(), window->listedMails()[first + i]) << i;
        // The rows stand where their mails' rows would, the scroll range the whole list's.
        EXPECT_DOUBLE_EQ(rows[0]->y(), 5 + pitch * static_cast<double>(first));
        EXPECT_DOUBLE_EQ(window->mailList()->maxVerticalScrollPosition(), range);
    }
}

TEST_F(MailWindows, AnInvitationAtTheMostFriendsSendsNothingAndAPraiseAtTheCapIsRefused)
{
    std::vector<std::shared_ptr<FriendInfo>> fifty;
    // Exactly maxFriendNumber friends, so the limit is already reached and accepting the
    // invitation must not send even the removal of its mail.
    for (int i = 0; i < 50; ++i) {
        auto f = std::make_shared<FriendInfo>();
        f->playerId = "f" + std::to_string(i);
        fifty.push_back(f);
    }
    PlayerFriendCheckNotify check;
    check.friends = fifty;
    friends.onFriendCheck(check);
    auto invite = mail("i", 1, false, MailEum::FRIEND_INVITE);
    invite->sendRole = "p1";
    invite->sendRoleName = "<b>Kai</b>";
    InteractBarUI row(box);
    row.setBarMsg(invite);
    row.onAccept();
    EXPECT_TRUE(sent.empty());
    // The name is shown as typed, not as markup.
    auto* text = dynamic_cast<ui::KvSTLTextField*>(row.getChildByName("bg_txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->tempText().find("<b>Kai</b>"), std::string::npos);

    // A praise: refused at the cap (no local player: friend stamina 0, cap 0 without the setting).
    setSettings(R"({"friendSetting": {"maxFriendNumber": 50}})");
    auto praise = mail("p", 2, false, MailEum::FRIEND_PRAISE);
    praise->sendRole = "p2";
    InteractBarUI praiseRow(box);
    praiseRow.setBarMsg(praise);
    praiseRow.onAccept();
    EXPECT_TRUE(sent.empty());
    // The same row is used again without setBarMsg, so the cap is read when the praise is
    // accepted. Now 0 is below 100, and two requests go out: the acceptance with the sender's id,
    // and the removal of the mail.
    setSettings(R"({"friendSetting": {"maxFriendNumber": 50, "friendSpMax": 100}})");
    praiseRow.onAccept();
    ASSERT_EQ(sentOf<PlayerAcceptFriendOptRequest>().size(), 1u);
    EXPECT_EQ(sentOf<PlayerAcceptFriendOptRequest>()[0]->acceptPlayerId, "p2");
    EXPECT_EQ(sentOf<PlayerMailRemoveRequest>().size(), 1u);
}

TEST_F(MailWindows, DetailShowsTheAttachmentsAndAsksTheBagForEveryKind)
{
    auto window = ui::KvUIBase::create<MailDetailUI>(box, bag);
    ASSERT_EQ(window->getIconAnchorage()->size(), 5u);
    // The slots stack in their names' order.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ((*window->getIconAnchorage())[i]->name(), "vb_icon" + std::to_string(i));

    auto expOnly = mail("x", 1);
    expOnly->exp = 100;
    window->setInfo(expOnly);
    // Experience alone does not open the attachments area: the text keeps its full height, yet the
    // mail can be collected.
    EXPECT_TRUE(window->isFullTxt());
    EXPECT_EQ(window->detailTxt()->height(), MailDetailUI::fullTxtHeigth);
    EXPECT_FALSE(window->attachments()->visible());
    EXPECT_TRUE(window->isCollectable()) << "experience is collected like the rest";
    window->onGet();
    ASSERT_EQ(sentOf<PlayerMailFetchRequest>().size(), 1u);

    // Four different amounts, so that a mix-up shows. By the checks below, vb_txtGem carries
    // integral, vb_txtGold carries money and vb_txtexp carries gold.
    auto amounts = mail("y", 1);
    amounts->integral = 5;
    amounts->money = 10;
    amounts->gold = 20;
    amounts->exp = 30;
    window->setInfo(amounts);
    auto* gem = dynamic_cast<scene::TextField*>(window->getChildByName("vb_txtGem"));
    auto* gold = dynamic_cast<scene::TextField*>(window->getChildByName("vb_txtGold"));
    auto* exp = dynamic_cast<scene::TextField*>(window->getChildByName("vb_txtexp"));
    // The layout may place the three fields in the window itself or in its attachments area.
    // Looking for one decides for all, since they are placed together.
    if (!gem) {
        // Kept in the attachments area.
        gem = dynamic_cast<scene::TextField*>(window->attachments()->getChildByName("vb_txtGem"));
        gold = dynamic_cast<scene::TextField*>(window->attachments()->getChildByName("vb_txtGold"));
        exp = dynamic_cast<scene::TextField*>(window->attachments()->getChildByName("vb_txtexp"));
    }
    ASSERT_TRUE(gem && gold && exp);
    EXPECT_EQ(gem->text(), "X 5");
    EXPECT_EQ(gold->text(), "X 10");
    EXPECT_EQ(exp->text(), "X 20");

    EXPECT_FALSE(window->isFullTxt());
    EXPECT_EQ(window->detailTxt()->height(), MailDetailUI::txtHeigth);
    auto plain = mail("z", 1);
    window->setInfo(plain);
    EXPECT_TRUE(window->isFullTxt());
    EXPECT_FALSE(window->isCollectable());
    // Nothing to collect, so the button sends no request and the count stays at the one from the
    // first mail.
    window->onGet();
    EXPECT_EQ(sentOf<PlayerMailFetchRequest>().size(), 1u) << "only closed";

    auto seven = mail("s", 1);
    for (int i = 0; i < 7; ++i)
        seven->items.set("item" + std::to_string(i), 1);
    window->setInfo(seven);
    // Seven kinds but five slots: the display is cut at 5, while the bag is asked for all 7.
    EXPECT_EQ(window->itemNum(), 5);
    std::size_t icons = 0;
    for (const auto& slot : *window->getIconAnchorage())
        icons += slot->uiIcon() ? 1 : 0;
    EXPECT_EQ(icons, 5u);
    // One cell short. It would be enough for the five icons shown, so this catches a check made
    // with the displayed number.
    bag.free = 6;
    window->onGet();
    EXPECT_EQ(bag.asked.back(), 7);
    EXPECT_EQ(sentOf<PlayerMailFetchRequest>().size(), 1u) << "six free cells are too few for seven kinds";
    // Deleting stops at the bag too, after the confirmation.
    window->onDeleteAnswer(true);
    EXPECT_TRUE(sentOf<PlayerMailRemoveRequest>().empty());
    bag.free = 7;
    // There is room now, but the answer is no, so nothing may be sent; only the confirmed answer
    // after it removes the mail.
    window->onDeleteAnswer(false);
    EXPECT_TRUE(sentOf<PlayerMailRemoveRequest>().empty());
    window->onDeleteAnswer(true);
    EXPECT_EQ(sentOf<PlayerMailRemoveRequest>().size(), 1u);
}

TEST_F(MailWindows, TheArenaAwardAndTheTitleAreTheLanguagePacksAndEscaped)
{
    auto window = ui::KvUIBase::create<MailDetailUI>(box, bag);
    auto arena = mail("a", 1, false, MailEum::ARENA_AWARD);
    // For an arena award the content is not the text itself but the argument put into the language
    // pack's sentence.
    arena->content = "7";
    window->setInfo(arena);
    const std::string args[] = {"7"};
    EXPECT_EQ(window->detailTxt()->text(), ui::DiversityManager::getString("ArenaUI", "arenaDayContent", args));
    auto* title = dynamic_cast<ui::KvSTLTextField*>(window->getChildByName("bg_title"));
    // The title may lie one level down in a layer of the window, so each child container is
    // searched until it turns up.
    if (!title)
        for (std::int32_t i = 0; i < window->numChildren() && !title; ++i)
            if (auto* layer = dynamic_cast<scene::DisplayObjectContainer*>(window->getChildAt(i)))
                title = dynamic_cast<ui::KvSTLTextField*>(layer->getChildByName("bg_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->tempText(), ui::DiversityManager::getString("ArenaUI", "arenaDayTitle"));
    auto typed = mail("b", 1);
    typed->title = "<i>x</i> & y";
    typed->content = "<font size='400'>big</font> & <a href='event:x'>link</a>";
    window->setInfo(typed);
    // tempText gives back the title as it was typed, tags and ampersand included.
    EXPECT_EQ(title->tempText(), "<i>x</i> & y");
    // The body is set as text: its tags are shown, not obeyed; its line feeds break lines.
    EXPECT_EQ(window->detailTxt()->text(),
              "&lt;font size='400'&gt;big&lt;/font&gt; &#38; &lt;a href='event:x'&gt;link&lt;/a&gt;");
    // The line feed becomes a real break while the typed tag is shown as text. That requires
    // escaping first and turning line feeds into breaks afterwards; the other way round, the new
    // break would be escaped as well.
    typed->content = "one\ntwo<br>";
    window->setInfo(typed);
    EXPECT_EQ(window->detailTxt()->text(), "one<br>two&lt;br&gt;");
    arena->content = "<b>7</b>";
    window->setInfo(arena);
    // The argument is escaped before it goes into the sentence, so the pack's own markup keeps
    // working and the mail's does not.
    const std::string escaped[] = {"&lt;b&gt;7&lt;/b&gt;"};
    EXPECT_EQ(window->detailTxt()->text(), ui::DiversityManager::getString("ArenaUI", "arenaDayContent", escaped));
}

} // namespace
} // namespace kv::social
