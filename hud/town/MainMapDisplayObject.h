#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "hud/ClientListeners.h"
#include "scene/display/Sprite.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/texture/AtlasUse.h"

namespace kv::scene {
class DelayedCall;
class TouchEvent;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::net::messages {
class BuyGemAnswer;
}

namespace kv::hud {

// One building of the town: its picture, a name plate coloured by the feature's open level, a red point, and
// a tap that opens the feature's window once its level gate lets the player in.
class MainMapDisplayObject : public scene::Sprite {
public:
    static constexpr std::string_view PICTURES = "ui/mainMap/mainMap.atf";
    static constexpr std::int64_t MOVED_TAP_MS = 100;
    static constexpr double OPEN_DELAY_S = 0.15;
    static constexpr double PLATE_HEIGHT = 33;
    static constexpr double PLATE_MIN_WIDTH = 110;
    static constexpr std::uint32_t OPEN_COLOR = 0xF5E1AB;
    static constexpr std::uint32_t LOCKED_COLOR = 0x828282;
    static constexpr std::string_view FORMATION_UI = ui::WindowName::ContinualSkill;
    static constexpr std::string_view GEM_EFF_CODE = "BXDD_001";

    // Plate width for a name drawn `textWidth` wide.
    static double plateWidthFor(double textWidth);
    // The level that opens the feature of `type` (0: open from the start).
    static std::int32_t openLevelOf(std::string_view type);
    // Bubbles up from a building whose feature starts or stops waiting for the player; its data is a
    // CampaignPrompt. The campaign screen shows a shortcut to the feature meanwhile.
    static constexpr std::string_view CAMPAIGN_PROMPT = "campaignPrompt";
    struct CampaignPrompt {
        std::string type;
        bool shown = false;
    };

    explicit MainMapDisplayObject(std::string type);
    void init();
    ~MainMapDisplayObject() override;

    const std::string& type() const { return m_type; }
    scene::DisplayObject* getRedPoint() const { return m_redPoint.get(); }
    ui::KvTextField* textField() const { return m_textField.get(); }
    scene::DisplayObject* plate() const { return m_bgImg.get(); }
    bool moved() const { return m_moved; }
    void playerLevelCheck();
    void onTouch(scene::TouchEvent& event);
    // Opens the feature (after its gate); false when nothing opened.
    bool onDoFunction();
    // The draw-box building's free draw: shown now, or once the wait has passed in server time.
    void onBuyGemAnswer(const net::messages::BuyGemAnswer& answer);
    void playGemEff();
    bool freeDrawShown() const { return m_gemShown; }
    // The arena building: the campaign prompt while a challenge can be fought now.
    void arenaRefreshGold();
    void levelUpCheckPoint();

private:
    void tellCampaign(std::string_view type, bool shown);

    std::string m_type;
    // No window lists the town's atlas: each building counts it for as long as it stands. The town comes and goes
    // with every battle, and a count that followed the stage would read the atlas again on each return.
    ui::AtlasUse m_picturesUse;
    std::int64_t m_lastTouchTime = 0;
    bool m_moved = false;
    std::shared_ptr<scene::DisplayObject> m_picture;
    std::shared_ptr<ui::KvTextField> m_textField;
    std::shared_ptr<scene::DisplayObject> m_bgImg;
    std::shared_ptr<scene::DisplayObject> m_spectacleImg;
    std::shared_ptr<scene::DisplayObject> m_redPoint;
    std::shared_ptr<scene::DelayedCall> m_delayCall;
    bool m_measured = false;
    std::shared_ptr<scene::DisplayObject> m_gemEff;
    std::shared_ptr<scene::DelayedCall> m_delecall;
    bool m_gemShown = false;
    bool m_gemEverShown = false;
    double m_timeNum = 0;
    double m_severOldtime = 0;
    ClientListeners m_listeners;
    scene::Subscription m_touch;
};

} // namespace kv::hud
