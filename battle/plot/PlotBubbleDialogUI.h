#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::engine {
class KvMapDisplay;
}
namespace kv::scene {
class Event;
class Image;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

class PlotBubbleDialogUI;

// One speech bubble over a role: it types its text in over half a second; the first tap finishes the typing,
// the next one ends its point. A bubble belongs to the point (generation) that showed it: its closing tap
// completes only that point, and once its plot has moved past it the bubble no longer listens.
class PlotBubbleDialogBox : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "bubbleDialogUIMC";
    static constexpr double TYPE_SECONDS = 0.5;

    explicit PlotBubbleDialogBox(PlotBubbleDialogUI* parentUI);
    ~PlotBubbleDialogBox() override;
    static std::shared_ptr<PlotBubbleDialogBox> create(PlotBubbleDialogUI* parentUI);

    void setDialogContent(std::int32_t bubbleType, std::string_view speakerName, std::string_view content,
                          std::string_view headIconFrameUrd = {}, bool autoClear = true, bool clearAll = false);
    std::int32_t charIndex() const { return m_contentCharIndex; }
    void setCharIndex(double value);
    void setOwner(std::uint64_t generation) { m_owner = generation; }
    std::uint64_t owner() const { return m_owner; }
    bool typing() const { return m_charTween != nullptr; }
    void stopListening();
    void dispose() override;

    ui::KvTextField* txtSpeakerName() const { return m_txtSpeakerName.get(); }
    ui::KvTextField* txtSpeakerContent() const { return m_txtSpeakerContent.get(); }
    scene::DisplayObject* imgNextTag() const { return m_imgNextTag.get(); }

private:
    void build();
    void onShowCharComplete();
    void onTouch(scene::Event& e);

    std::shared_ptr<scene::Sprite> m_pointHeadIcon;
    std::shared_ptr<scene::Image> m_imgNextTag;
    std::shared_ptr<ui::KvTextField> m_txtSpeakerName;
    std::shared_ptr<ui::KvTextField> m_txtSpeakerContent;
    std::shared_ptr<scene::Image> m_bgImg;
    std::shared_ptr<scene::Image> m_tagImg;
    std::string m_dialogContent;
    std::shared_ptr<engine::KvMapDisplay> m_headIcon;
    std::int32_t m_contentCharIndex = 0;
    std::shared_ptr<scene::Tween> m_charTween;
    bool m_autoClear = true;
    bool m_clearAll = false;
    PlotBubbleDialogUI* m_parentUI = nullptr;
    std::shared_ptr<scene::Tween> m_nextTagTween;
    scene::Subscription m_stageTouch;
    std::uint64_t m_owner = 0;
};

// The layer of speech bubbles, built without a layout; the bubbles are its children in the order shown.
class PlotBubbleDialogUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::plotBubbleDialogUI;
    static constexpr std::string_view UI_RES = "ui/bubbleDialog/bubbleDialog.atf";
    static constexpr double EDGE_X = 250;
    static constexpr double EDGE_Y = 80;

    PlotBubbleDialogUI();
    ~PlotBubbleDialogUI() override;
    static PlotBubbleDialogUI* inc();

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    std::shared_ptr<PlotBubbleDialogBox> showBubbleDialog(const base::JsonValue* rConfig, std::int32_t atX,
                                                          std::int32_t atY);
    void closeBubbleDialog(PlotBubbleDialogBox* box, bool clearBox = false, bool clearAll = false);
    void clearAllBubbleDialog();
    // The bubbles of a plot that ended stop taking taps and leave with it.
    void onPlotEnded();
};

} // namespace kv::battle
