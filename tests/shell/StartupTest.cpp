/*
 * Drives the phone shell from launch to the start of the main program, against a local HTTP
 * server, a simulated stage and a loop the tests advance by hand. Each launch reads two JSON
 * files, plays a logo, asks the server for a resource host and then hands a recording main object
 * its collaborators. Stage time moves the logo through overlay.advanceTime, while requests,
 * retries and the hand-over move with the loop, so a test has to push both. The files and the
 * server's answer must be in place before launch().
 */
#include <gtest/gtest.h>

#include "platform/overlay/NativeClip.h"
#include "platform/overlay/NativeText.h"
#include "shell/PhoneShellStore.h"
#include "shell/ShellEvent.h"
#include "tests/shell/ShellFixture.h"

namespace kv::shell::test {
namespace {

// osType is pasted in without quotes, so it must be valid JSON by itself: the default gives the
// number 2, not a string.
std::string config(const std::string& resourceUrl, const std::string& osType = "2")
{
    return R"({"resourceUrl": ")" + resourceUrl + R"(", "version": "2.0", "platform": "c7", "osType": )" + osType +
           R"(, "mainSwfUrl": "res/data1"})";
}

constexpr const char* kDiversity = R"({"loading": "L", "checkUnZip": "C", "unziping": "U", "unzipdetail": "D",
                             "entering": "E"})";

class StartupTest : public ::testing::Test, protected ShellGround {
protected:
    // The factory in launch() returns this same object, so a test can read what the shell called
    // on it.
    std::shared_ptr<RecordingMain> main = std::make_shared<RecordingMain>();
    int exits = 0;
    std::vector<std::string> statuses;

    void SetUp() override
    {
        overlay.setStageSize(2048, 1536);
        writeFile(app.path() / "config.inf", config(server.baseUrl() + "/res/resourceUrl?v="));
        writeFile(app.path() / "diversity.inf", kDiversity);
        server.setBody("/res/resourceUrl", " http://res.example/ \r\n");
    }

    std::shared_ptr<PhoneShellStore> launch()
    {
        ShellServices services{loop, appRoot, storageRoot, http, overlay};
        services.exitApplication = [this] { ++exits; };
        // The shell is built before it joins the stage, so anything its creation puts on the root
        // lies below it.
        auto shell = PhoneShellStore::create(services, [this] { return main; });
        overlay.root().addChild(shell);
        return shell;
    }

    // The logo's 106 frames after its first: its 107th.
    void playLogo()
    {
        for (int i = 0; i < 106; ++i)
            overlay.advanceTime(1.0 / 30);
    }

    // A failing ASSERT here returns from this helper alone and the calling test runs on, so
    // callers that depend on the main program check for it themselves. The closing loop gives up
    // after 20 further milliseconds.
    void runToHandOver(const std::shared_ptr<PhoneShellStore>& shell)
    {
        playLogo();
        ASSERT_TRUE(loop.runUntil([&] { return !shell->resourceServerUrl().empty(); }));
        loop.advance(1);
        for (int i = 0; i < 20 && !shell->mainSwf(); ++i)
            loop.advance(1);
    }
};

TEST_F(StartupTest, RequestsTheResourceUrlAndHandsOverInOrder)
{
    auto shell = launch();
    runToHandOver(shell);
    EXPECT_EQ(server.requestCount("/res/resourceUrl"), 1);
    // The configured address ends in "?v=", so the version follows directly and the other two
    // values are appended as parameters. The finished address replaces the configured one in the
    // config object.
    EXPECT_EQ(std::string((*shell->configObject())["resourceUrl"].GetString()),
              server.baseUrl() + "/res/resourceUrl?v=2.0&platform=c7&osType=2");
    EXPECT_EQ(shell->resourceServerUrl(), "http://res.example/");
    const std::vector<std::string> order = {"setLoadAndSaveFunction",
                                            "setCheckLocalResourceFunction",
                                            "setIsFileExistsFunction",
                                            "setConfigObject",
                                            "setPlatformAdapter",
                                            "setDataCollecter",
                                            "setPush",
                                            "setExitFunction",
                                            "getDisplayObject",
                                            "startMainGame"};
    EXPECT_EQ(main->calls, order);
    EXPECT_EQ(main->resourceServerUrl, "http://res.example/");
    EXPECT_EQ(std::string((*main->config)["resServerHost"].GetString()), "http://res.example/");
    // Pointers are compared, not contents: the main program shares the shell's config object and
    // sees later changes to it.
    EXPECT_EQ(main->config.get(), shell->configObject().get());
}

TEST_F(StartupTest, QueryValuesArePercentEncoded)
{
    EXPECT_EQ(StartupIOS::encodeQueryValue("1.1.2"), "1.1.2");
    EXPECT_EQ(StartupIOS::encodeQueryValue("a&b=c d#"), "a%26b%3Dc%20d%23");
    EXPECT_EQ(StartupIOS::trim(" \thost a\r\n"), "host a");
}

