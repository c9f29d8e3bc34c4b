// The window layouts of the demo content (tools/content/window_layouts.py): every document of the demo reads
// without a logged mistake, every picture a layout names is a frame of its window's atlas, and each layout
// builds into a window on headless Mesa. KV_LAYOUT_SHOTS=DIR keeps one picture per layout to look at; the HUD
// is compared with a stored image (KV_UPDATE_GOLDEN=1 rewrites it).
#include <gtest/gtest.h>
#include <optional>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "kit/KitMobileTheme.h"
#include "kit/ListCollection.h"
#include "kit/TabBar.h"
#include "platform/Log.h"
#include "platform/gpu/PngWriter.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/DemoContentSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvImageButton.h"
#include "ui/font/GameFontManager.h"
#include "ui/layout/LayoutReader.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/AtlasUse.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

#include <rapidjson/document.h>

namespace kv::ui {
namespace {

using CCM = CommonComponentManager;

using test::addDemoAtlas;
using test::readFile;

enum class Origin { Stage, Centre, Row };

// Each layout of the wave with the atlas its window draws its own pictures from (empty: it names none) and
// where the window puts the layout's origin.
struct WindowLayout {
    const char* layout;
    const char* atlas;
    Origin origin;
};

const std::vector<WindowLayout>& windowLayouts()
{
    static const std::vector<WindowLayout> all{
        {"FunctionBarUIMC", "ui/functionBar/functionBar.atf", Origin::Stage},
        {"FuncationPromptMC", "ui/functionBar/functionBar.atf", Origin::Stage},
        {"HeadUIMC", "ui/head/head.atf", Origin::Stage},
        {"leftUIMC", "ui/left/left.atf", Origin::Stage},
        {"rightShowUIMC", "ui/rightShow/rightShow.atf", Origin::Stage},
        {"commonTopMC", "", Origin::Stage},
        {"RunningTextUIMC", "ui/runningText/runningText.atf", Origin::Centre},
        {"headBarUIMC", "", Origin::Row},
        {"funcAdvanceUIMC", "", Origin::Row},
        {"ContinualSkillUIMC", "ui/continualSkill/continualSkill.atf", Origin::Stage},
        {"HeadNumBarUIMC", "ui/continualSkill/continualSkill.atf", Origin::Row},
        {"PlayerSpUIMC", "ui/sp/playerSp.atf", Origin::Centre},
        {"BattleUIMC", "ui/battle/battle.atf", Origin::Stage},
        {"BattleEnergyUIMC", "ui/battle/battle.atf", Origin::Row},
        {"BattleComboUIMC", "ui/battle/battle.atf", Origin::Row},
        {"BattleUIHpMC", "ui/battle/battle.atf", Origin::Stage},
        {"BattleWeaponIcon", "", Origin::Row},
        {"BattleUIHpItemMC", "ui/battle/battle.atf", Origin::Stage},
        {"BattleLoadingUIMC", "ui/battleLoading/battleLoading.atf", Origin::Stage},
        {"BattleMatchUIMC", "ui/battleMatch/battleMatch.atf", Origin::Stage},
        {"MatchPlayerUIMC", "ui/battleMatch/battleMatch.atf", Origin::Row},
        {"BattleWinLoseUIMC", "ui/battleResult/battleResult.atf", Origin::Centre},
        {"BattleMercenaryBarUIMC", "ui/battleResult/battleResult.atf", Origin::Row},
        {"CommonWinLoseUIMC", "ui/battleResult/battleResult.atf", Origin::Centre},
        {"BattleBonusUIMC", "ui/battleBonus/battleBonus.atf", Origin::Centre},
        {"TrusteeshipUIMC", "ui/trusteeship/trusteeship.atf", Origin::Centre},
        {"FightingEffUIMC", "ui/fightingEff/fightingEff.atf", Origin::Centre},
        {"BattleNewsMC", "ui/news/news.atf", Origin::Row},
        {"BattleReportMC", "ui/news/news.atf", Origin::Row},
        {"ChatBtnUIMC", "ui/chat/chat.atf", Origin::Stage},
        {"ChatUIMC", "ui/chat/chat.atf", Origin::Centre},
        {"PlotDialogUIMC", "ui/plotDialogUI/plotDialogUI.atf", Origin::Stage},
        {"bubbleDialogUIMC", "ui/bubbleDialog/bubbleDialog.atf", Origin::Row},
        {"playerSettingUIMC", "ui/playerSetting/playerSetting.atf", Origin::Centre},
        {"selectSettingUIMC", "ui/playerSetting/playerSetting.atf", Origin::Centre},
        {"headSettingUIMC", "", Origin::Centre},
        {"AddNewItemUIMC", "", Origin::Centre},
        {"ItemAddNewUIMC", "ui/itemAdd/itemAdd.atf", Origin::Centre},
        {"ItemAddedTipUIMC", "", Origin::Centre},
        {"AddItemInfoUIMC", "ui/itemAdd/itemAdd.atf", Origin::Row},
        {"ClearItemAddUIMC", "", Origin::Centre},
        {"ClearItemAddBarUIMC", "", Origin::Row},
        {"UpgradeUIMC", "ui/upgrade/upgrade.atf", Origin::Stage},
        {"levelForenoticeUIMC", "", Origin::Centre},
    };
    return all;
}

const WindowLayout* findWindowLayout(std::string_view layout)
{
    for (const WindowLayout& entry : windowLayouts())
        if (entry.layout == layout)
            return &entry;
    return nullptr;
}

void addWindowArt()
{
    addDemoAtlas(CCM::UI_RES);
    addDemoAtlas(CCM::UI_RES_2X);
    // Held for the run, as the client's common setup holds them: nothing else counts them here.
    UITextureCache::holdAtlas(CCM::UI_RES);
    UITextureCache::holdAtlas(CCM::UI_RES_2X);
    std::vector<std::string> added;
    for (const WindowLayout& entry : windowLayouts()) {
        const std::string atlas = entry.atlas;
        if (!atlas.empty() && std::find(added.begin(), added.end(), atlas) == added.end()) {
            addDemoAtlas(atlas);
            added.push_back(atlas);
        }
    }
}

// A window as the wave's windows build theirs: pictures and picture buttons ("_down" pressed) from its own
// atlas, empty containers for location points, nested layouts and icon slots.
class LayoutWindow : public KvUIBase {
public:
    LayoutWindow(LayoutDefPtr layout, std::string atlas)
        : KvUIBase(std::move(layout))
        , m_atlas(std::move(atlas))
        , m_atlasUse(*this, m_atlas)
    {
    }

protected:
    DisplayObjectPtr getOtherComponent(const LayoutChild& child) override
    {
        if (child.kind == "UIImage") {
            auto texture = UITextureCache::getSubUITextureByRes(m_atlas, child.str("imageName").value_or(""));
            return texture ? std::make_shared<scene::Image>(texture) : nullptr;
        }
        if (child.base == LayoutBase::ImageButton) {
            const std::string type = child.str("imageType").value_or("");
            return std::make_shared<KvImageButton>(UITextureCache::getSubUITextureByRes(m_atlas, type),
                                                   UITextureCache::getSubUITextureByRes(m_atlas, type + "_down"));
        }
        if (child.base == LayoutBase::IconAnchorage) {
            // An empty slot shows the common slot frame at the slot's size.
            auto slot = CommonAtlas::getCommonImage("iconBag");
            if (slot) {
                slot->setWidth(child.width);
                slot->setHeight(child.height);
            }
            return slot;
        }
        return std::make_shared<scene::Sprite>();
    }

private:
    std::string m_atlas;
    // Placed on the stage by hand, not shown: it counts its atlas while it stands there.
    StageAtlasUse m_atlasUse;
};

class WindowLayouts : public ::testing::Test {
protected:
    void SetUp() override { addWindowArt(); }
    void TearDown() override { skins.reset(); }

