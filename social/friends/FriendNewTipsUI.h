#pragma once

#include <memory>
#include <string_view>

#include "net/messages/records/mercenary.h"
#include "scene_events/EventDispatcher.h"
#include "scene_events/geom/Point.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Image;
class Sprite;
class TextField;
class TouchEvent;
} // namespace kv::scene
namespace kv::ui {
class StarBarUI;
}

namespace kv::social {

// The card over one hero of another player's formation: name, rank plates, stars and fighting number. It
// opens beside the hero and closes at the end of the next touch anywhere after the one that opened it.
class FriendNewTipsUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::FriendNewTipsUI;
    static constexpr std::string_view LAYOUT = "friendNewTipsUIMC";
    static constexpr double OFFSET_X = 120;

    FriendNewTipsUI();

    // Fills the card for the hero and places it at `point` (the window layer's coordinates) + OFFSET_X.
    void setDetial(const net::messages::MercenaryInfo& merInfo, const scene::Point& point);
    void onShowUI() override;
    void onCloseUI() override;
    void onTouch(scene::TouchEvent& event);
    bool isOpen() const { return m_isOpen; }

    scene::TextField* nameText() const { return m_nameText.get(); }
    scene::TextField* fightingNum() const { return m_fightingNum.get(); }
    scene::Image* imgRankmax() const { return m_imgRankmax.get(); }
    ui::StarBarUI* starBar() const { return m_starBar.get(); }
    // The frame name the equipment plate shows.
    const std::string& equipRankFrame() const { return m_equipRankFrame; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    bool m_isOpen = false;
    std::string m_equipRankFrame;
    std::shared_ptr<ui::StarBarUI> m_starBar;
    std::shared_ptr<scene::TextField> m_nameText, m_fighting, m_fightingNum;
    std::shared_ptr<scene::Image> m_imgRank, m_imgRankmax;
    std::shared_ptr<scene::Sprite> m_starPoint;
    scene::Subscription m_stageTouch;
};

} // namespace kv::social
