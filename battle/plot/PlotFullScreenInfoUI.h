#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::engine {
class KvMapDisplay;
}
namespace kv::scene {
class DelayedCall;
class Quad;
class Sprite;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

// The full-screen sequence of a plot: the screen darkens, texts and pictures follow one another, then the
// window fades out and ends the point that showed it. Its timers belong to that point: closing the window
// cancels them, so a sequence left early never ends a later point.
class PlotFullScreenInfoUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::PlotFullScreenInfoUI;

    PlotFullScreenInfoUI();
    ~PlotFullScreenInfoUI() override;

    // `owner` is the generation of the point that shows the sequence.
    void showInfoByConfig(const base::JsonValue* infoConfig, std::uint64_t owner = 0);
    void showNextInfo();
    void clearAllInfo();
    void onCloseUI() override;

    ui::KvTextField* showText() const { return m_showText.get(); }
    scene::Sprite* showImageCon() const { return m_showImageCon.get(); }
    scene::Quad* bg() const { return m_bg.get(); }
    std::int32_t currentInfoIndex() const { return m_currentInfoIndex; }

protected:
    void onConstructed() override;

private:
    void onShowInfoComplete();
    void later(double seconds, void (PlotFullScreenInfoUI::*step)());
    void stopAll();
    void removePictures();

    std::shared_ptr<scene::Quad> m_bg;
    std::shared_ptr<scene::Sprite> m_showImageCon;
    std::shared_ptr<ui::KvTextField> m_showText;
    std::unique_ptr<rapidjson::Document> m_currentInfoConfig;
    std::int32_t m_currentInfoIndex = -1;
    std::string m_currentTextInfo;
    std::shared_ptr<scene::Tween> m_showImageTween;
    std::shared_ptr<scene::Tween> m_fadeTween;
    std::vector<std::shared_ptr<scene::DelayedCall>> m_calls;
    std::uint64_t m_owner = 0;
};

} // namespace kv::battle
