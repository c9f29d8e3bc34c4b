#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Sprite.h"
#include "social/chat/ChatContent.h"
#include "social/chat/ChatManager.h"
#include "social/chat/RichTextField.h"

namespace kv::kit {
class ScrollBar;
}

namespace kv::scene {
class Quad;
class TouchEvent;
} // namespace kv::scene

namespace kv::social {

// The chat's smileys by number, and the picker's background: pictures of the chat atlas, made at one size.
class SmileySprites : public SpriteSource {
public:
    static constexpr std::string_view UI_RES = "ui/chat/chat.atf";
    static constexpr std::string_view BACKGROUND = "smileyBg";
    static constexpr std::array<std::string_view, ChatContent::SMILEY_COUNT> NAMES{
        "jAcid_smiley",    "jCool_smiley",    "jEyelash_smiley", "jGawp_smiley",  "jGrin_smiley",
        "jHmm_smiley",     "jHuh_smiley",     "jKiss_smiley",    "jLaugh_smiley", "jSad_smiley",
        "jShocked_smiley", "jUnhappy_smiley", "jWhat_smiley",    "jWink_smiley",  "jPebble_smiley"};
    // The side a smiley is made at; the picker shows them larger.
    static constexpr double SIZE = 32;

    // The number of a smiley's name, or -1.
    static std::int32_t indexOf(std::string_view name);
    std::shared_ptr<scene::DisplayObject> make(std::string_view src) const override;
};

// The chat's reading and typing part: the message view, the one-line input and the box of fifteen smileys.
// A shown line is its header (html) followed by its text (escaped, so it shows as typed) with its smileys at
// their positions; the outgoing content is built from what the input holds when it is sent. The view scrolls
// by a drag of its text or of the scroll bar at its right, which shows where the view stands in its lines
// (and only while there is something to scroll).
class ChatInfoUI : public scene::Sprite {
public:
    static constexpr std::int32_t MAX_CHARS = 60; // bytes of the input's UTF-8 text
    static constexpr double VIEW_WIDTH = 690;
    static constexpr double VIEW_HEIGHT = 400;
    static constexpr double INPUT_WIDTH = 480;
    static constexpr double INPUT_HEIGHT = 40;
    static constexpr std::uint32_t BACKGROUND_COLOR = 0x5A3821;
    static constexpr double SMILEY_SCALE = 1.5;
    static constexpr double SCROLL_BAR_WIDTH = 14;
    // The view holds what a history list holds; an older line leaves as a new one comes.
    static constexpr std::size_t VIEW_LINES = ChatHistory::MSG_MAX_LEN;

    explicit ChatInfoUI(std::string_view fontName);

    RichTextField& chatView() const { return *m_chatView; }
    RichTextField& chatInput() const { return *m_chatInput; }
    kit::ScrollBar& scrollBar() const { return *m_scrollBar; }
    // The scroll bar follows the view: its range the view's lines, its value the first one shown.
    void syncScrollBar();
    scene::Sprite* smileyContainer() const { return m_smileyContainer.get(); }
    bool smileyBoxIsOn() const { return m_smileyBoxIsOn; }
    void showSmileyContainer();
    void closeSmileyContainer();
    // Lays the view and the input over the window's two placeholders (in the panel's parent's space).
    void setTxtPoint(const scene::DisplayObject* sc0, const scene::DisplayObject* sc1);
    void addShowMessage(const ChatLine& line);
    std::size_t viewLines() const { return m_lineSpans.size(); }
    // The input's content: its plain text and its smileys where they stand now.
    ChatContent getInputBuyStr() const;
    void clearInput();
    void clearView();
    // Puts smiley `index` into the input at the caret.
    void insertSmiley(std::int32_t index);
    // False refuses typed text that would take the input past MAX_CHARS bytes.
    bool onTextInputHander(std::u32string_view typed) const;

    void render(scene::RenderSupport& support, double parentAlpha) override;

private:
    void creatSmileyBox();

    std::shared_ptr<SmileySprites> m_smileys;
    std::shared_ptr<scene::Quad> m_bgSp;
    std::shared_ptr<RichTextField> m_chatView;
    std::shared_ptr<RichTextField> m_chatInput;
    std::shared_ptr<kit::ScrollBar> m_scrollBar;
    std::shared_ptr<scene::Sprite> m_smileyContainer;
    bool m_smileyBoxIsOn = false;
    // The characters each shown line takes in the view, its leading line feed included, oldest first.
    std::deque<std::int32_t> m_lineSpans;
};

} // namespace kv::social