    test::RecordingScene scene;
    test::UiResources resources;
    test::UiClean clean;
    std::optional<CommonSkins> skins;
};

TEST_F(WindowLayouts, EveryDemoLayoutReadsWithoutAMistake)
{
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::demoContent() / "ui" / "layout")) {
        const std::string className = entry.path().stem().string();
        std::string error;
        auto layout = LayoutReader::read(readFile(entry.path()), className, &error);
        EXPECT_TRUE(layout) << error;
        if (layout) {
            EXPECT_EQ(layout->className, className);
        }
        ++read;
    }
    for (const WindowLayout& entry : windowLayouts())
        EXPECT_TRUE(
            std::filesystem::exists(test::demoContent() / "ui" / "layout" / (std::string(entry.layout) + ".json")))
            << entry.layout;
    EXPECT_GE(read, 14);
}

TEST_F(WindowLayouts, EveryPictureALayoutNamesIsAFrameOfItsAtlas)
{
    skins.emplace();
    for (const WindowLayout& entry : windowLayouts()) {
        SCOPED_TRACE(entry.layout);
        LayoutLibrary::add(entry.layout,
                           readFile(test::demoContent() / "ui" / "layout" / (std::string(entry.layout) + ".json")));
        auto layout = LayoutLibrary::get(entry.layout);
        ASSERT_TRUE(layout);
        for (const LayoutChild& child : layout->children) {
            SCOPED_TRACE(child.name);
            if (child.kind == "UIImage" && child.str("imageName")) {
                EXPECT_TRUE(UITextureCache::getSubUITextureByRes(entry.atlas, *child.str("imageName")));
            } else if (child.base == LayoutBase::ImageButton) {
                const std::string type = child.str("imageType").value_or("");
                EXPECT_TRUE(UITextureCache::getSubUITextureByRes(entry.atlas, type));
                EXPECT_TRUE(UITextureCache::getSubUITextureByRes(entry.atlas, type + "_down"));
            } else if (child.kind == "UICommonImageTP") {
                EXPECT_TRUE(CommonAtlas::getCommonTexture(child.str("imageName").value_or("")));
            } else if (child.base == LayoutBase::Scale9Image) {
                EXPECT_TRUE(CCM::getScale9Textures(child.str("imageSkin").value_or("9s_0")));
            } else if (child.base == LayoutBase::Scale3Image) {
                EXPECT_TRUE(CCM::getScale3Textures(child.str("imageSkin").value_or(""),
                                                   child.str("direction").value_or("horizontal")));
            }
        }
    }
}

