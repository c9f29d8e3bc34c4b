#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hud/ClientListeners.h"
#include "hud/ticker/TickerText.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Event;
}
namespace kv::ui {
class KvTextField;
}

namespace kv::net::messages {
class PlayerReceiveMsgNotify;
}

namespace kv::hud {

// The news ticker: the server's scrolling announcements run right to left across a strip, one after another,
// with item, soul-equipment and rank markers shown as coloured names. It opens itself when an announcement
// arrives and closes itself when nothing is left to show.
class RunningTextUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::RunningTextUI;
    static constexpr std::string_view LAYOUT = "RunningTextUIMC";
    static constexpr std::string_view UI_RES = "ui/runningText/runningText.atf";
    static constexpr std::int32_t SCROLL_SYSTEM = 109;
    static constexpr double BG_Y = -236;
    static constexpr double FIELD_OVERLAP = 6;
    static constexpr std::uint32_t TEXT_COLOR = 0xF5E1AB;

    // The instance the registry made (null before, and after it went), as the window system holds it.
    static RunningTextUI* inc();
    // What the item and soul markers name; the rank marker names the language pack's "equipRank" texts.
    void setNames(TickerNames names);

    RunningTextUI();
    ~RunningTextUI() override;

    // Queues an announcement (markup and markers as the server writes them); false when the queue is full.
    bool addMessage(std::string_view value, bool isFirst = false);
    void setShowUI(bool value);

    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    void destory() override;
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    // One frame of scrolling (the frame listener calls it while the ticker is shown).
    void onEnterFrame();

    std::size_t maxMsg() const { return m_maxMsg; }
    double runSpeed() const { return m_runSpeed; }
    std::size_t queued() const { return m_queued; }
    // The fields of the announcement on show, left to right.
    const std::vector<std::shared_ptr<ui::KvTextField>>& textArr() const { return m_textArr; }
    scene::Sprite* pointText() const { return m_pointText.get(); }
    double stripLeft() const { return m_bgX; }
    double stripRight() const { return -m_bgX; }

    static constexpr std::size_t MAX_CODE = 30;
    // Bounds no real announcement reaches: longer text is cut, and pieces past the last field are dropped
    // (each field is a texture of its own), both with a log line.
    static constexpr std::size_t MAX_MESSAGE_UNITS = 2000;
    static constexpr std::size_t MAX_FIELDS = 200;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void receiveMsg(const net::messages::PlayerReceiveMsgNotify& notify);
    void freshInfo();
    void initText(const TickerLine& line);
    std::shared_ptr<ui::KvTextField> makeField() const;
    static TickerNames withRanks(TickerNames names);

    TickerNames m_names;

    // The queue is a ring over kept lines, and the fields are kept too (as many as the most pieces a line had;
    // those the line on show does not use are off the strip): each announcement writes over the room an
    // earlier one left, so the ticker takes no memory for a line of a shape it has shown before.
    std::vector<TickerLine> m_queue;
    std::size_t m_queueHead = 0;
    std::size_t m_queued = 0;
    TickerLine m_line;
    TickerLine m_runs;
    TickerLine m_pieces;
    std::vector<std::shared_ptr<ui::KvTextField>> m_fields;
    std::size_t m_maxMsg = 10;
    double m_runSpeed = 5;
    bool m_showUI = true;
    std::shared_ptr<scene::Sprite> m_pointMsg;
    std::shared_ptr<scene::DisplayObject> m_textBg;
    std::shared_ptr<scene::Sprite> m_pointText;
    std::vector<std::shared_ptr<ui::KvTextField>> m_textArr;
    double m_bgX = -400;
    ClientListeners m_listeners;
    scene::Subscription m_frame;
};

} // namespace kv::hud
