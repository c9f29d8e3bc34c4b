// Every window the game registers, shown over the town as a pop-up from where its layout puts it: it lies inside
// the screen (at the design size and after a resize to another shape), and the middle of its close button is the
// window's own (no part of the HUD lies over it). A unit test over the whole run rather than a walk: it shows the
// windows itself, one after another, and reads their geometry. With KV_WALK_SHOTS set it leaves the gallery
// there: a picture of each window over the town at each size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayerScript.h"
#include "hud/ticker/RunningTextUI.h"
#include "net/messages/records/player.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Stage.h"
#include "tests/app/PlayerWalk.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

struct Size {
    std::int32_t width;
    std::int32_t height;
};
constexpr Size kSizes[] = {{1152, 768}, {1120, 700}};
// Frames a window may take for its layout to arrive, and frames it is given to place itself once shown.
constexpr std::int32_t kBuildFrames = 30;
constexpr std::int32_t kSettleFrames = 15;
// Windows whose layout says something else than where it is: the campaign's world button is laid out by its
// bottom edge, which the campaign's code makes its top-left corner's by its height.
const std::vector<std::string> kLaidOutOtherwise = {std::string(ui::WindowName::actMapUI)};

// The windows on the UI layer now, by name.
std::vector<std::string> shownNames()
{
    std::vector<std::string> names;
    if (scene::Sprite* layer = ui::KvUIManager::uiSprite())
        for (std::int32_t i = 0; i < layer->numChildren(); ++i)
            if (auto* window = dynamic_cast<ui::KvUIBase*>(layer->getChildAt(i)))
                names.push_back(window->name());
    return names;
}

// The window on the UI layer that holds `object`, or null.
const ui::KvUIBase* windowOf(const scene::DisplayObject* object)
{
    const scene::Sprite* layer = ui::KvUIManager::uiSprite();
    while (object && object->parent() != layer)
        object = object->parent();
    return dynamic_cast<const ui::KvUIBase*>(object);
}

// Shows each registered window in turn and writes what is wrong with it into `faults`.
class Gallery {
public:
    Gallery(Size size, std::vector<std::string>& faults, std::size_t& looked)
        : m_size(size)
        , m_faults(faults)
        , m_looked(looked)
    {
    }

