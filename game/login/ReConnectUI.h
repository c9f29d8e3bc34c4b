#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/ReConnectAnimation.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::ui {
class KvTextField;
}

namespace kv::game {

// The busy indicator: an image alternating between the common frames "re2" and "re1" and a line of growing
// dots, stepped at most every 500 ms on the application clock while shown. Ignores touches. Until the common
// atlas is loaded the image's place stays empty.
class ReConnectUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::reConnectUI;
    static constexpr std::string_view LAYOUT = "ReConnectUIMC";

    // `captionKey`: the caption's line of the language pack's "LoginScene" section.
    explicit ReConnectUI(std::string captionKey = "reconnecting");
    ~ReConnectUI() override;

    void onShowUI() override;
    void onCloseUI() override;
    // One animation step when its time has come.
    void onEnterFrame();

    const ReConnectAnimation& animation() const { return m_time; }
    // The frame the image shows ("re1" from the layout until the first step).
    const std::string& imageFrame() const { return m_imageFrame; }
    scene::DisplayObject* reImage() const { return m_reImage.get(); }
    ui::KvTextField* conText() const { return m_conText.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void showFrame(const std::string& frame);

    std::string m_captionKey;
    ReConnectAnimation m_time;
    std::string m_imageFrame;
    std::shared_ptr<scene::DisplayObject> m_reImage;
    double m_reImageWidth = 0;
    double m_reImageHeight = 0;
    std::shared_ptr<ui::KvTextField> m_conText;
    std::shared_ptr<ui::KvTextField> m_caption;
    bool m_animating = false;
};

} // namespace kv::game