// The emoticons, numbered 0 to 14 in this order, and the picker's background are picture symbols: documents
// without children drawn by the chat atlas's frame of the same name. The picker lays them five to a row on
// its background.
TEST_F(WindowLayouts, EmoticonsArePicturesOfTheChatAtlas)
{
    const std::vector<std::string> emoticons{"jAcid_smiley",  "jCool_smiley", "jEyelash_smiley", "jGawp_smiley",
                                             "jGrin_smiley",  "jHmm_smiley",  "jHuh_smiley",     "jKiss_smiley",
                                             "jLaugh_smiley", "jSad_smiley",  "jShocked_smiley", "jUnhappy_smiley",
                                             "jWhat_smiley",  "jWink_smiley", "jPebble_smiley"};
    constexpr std::string_view chat = "ui/chat/chat.atf";
    auto background = UITextureCache::getSubUITextureByRes(chat, "smileyBg");
    ASSERT_TRUE(background);
    double widest = 0, tallest = 0;
    for (const std::string& name : emoticons) {
        SCOPED_TRACE(name);
        std::string error;
        auto layout =
            LayoutReader::read(readFile(test::demoContent() / "ui" / "layout" / (name + ".json")), name, &error);
        ASSERT_TRUE(layout) << error;
        EXPECT_TRUE(layout->children.empty());
        auto picture = UITextureCache::getSubUITextureByRes(chat, name);
        ASSERT_TRUE(picture);
        widest = std::max(widest, picture->width());
        tallest = std::max(tallest, picture->height());
    }
    EXPECT_EQ(emoticons[0], "jAcid_smiley");
    EXPECT_EQ(emoticons[14], "jPebble_smiley");
    EXPECT_LE(5 * widest, background->width());
    EXPECT_LE(3 * tallest, background->height());
    EXPECT_TRUE(LayoutReader::read(readFile(test::demoContent() / "ui" / "layout" / "smileyBg.json"), "smileyBg"));
}

// Every layout on a stage of the design size, its origin where its window puts it.
class LayoutShots : public ::testing::Test {
protected:
    static constexpr int kWidth = 1152;
    static constexpr int kHeight = 768;

