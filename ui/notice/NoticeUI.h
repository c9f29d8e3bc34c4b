#pragma once

#include "ui/KvUIBase.h"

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
// One instance for the program's life; each showing takes the notice text of the moment.
class NoticeUI : public KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = "NoticeUI";
    static constexpr std::string_view LAYOUT = "noticeUIMC";
    static constexpr std::uint32_t CONTENT_COLOR = 0x542110;
    static constexpr double CONTENT_SIZE = 24;

    // The notice text as last fetched ("" until one arrives).
    static const std::string& noticContent() { return s_noticContent; }
    // Keeps a newly fetched text and shows it at once in the registered window, open or not.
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
    static std::string s_noticContent;

    std::shared_ptr<KvButton> m_closebutton;
    std::shared_ptr<KvTextField> m_txtName;
    std::shared_ptr<kit::ScrollText> m_noticeContent;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
};

} // namespace kv::ui
