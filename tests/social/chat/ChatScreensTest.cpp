#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/BaseServices.h"
#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/WordFilter.h"
#include "game/RunContext.h"
#include "game/player/CountDownManager.h"
#include "game/player/CountDowns.h"
#include "kit/Button.h"
#include "kit/ScrollBar.h"
#include "net/messages/social/playerMsg.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "social/SocialServices.h"
#include "social/chat/ChatBtn.h"
#include "social/chat/ChatInfoUI.h"
#include "social/chat/ChatManager.h"
#include "social/chat/ChatNewUI.h"
#include "social/chat/MessageScope.h"
#include "tests/kit/KitTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "ui/text/DiversityManager.h"

using namespace kv;
using namespace kv::social;
using net::messages::PlayerReceiveMsgNotify;

namespace {

std::string readContent(const std::string& relative)
{
    std::ifstream file(test::sourceDir() / "demo" / "world" / "content" / relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The panel, window and button over the demo language pack, without a connection: what they send is counted.
class ChatScreens : public ::testing::Test {
protected:
    // The case's run: the chat's slot, the game context and the countdowns.
    kv::test::FeatureRun<SocialServices> m_caseRun;
    SocialServices& services = m_caseRun.services<SocialServices>();
    void SetUp() override
    {
        auto pack = std::make_shared<rapidjson::Document>();
        ASSERT_EQ(base::JSONUtil::parse(*pack, readContent("config/idc.json")), "");
        ui::DiversityManager::init(pack);
        base::Environment::setAppClock([this] { return static_cast<double>(now); });
        base::WordFilter::init({"bad"});
    }
    static PlayerReceiveMsgNotify line(std::string from, std::string content, std::int32_t scope = 5)
    {
        PlayerReceiveMsgNotify notify;
        notify.fromName = std::move(from);
        notify.content = std::move(content);
        notify.scope = scope;
        return notify;
    }
    static void typeInto(ChatInfoUI& panel, std::u32string text) { panel.chatInput().textfield().typeText(text); }

    std::int64_t now = 1000;
};

// Fifteen smileys at one and a half times their size, five to a row in cells of 65 × 55.
TEST_F(ChatScreens, TheSmileyBoxHoldsFifteenSmileysFiveARow)
{
    ChatInfoUI panel("GameNormalFont");
    scene::Sprite* box = panel.smileyContainer();
    ASSERT_EQ(box->numChildren(), 16); // the background first
    for (std::int32_t i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        const scene::DisplayObject* smiley = box->getChildAt(i + 1);
        EXPECT_DOUBLE_EQ(smiley->width(), SmileySprites::SIZE * ChatInfoUI::SMILEY_SCALE);
        EXPECT_DOUBLE_EQ(smiley->x(), 14 + 65 * (i % 5) + (65 - SmileySprites::SIZE) / 2);
        EXPECT_DOUBLE_EQ(smiley->y(), 7 + 55 * (i / 5) + (55 - SmileySprites::SIZE) / 2);
    }
}

// The outgoing content is what the input holds when it is sent: a smiley deleted is not sent.
TEST_F(ChatScreens, TheContentIsBuiltFromTheInputAtSendTime)
{
    ChatInfoUI panel("GameNormalFont");
    panel.chatInput().textfield().setFocus(false);
    typeInto(panel, U"ab");
    EXPECT_EQ(panel.getInputBuyStr().encode(), "ab&@");
    panel.insertSmiley(3);
    panel.insertSmiley(0);
    EXPECT_EQ(panel.getInputBuyStr().encode(), "ab&@3&%2&$0&%2");
    panel.chatInput().textfield().backspace();
    EXPECT_EQ(panel.getInputBuyStr().encode(), "ab&@3&%2");
    // A smiley picked in the middle stands where it was put.
    panel.chatInput().setCaretIndex(1);
    panel.insertSmiley(5);
    EXPECT_EQ(panel.getInputBuyStr().encode(), "ab&@5&%1&$3&%2");
    // A typed code is a smiley too.
    panel.chatInput().setCaretIndex(panel.chatInput().contentLength());
    typeInto(panel, U"/");
    typeInto(panel, U"o");
    EXPECT_EQ(panel.getInputBuyStr().encode(), "ab&@5&%1&$3&%2&$14&%2");
}

// The input takes no markup character nor the placeholder, and refuses whole a text past 60 UTF-8 bytes.
TEST_F(ChatScreens, TheInputRefusesWhatWouldPassItsLimit)
{
    ChatInfoUI panel("GameNormalFont");
    typeInto(panel, U"a<b>&c\u3000");
    EXPECT_EQ(panel.chatInput().content(), "abc");
    typeInto(panel, std::u32string(55, U'x')); // 58 bytes
    typeInto(panel, U"xyz"); // 61: refused whole
    EXPECT_EQ(panel.chatInput().content().size(), 58u);
    typeInto(panel, U"xy");
    EXPECT_EQ(panel.chatInput().content().size(), 60u);
    panel.insertSmiley(1); // three more bytes
    EXPECT_EQ(panel.chatInput().numSprites(), 0);
}

// Received text shows as written: markup characters stay, codes stay text, smileys stand at their positions.
TEST_F(ChatScreens, ALineShowsItsTextAsWrittenWithSmileysInPlace)
{
    ChatInfoUI panel("GameNormalFont");
    ChatLine l;
    l.header = "<font color = '#50afff'>[x]y[1:2]:</font> ";
    l.offset = 11;
    l.content = ChatContent::parse("a<b>&c and/or /a&@0&%3");
    panel.addShowMessage(l);
    RichTextField& view = panel.chatView();
    EXPECT_EQ(view.text(), "[x]y[1:2]: a<b>&c and/or /a");
    ASSERT_EQ(view.numSprites(), 1);
    EXPECT_EQ(view.spriteSource(14), "jAcid_smiley"); // after "a<b"
    EXPECT_TRUE(view.isSpriteAt(14));
    panel.addShowMessage(l);
    EXPECT_EQ(view.numSprites(), 2);
    EXPECT_TRUE(view.isSpriteAt(view.contentLength() - 14)); // the second line's, after its line feed
}

// The header: colour, title, escaped sender, the time without leading zeros; the offset counts what shows.
TEST_F(ChatScreens, TheHeaderAndItsOffset)
{
    // 09:05 on the device's own clock, wherever the machine stands.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 2;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_isdst = -1;
    const double at = static_cast<double>(std::mktime(&local)) * 1000.0;
    base::Environment::setWallClock([at] { return at; });
    // The server's clock stands three hours and seventeen minutes behind: the line keeps the player's time.
    base::Environment::setServerTimeRatio((3 * 60 + 17) * 60 * 1000.0);
    auto window = ui::KvUIBase::create<ChatNewUI>(services.chat());
    ChatLine world = window->msgFactory(line("name", "hi&@"));
    EXPECT_EQ(world.header, "<font color = '#50afff'>[全部]name[9:5]:</font> ");
    const std::string clock = "9:5";
    EXPECT_EQ(world.offset, 2 + 4 + static_cast<std::int32_t>(clock.size()) + 6);
    ChatLine system = window->msgFactory(line("gm", "x&@", MessageScope::CHANNEL_SYSTEM));
    EXPECT_TRUE(system.header.starts_with("<font color = '#ff0000'>[系统]gm["));
    ChatLine privateLine = window->msgFactory(line("p", "x&@", MessageScope::CHANNEL_PRIVATE));
    EXPECT_TRUE(privateLine.header.starts_with("<font color = '#50afff'>[]p["));
    EXPECT_EQ(privateLine.offset, 1 + static_cast<std::int32_t>(clock.size()) + 6);
}

// What peers send cannot reach the markup: every row shows as typed.
TEST_F(ChatScreens, HostileLinesShowAsTyped)
{
    auto window = ui::KvUIBase::create<ChatNewUI>(services.chat());
    const struct {
        std::string from, content, shown;
        std::int32_t smileys;
    } rows[] = {
        {"a", "&@99&%-3", "", 0},
        {"a", "x&#9&*y&@0&%1", "x&#9&*y", 1},
        {"a", "big&@1&%2147483648", "big", 0},
        {"<img src=x>", "<img src=x>&@", "<img src=x>", 0},
        {"<font color='#f00'>", "<font color='#f00'>red</font>&@", "<font color='#f00'>red</font>", 0},
        {"&amp;", "&amp;&lt;&@", "&amp;&lt;", 0},
        {"a", "a bad word&@", "a *** word", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.content);
        ChatInfoUI panel("GameNormalFont");
        const ChatLine shown = window->msgFactory(line(row.from, row.content));
        panel.addShowMessage(shown);
        const std::string text = panel.chatView().text();
        EXPECT_TRUE(text.starts_with("[全部]" + row.from + "[")) << text;
        EXPECT_TRUE(text.ends_with("]: " + row.shown)) << text;
        EXPECT_EQ(panel.chatView().numSprites(), row.smileys);
    }
}

// The view holds the history's fifty lines: the oldest leaves with its smileys as a new one comes, and a
// line of 100,000 characters is cut to what a line may carry, so the lines after it still show.
TEST_F(ChatScreens, TheViewHoldsFiftyLinesAndAHugeLineSilencesNoLaterOne)
{
    auto window = ui::KvUIBase::create<ChatNewUI>(services.chat());
    ChatInfoUI panel("GameNormalFont");
    std::string huge = std::string(100000, 'h') + "&@";
    for (int i = 0; i < 10000; ++i)
        huge += (i ? "&$" : "") + std::to_string(i % 15) + "&%" + std::to_string(i);
    panel.addShowMessage(window->msgFactory(line("a", huge)));
    EXPECT_EQ(panel.chatView().numSprites(), static_cast<std::int32_t>(ChatContent::MAX_SMILEYS));
    for (int i = 0; i < 120; ++i)
        panel.addShowMessage(window->msgFactory(line("a", "n" + std::to_string(i) + "&@0&%0")));
    EXPECT_EQ(panel.viewLines(), ChatInfoUI::VIEW_LINES);
    const std::string text = panel.chatView().text();
    EXPECT_EQ(text.find("hhh"), std::string::npos) << "the huge line has left";
    EXPECT_EQ(text.find("]: n69\n"), std::string::npos);
    EXPECT_TRUE(text.starts_with("[全部]a[")) << text.substr(0, 40);
    EXPECT_NE(text.find("]: n70\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("]: n119")) << text.substr(text.size() - 40);
    EXPECT_EQ(panel.chatView().numSprites(), 50) << "one smiley per kept line";
    for (const auto& [index, sprite] : panel.chatView().spriteRenderer().sprites())
        EXPECT_TRUE(panel.chatView().isSpriteAt(index)) << index;
}

// The view follows a drag of its text; its scroll bar shows where the view stands once there is something to
// scroll, and a drag of the bar's thumb moves the view too.
TEST_F(ChatScreens, TheViewScrollsByADragAndByItsScrollBar)
{
    test::KitScene kit;
    scene::TouchProcessor processor{kit.stage.get()};
    auto panel = std::make_shared<ChatInfoUI>("GameNormalFont");
    kit.stage->addChild(panel);
    // The input below the view, as the window lays them.
    scene::Sprite inputPlace;
    inputPlace.setY(560);
    panel->setTxtPoint(nullptr, &inputPlace);
    auto window = ui::KvUIBase::create<ChatNewUI>(services.chat());
    TextRenderer& text = panel->chatView().textfield();
    kit::ScrollBar& bar = panel->scrollBar();
    auto touch = [&](std::string_view phase, double x, double y) {
        processor.enqueue(1, phase, x, y);
        processor.advanceTime(1.0 / 60);
        kit.frame();
    };
    auto drag = [&](double x, double fromY, double toY) {
        touch(scene::TouchPhase::BEGAN, x, fromY);
        touch(scene::TouchPhase::MOVED, x, (fromY + toY) / 2);
        touch(scene::TouchPhase::MOVED, x, toY);
        touch(scene::TouchPhase::ENDED, x, toY);
    };

    panel->addShowMessage(window->msgFactory(line("a", "the only line&@")));
    kit.frame();
    EXPECT_FALSE(bar.visible()) << "nothing to scroll";
    for (int i = 1; i < 50; ++i)
        panel->addShowMessage(window->msgFactory(line("a", "line " + std::to_string(i) + "&@")));
    kit.frame();
    const std::int32_t last = text.maxScrollV();
    ASSERT_GT(last, 20);
    EXPECT_EQ(text.scrollV(), last) << "a new line shows the end";
    EXPECT_TRUE(bar.visible());
    EXPECT_EQ(bar.maximum(), last);
    EXPECT_EQ(bar.value(), last);

    // Down by four lines' height: four lines back.
    const double lineHeight = text.getLineMetrics(0).height;
    drag(300, 100, 100 + 4 * lineHeight);
    EXPECT_EQ(text.scrollV(), last - 4);
    EXPECT_EQ(bar.value(), last - 4);
    // Far down, a screen's height at a time: the first line; up again: the last.
    for (int i = 0; i < 3; ++i)
        drag(300, 10, 540);
    EXPECT_EQ(text.scrollV(), 1);
    EXPECT_EQ(bar.value(), 1);
    for (int i = 0; i < 4; ++i)
        drag(300, 390, 0);
    EXPECT_EQ(text.scrollV(), last);

    // The thumb to the top of the bar and back to its bottom.
    kit::Button& thumb = *bar.thumb();
    const double x = bar.x() + ChatInfoUI::SCROLL_BAR_WIDTH / 2;
    const double thumbMiddle = bar.y() + thumb.y() + thumb.height() / 2;
    drag(x, thumbMiddle, thumbMiddle - ChatInfoUI::VIEW_HEIGHT);
    EXPECT_EQ(text.scrollV(), 1);
    const double top = bar.y() + thumb.y() + thumb.height() / 2;
    drag(x, top, top + ChatInfoUI::VIEW_HEIGHT);
    EXPECT_EQ(text.scrollV(), last);
}

// A news-ticker line reaches neither the history nor the view; every other line is kept.
TEST_F(ChatScreens, TickerLinesAreIgnoredAndTheRestKept)
{
    auto window = ui::KvUIBase::create<ChatNewUI>(services.chat());
    window->receiveMsg(line("news", "ticker", MessageScope::SCROLL_SYSTEM));
    EXPECT_TRUE(window->history().allMsg().empty());
    window->receiveMsg(line("a", "one&@"));
    window->receiveMsg(line("b", "two&@", MessageScope::CHANNEL_TEAM));
    EXPECT_EQ(window->history().allMsg().size(), 2u);
    EXPECT_EQ(window->history().privateMsg().size(), 1u);
    EXPECT_EQ(ChatManager::getMsg(5), &window->history().allMsg());
    // Back at the login scene the windows are reset: nothing of this player's chat stays.
    window->recoveryToInit();
    EXPECT_TRUE(window->history().allMsg().empty());
    EXPECT_TRUE(window->history().privateMsg().empty());
}

// The history is the run's: what one window heard, the next window made with the run's history draws.
TEST_F(ChatScreens, TheHistoryIsTheRunsAndOutlivesItsWindow)
{
    auto window = ui::KvUIBase::create<ChatNewUI>(services.chat());
    window->receiveMsg(line("a", "kept&@"));
    EXPECT_EQ(&window->history(), &services.chat());
    window.reset();
    ASSERT_EQ(services.chat().allMsg().size(), 1u);
    auto next = ui::KvUIBase::create<ChatNewUI>(services.chat());
    next->showTypeMsg(MessageScope::CHANNEL_WORLD);
    EXPECT_TRUE(next->chatInfo().chatView().text().ends_with("]: kept")) << next->chatInfo().chatView().text();
}

// Three lines in a window of twenty seconds; the fourth locks; after a pause three more go without a lock.
TEST_F(ChatScreens, TheSendWindowAdmitsThreeLinesAndEndsByItself)
{
    auto window = ui::KvUIBase::create<ChatNewUI>(services.chat());
    ChatInfoUI& panel = window->chatInfo();
    auto send = [&](std::u32string text) {
        typeInto(panel, text);
        window->onSendMsg();
    };
    window->onSendMsg(); // an empty input sends nothing
    EXPECT_EQ(window->hasSendTime(), 0);
    for (const auto* text : {U"one", U"two", U"three"}) {
        send(text);
        // What was sent leaves the input at once.
        EXPECT_EQ(panel.chatInput().contentLength(), 0);
    }
    EXPECT_EQ(window->hasSendTime(), 3);
    EXPECT_FALSE(window->sendLocked());
    send(U"four");
    EXPECT_TRUE(window->sendLocked());
    EXPECT_EQ(panel.chatInput().content(), "four");
    now += ChatNewUI::_limit_time;
    window->disableSend(); // the lock's countdown at zero
    EXPECT_FALSE(window->sendLocked());
    EXPECT_EQ(window->hasSendTime(), 0);

    // Three lines, then a pause longer than the window: the next three go without a lock.
    panel.clearInput();
    for (const auto* text : {U"a", U"b", U"c"})
        send(text);
    now += 25000;
    for (const auto* text : {U"d", U"e", U"f"}) {
        send(text);
        EXPECT_FALSE(window->sendLocked());
    }
    EXPECT_EQ(window->hasSendTime(), 3);
}

// The button's preview: a marker per smiley at its place, the first 25 characters and three dots.
TEST_F(ChatScreens, TheButtonPreviewsTheLastLine)
{
    const std::string marker = "[表情]";
    EXPECT_EQ(ChatBtn::previewText("pqrs&@3&%0&$5&%2", marker), "[表情]pq[表情]rs...");
    EXPECT_EQ(ChatBtn::previewText("hello&@", marker), "hello...");
    EXPECT_EQ(ChatBtn::previewText(std::string(40, 'z') + "&@", marker), std::string(25, 'z') + "...");
    EXPECT_EQ(ChatBtn::previewText("ab&@0&%99&$junk&$1&%0", marker), "[表情]ab[表情]...");
    EXPECT_EQ(ChatBtn::previewText("a bad&@", marker), "a ***...");
}

} // namespace