    std::optional<CommonSkins> skins;
    void SetUp() override
    {
        KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
        addWindowArt();
        auto texts = std::make_shared<rapidjson::Document>();
        const std::string pack = readFile(test::demoContent() / "config" / "idc.json");
        texts->Parse(pack.c_str(), pack.size());
        DiversityManager::init(texts);
        skins.emplace();
        stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x1B2130);
        root = std::make_shared<scene::Sprite>();
        stage->addChild(root);
        theme = std::make_unique<kit::KitMobileTheme>(root, false);
        CCM::registerInitializers(*theme);
    }
    void TearDown() override
    {
        if (root)
            root->removeChildren(0, -1, true);
        theme.reset();
        skins.reset();
    }

    // Builds the layout's window on the stage; false (with the log) when anything was logged on the way.
    ::testing::AssertionResult place(std::string_view name, double x = NAN, double y = NAN, double scaleX = 1)
    {
        const WindowLayout* entry = findWindowLayout(name);
        if (!entry)
            return ::testing::AssertionFailure() << name << " is not in the table";
        platform::LogCapture log;
        LayoutLibrary::add(name, readFile(test::demoContent() / "ui" / "layout" / (std::string(name) + ".json")));
        auto window = KvUIBase::create<LayoutWindow>(LayoutLibrary::get(name), entry->atlas);
        if (entry->origin == Origin::Centre) {
            window->setX(kWidth / 2);
            window->setY(kHeight / 2);
        } else if (entry->origin == Origin::Row) {
            window->setX(kWidth / 2 - 160);
            window->setY(kHeight / 2 - 60);
        }
        if (!std::isnan(x)) {
            window->setX(x);
            window->setY(y);
        }
        window->setScaleX(scaleX);
        placed = window;
        root->addChild(window);
        if (!log.lines().empty()) {
            auto failure = ::testing::AssertionFailure() << name << " logged:";
            for (const std::string& line : log.lines())
                failure << "\n  " << line;
            return failure;
        }
        return ::testing::AssertionSuccess();
    }

    platform::PixelBuffer draw(std::string_view name)
    {
        platform::PixelBuffer frame = stage->drawToBitmapData(false);
        if (const char* dir = std::getenv("KV_LAYOUT_SHOTS"))
            platform::writePng(std::filesystem::path(dir) / (std::string(name) + ".png"), frame);
        return frame;
    }

    // Hides the named children of the window placed last, as its window class does in one state.
    void hide(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            scene::DisplayObject* child = placed->getChildByName(name);
            ASSERT_TRUE(child) << name;
            child->setVisible(false);
        }
    }

    // Puts a frame of `atlas` (the common atlases when empty) at a named point of the window placed last, as
    // the window class fills its points.
    void fill(const char* point, std::string_view atlas, std::string_view frame, double scaleX = 1)
    {
        scene::DisplayObject* at = placed->getChildByName(point);
        ASSERT_TRUE(at) << point;
        auto texture =
            atlas.empty() ? CommonAtlas::getCommonTexture(frame) : UITextureCache::getSubUITextureByRes(atlas, frame);
        ASSERT_TRUE(texture) << frame;
        auto image = std::make_shared<scene::Image>(texture);
        image->setX(at->x());
        image->setY(at->y());
        image->setScaleX(scaleX);
        placed->addChild(image);
    }

    test::GpuScene gpu;
    kv::test::UiRun m_run;
    std::shared_ptr<KvUIBase> placed;
    test::UiResources resources;
    test::UiClean clean;
    std::shared_ptr<scene::Stage> stage;
    std::shared_ptr<scene::Sprite> root;
    std::unique_ptr<kit::KitMobileTheme> theme;
};

TEST_F(LayoutShots, EachLayoutBuildsWithoutALoggedFailure)
{
    for (const WindowLayout& entry : windowLayouts()) {
        EXPECT_TRUE(place(entry.layout));
        draw(entry.layout);
        root->removeChildren(0, -1, true);
    }
}

TEST_F(LayoutShots, TheHudPanelsTogether)
{
    for (const char* name :
         {"RunningTextUIMC", "HeadUIMC", "leftUIMC", "rightShowUIMC", "commonTopMC", "FunctionBarUIMC"})
        ASSERT_TRUE(place(name));
    EXPECT_TRUE(test::matchesGolden(draw("hud"), "ui/layouts/hud.png"));
}

