#pragma once

#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kv::kit {
class ScrollText;
}

namespace kv::ui {

class KvButton;
class KvTextField;

// The notice window: a pop-up with a title, the game's announcement in a scrolling text and a close button.
// The registered window keeps the notice text of the moment, so it goes with the window at the end of the
// login screens; each showing takes that text.
class NoticeUI : public KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::NoticeUI;
    static constexpr std::string_view LAYOUT = "noticeUIMC";
    static constexpr std::uint32_t CONTENT_COLOR = 0x542110;
    static constexpr double CONTENT_SIZE = 24;

    // The registered window's notice text as last fetched ("" until one arrives, and with no window).
    static std::string noticContent();
    // Gives a newly fetched text to the registered window, which shows it at once, open or not; with no
    // window registered the text is dropped (logged).
    static void setNoticContent(std::string text);

    NoticeUI();

    void onShowUI() override;
    // Closes without destroying, showing the after-close window if one is set, with the close sound.
    virtual void close();

    KvButton* closebutton() const { return m_closebutton.get(); }
    KvTextField* title() const { return m_txtName.get(); }
    kit::ScrollText* content() const { return m_noticeContent.get(); }
    scene::Sprite* backgroundLayer() const { return m_flateenSprite.get(); }

protected:
    void onParseUIComponent(const LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;
    virtual void init();
    virtual void addListener();

private:
    std::string m_noticContent;
    std::shared_ptr<KvButton> m_closebutton;
    std::shared_ptr<KvTextField> m_txtName;
    std::shared_ptr<kit::ScrollText> m_noticeContent;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
};

} // namespace kv::ui