    PlayerScript::Status operator()(app::ClientApp& client, std::string&)
    {
        // Read when the walk reaches the town, where the registries are filled and the HUD shown.
        if (m_hud.empty()) {
            m_hud = shownNames();
            for (const std::string_view name : ui::WindowName::all)
                if (ui::KvUIManager::isRegUI(name))
                    m_names.emplace_back(name);
        }
        if (m_next >= m_names.size())
            return PlayerScript::Status::Done;
        const std::string& name = m_names[m_next];
        if (!m_window) {
            // The HUD's own windows are looked at where the town shows them.
            m_window = std::ranges::find(m_hud, name) != m_hud.end() ? ui::KvUIManager::getRegedUIInstance(name)
                                                                     : ui::KvUIManager::showUI(name, true, false);
            m_frames = 0;
            // News arriving meanwhile: the ticker comes up over whatever is shown.
            ui::KvUIManager::showUI(hud::RunningTextUI::REG_UI_NAME);
            if (!m_window) {
                m_faults.push_back(name + ": not shown");
                ++m_next;
            }
            return PlayerScript::Status::Waiting;
        }
        ++m_frames;
        const bool onLayer = m_window->parent() == ui::KvUIManager::uiSprite();
        if (!onLayer && m_frames < kBuildFrames)
            return PlayerScript::Status::Waiting;
        if (onLayer && m_frames < kSettleFrames)
            return PlayerScript::Status::Waiting;
        if (onLayer && m_window->visible()) {
            check(client, name);
            ++m_looked;
        }
        ui::KvUIManager::closeAllUI(false, &m_hud);
        m_window = nullptr;
        ++m_next;
        return PlayerScript::Status::Waiting;
    }

private:
    void check(app::ClientApp& client, const std::string& name)
    {
        scene::SceneGraph* graph = client.sceneGraph();
        scene::Stage* stage = graph ? graph->stage() : nullptr;
        if (!stage)
            return;
        const std::string at = " at " + std::to_string(m_size.width) + " x " + std::to_string(m_size.height);
        // The gallery, to look at: one picture a window and size, kept only where KV_WALK_SHOTS asks.
        if (const char* shots = std::getenv("KV_WALK_SHOTS"); shots && *shots) {
            std::filesystem::create_directories(shots);
            client.saveScreenshot(std::string(shots) + "/gallery-" + std::to_string(m_size.width) + "x" +
                                  std::to_string(m_size.height) + "-" + name + ".png");
        }
        // Stage coordinates to the window's pixels, as the scene graph maps a touch the other way.
        const scene::Rectangle& view = graph->viewPort();
        const double sx = view.width / graph->stageWidth();
        const double sy = view.height / graph->stageHeight();
        // Where the layout puts its parts: a list longer than its clip or a part sliding in is no fault.
        const std::optional<scene::Rectangle> laid = m_window->layoutBounds(stage);
        const scene::Rectangle b = laid ? *laid : m_window->contentBounds(stage);
        const double left = view.x + b.x * sx;
        const double top = view.y + b.y * sy;
        const double right = left + b.width * sx;
        const double bottom = top + b.height * sy;
        const bool otherwise = std::ranges::find(kLaidOutOtherwise, name) != kLaidOutOtherwise.end();
        if (b.width > 0 && !otherwise &&
            (left < -0.5 || top < -0.5 || right > m_size.width + 0.5 || bottom > m_size.height + 0.5))
            m_faults.push_back(name + at + ": (" + std::to_string(int(left)) + ", " + std::to_string(int(top)) +
                               ") to (" + std::to_string(int(right)) + ", " + std::to_string(int(bottom)) +
                               ") leaves the screen");
        scene::DisplayObject* button = m_window->closeButton();
        if (!button)
            return;
        const scene::Rectangle c = button->getBounds(stage);
        const scene::Point middle{c.x + c.width / 2, c.y + c.height / 2};
        const scene::DisplayObject* hit = stage->hitTest(middle, true);
        const ui::KvUIBase* owner = windowOf(hit);
        if (owner != m_window.get())
            m_faults.push_back(name + at + ": its close button " + button->name() + " is under " +
                               (owner ? owner->name()
                                : hit ? "something off the windows"
                                      : "nothing"));
    }

    Size m_size;
    std::vector<std::string>& m_faults;
    std::size_t& m_looked;
    std::vector<std::string> m_names;
    std::vector<std::string> m_hud;
    std::size_t m_next = 0;
    ui::KvUIManager::WindowPtr m_window;
    std::int32_t m_frames = 0;
};

TEST(WindowPlacement, EveryWindowOverTheTownLiesOnTheScreenWithItsCloseButtonFree)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, whose mask would cover the town.
    walk.addAccount("placer", "placer-password", "Placer");
    walk.state().updateRecord(walk.state().roleOf("placer", walk.serverId())->info.playerId,
                              [](net::messages::LocalPlayerInfo& info) { info.level = 10; });
    auto script = walk.startLoggingIn("placer");
    script->waitForWindow(ui::WindowName::headUI).waitUntil("the top bar", [](app::ClientApp& c) {
        return PlayerScript::positionOf(c, ui::WindowName::commonTopSprite, "button_Coin").has_value();
    });
    std::vector<std::string> faults;
    std::size_t looked = 0;
    // A window may take a build and a settle; some three hundred of them in one step.
    script->setTimeoutFrames(20000);
    for (const Size& size : kSizes) {
        script->resizeWindow(size.width, size.height).waitFrames(2);
        script->step("every window at " + std::to_string(size.width) + " x " + std::to_string(size.height),
                     Gallery(size, faults, looked));
    }
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();
    EXPECT_EQ(faults, std::vector<std::string>{});
    // Every screen of the game at both sizes, not a handful that happened to build.
    EXPECT_GE(looked, 2u * 90u);
}

} // namespace
} // namespace kv