TEST_F(StartupTest, LogoScalesAndStatusLineWaitsForFrame107)
{
    auto shell = launch();
    auto logo = shell->logoMc();
    ASSERT_TRUE(logo);
    // The two axes scale independently: 2048 / 1152 is about 1.78 across, while 1536 / 768 gives 2
    // down.
    EXPECT_DOUBLE_EQ(logo->scaleX(), 2048.0 / 1152);
    EXPECT_DOUBLE_EQ(logo->scaleY(), 2.0);
    EXPECT_EQ(shell->infoText()->x(), (2048 - 800) >> 1);
    EXPECT_DOUBLE_EQ(shell->infoText()->y(), 1536 - 100);
    // From frame 1, 105 steps reach frame 106, one short of the frame that reveals the status
    // line.
    for (int i = 0; i < 105; ++i)
        overlay.advanceTime(1.0 / 30);
    EXPECT_EQ(logo->currentFrame(), 106);
    EXPECT_FALSE(shell->infoText()->visible());
    overlay.advanceTime(1.0 / 30);
    EXPECT_EQ(logo->currentFrame(), 107);
    EXPECT_TRUE(shell->infoText()->visible());
    EXPECT_EQ(shell->statusText(), "L");
    // A whole second is worth 30 more frames at this rate, yet the logo holds its last one instead
    // of looping.
    overlay.advanceTime(1.0);
    EXPECT_EQ(logo->currentFrame(), 107);
}

TEST_F(StartupTest, MainDisplayLiesBeneathLogoAndStatusLineUntilComplete)
{
    auto shell = launch();
    runToHandOver(shell);
    ASSERT_TRUE(shell->mainSwf());
    EXPECT_EQ(shell->getChildIndex(main->display.get()), 0);
    EXPECT_GT(shell->getChildIndex(shell->logoMc().get()), 0);
    EXPECT_GT(shell->getChildIndex(shell->infoText().get()), shell->getChildIndex(shell->logoMc().get()));
    ShellEvent message;
    message.shellMessage = "from main";
    main->dispatchEvent(message);
    EXPECT_EQ(shell->statusText(), "from main");
    main->dispatchEventWith(scene::Event::COMPLETE);
    EXPECT_EQ(shell->numChildren(), 1u);
    EXPECT_FALSE(shell->logoMc());
    EXPECT_FALSE(shell->infoText());
    // Once the status line is gone, a late message must neither crash nor bring text back.
    main->dispatchEvent(message);
    EXPECT_EQ(shell->statusText(), "");
}

TEST_F(StartupTest, FailedRequestRetriesWithBackOffThenUsesTheFallbackHost)
{
    server.setBody("/res/resourceUrl", "gone", 500);
    auto shell = launch();
    playLogo();
    for (int attempt = 1; attempt <= 4; ++attempt) {
        // The request count rises before the answer is in, so the wait also needs the client to be
        // idle; the poll then lets the shell handle the failure.
        ASSERT_TRUE(
            loop.runUntil([&] { return server.requestCount("/res/resourceUrl") == attempt && !http.runningCount(); }));
        loop.poll();
        EXPECT_TRUE(shell->resourceServerUrl().empty() || attempt == 4);
        // Stopping one millisecond short proves the retry does not come early; the single
        // millisecond below then triggers it. The fourth failure has no delay after it, so three
        // delays serve four attempts.
        if (attempt < 4)
            loop.advance(StartupIOS::kRetryDelaysMs[attempt - 1] - 1);
        EXPECT_EQ(server.requestCount("/res/resourceUrl"), attempt);
        if (attempt < 4)
            loop.advance(1);
    }
    loop.poll();
    EXPECT_EQ(shell->resourceServerUrl(), server.baseUrl());
    loop.advance(1);
    EXPECT_TRUE(shell->mainSwf());
}

TEST_F(StartupTest, ResourceHostThatIsNoHttpUrlGivesTheFallbackHost)
{
    server.setBody("/res/resourceUrl", "javascript:alert(1)");
    auto shell = launch();
    playLogo();
    ASSERT_TRUE(loop.runUntil([&] { return !shell->resourceServerUrl().empty(); }));
    EXPECT_EQ(shell->resourceServerUrl(), server.baseUrl());
}

TEST_F(StartupTest, UnreadableConfigurationShowsTheMessageBoxAndExits)
{
    for (const char* file : {"config.inf", "diversity.inf"}) {
        // Both files are restored first, so exactly one of them is broken in each round.
        writeFile(app.path() / "config.inf", config(server.baseUrl() + "/res/resourceUrl?v="));
        writeFile(app.path() / "diversity.inf", kDiversity);
        writeFile(app.path() / file, "{not json");
        exits = 0;
        auto shell = launch();
        EXPECT_TRUE(shell->failed()) << file;
        ASSERT_EQ(overlay.root().numChildren(), 2u) << file;
        // The box was added while the shell was being created, so it is child 0 and the shell
        // child 1.
        auto box = overlay.root().getChildAt(0);
        // The click lands 130 pixels below the stage centre (1024, 768), where the box has its
        // button at scale 2.
        EXPECT_TRUE(overlay.click(1024, 768 + 60 * 2 + 10)) << file;
        EXPECT_EQ(exits, 1) << file;
        EXPECT_FALSE(overlay.root().contains(box.get()));
        overlay.root().removeChildren();
    }
}

} // namespace
} // namespace kv::shell::test