// The stamina amount at its widest shown value stays on one line between the drop and the "+" beside it.
TEST_F(LayoutShots, TheStaminaAmountFitsBetweenItsIconAndItsPlus)
{
    ASSERT_TRUE(place("commonTopMC", 0, 0));
    auto* amount = dynamic_cast<scene::TextField*>(placed->getChildByName("txtSP"));
    scene::DisplayObject* icon = placed->getChildByName("bg_spBg");
    scene::DisplayObject* plus = placed->getChildByName("bd_addSp");
    ASSERT_TRUE(amount && icon && plus);
    amount->setText("1");
    const double lineHeight = amount->textBounds().height;
    for (const char* shown : {"100/100", "999/999"}) {
        amount->setText(shown);
        const scene::Rectangle bounds = amount->textBounds();
        EXPECT_LE(amount->x() + bounds.x + bounds.width, plus->x()) << shown;
        EXPECT_GE(amount->x() + bounds.x, icon->x() + icon->width() / 2) << shown;
        EXPECT_LT(bounds.height, lineHeight * 1.5) << shown;
    }
}

// The in-battle HUD as BattleUI assembles it: the two-sided HP panel at pointHpBar, an energy bar at each
// side's energy point (the right one mirrored) and a combo display at pointCombo.
TEST_F(LayoutShots, TheBattleHud)
{
    ASSERT_TRUE(place("BattleUIMC"));
    hide({"speedButtonX2"});
    ASSERT_TRUE(place("BattleUIHpMC", 0, 0));
    constexpr std::string_view battle = "ui/battle/battle.atf";
    fill("leftHpBar", battle, "hpBarBG");
    fill("rightHpBar", battle, "hpBarBG", -1);
    fill("roundBG", battle, "leftRound");
    fill("levelBgLeft", "", "levelBg");
    fill("levelBgRight", "", "levelBg");
    ASSERT_TRUE(place("BattleEnergyUIMC", 112, 80));
    ASSERT_TRUE(place("BattleEnergyUIMC", 1040, 80, -1));
    ASSERT_TRUE(place("BattleComboUIMC", 24, 220));
    EXPECT_TRUE(test::matchesGolden(draw("battleHud"), "ui/layouts/battleHud.png"));
}

// The formation screen's tab bar has the five formations (one per kind of battle), the chat window's the one
// "all" tab, each labelled from the language pack's tabBar section.
TEST_F(LayoutShots, TabBarsLabelTheirTabsFromTheLanguagePack)
{
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        {"ContinualSkillUIMC", {"战役", "竞技", "活动一", "活动二", "活动三"}},
        {"ChatUIMC", {"全部", "公会"}},
    };
    for (const auto& [layout, labels] : cases) {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(place(layout));
        auto* bar = dynamic_cast<kit::TabBar*>(placed->getChildByName("tabBar"));
        ASSERT_TRUE(bar);
        std::vector<std::string> shown;
        for (const auto& item : bar->dataProvider()->data())
            shown.push_back(item.at("label"));
        EXPECT_EQ(shown, labels);
    }
}

// The chat window with its emoticon picker open above the input line, and the story dialog.
TEST_F(LayoutShots, TheChatWindowAndItsPicker)
{
    ASSERT_TRUE(place("ChatUIMC"));
    constexpr std::string_view chat = "ui/chat/chat.atf";
    auto picker = std::make_shared<scene::Sprite>();
    auto background = std::make_shared<scene::Image>(UITextureCache::getSubUITextureByRes(chat, "smileyBg"));
    picker->addChild(background);
    const char* names[] = {"jAcid_smiley",    "jCool_smiley",    "jEyelash_smiley", "jGawp_smiley",  "jGrin_smiley",
                           "jHmm_smiley",     "jHuh_smiley",     "jKiss_smiley",    "jLaugh_smiley", "jSad_smiley",
                           "jShocked_smiley", "jUnhappy_smiley", "jWhat_smiley",    "jWink_smiley",  "jPebble_smiley"};
    for (int i = 0; i < 15; ++i) {
        auto face = std::make_shared<scene::Image>(UITextureCache::getSubUITextureByRes(chat, names[i]));
        face->setX(16 + 52 * (i % 5));
        face->setY(10 + 52 * (i / 5));
        picker->addChild(face);
    }
    picker->setX(kWidth / 2 - 60);
    picker->setY(kHeight / 2 + 30);
    root->addChild(picker);
    draw("chatPicker");
}

// The result screen after a won battle: the lost battle's picture, caption and banner hidden.
TEST_F(LayoutShots, TheResultScreenAfterAWin)
{
    ASSERT_TRUE(place("CommonWinLoseUIMC"));
    hide({"imageLose", "bg_imaHide", "bg_txtHide", "HerostarBg_hide"});
    EXPECT_TRUE(test::matchesGolden(draw("result"), "ui/layouts/result.png"));
}

} // namespace
} // namespace kv::ui
