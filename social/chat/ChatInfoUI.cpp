/*
 * Draws chat lines with their smileys and gathers what the player types. Received lines enter
 * through addShowMessage(), which also records how many characters each one takes, so that the
 * oldest can be cut from the front of the view later. Typed text and picked smileys share one byte
 * limit, checked by onTextInputHander(), and getInputBuyStr() turns the input back into a
 * ChatContent. Before each drawing render() lets the view settle its scroll position and then
 * copies it to the scroll bar.
 */
#include "social/chat/ChatInfoUI.h"

#include <algorithm>
#include <cmath>

#include "base/StringUtil.h"
#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "kit/ScrollBar.h"
#include "platform/Log.h"
#include "scene/animation/IAnimatable.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/kit/WindowKit.h"
#include "ui/texture/UITextureCache.h"

namespace kv::social {

namespace {

// A smiley that blinks: its picture, and for a moment of every cycle its second frame.
class SmileyClip : public scene::Image, public scene::IAnimatable {
public:
    static constexpr double CYCLE = 2.4;
    static constexpr double BLINK = 0.2;

    SmileyClip(std::shared_ptr<scene::Texture> open, std::shared_ptr<scene::Texture> closed, double phase)
        : scene::Image(open)
        , m_open(std::move(open))
        , m_closed(std::move(closed))
        , m_time(phase)
    {
    }
    // Clips are made here and not by the constructor alone, because the hold is started with a
    // shared pointer to the finished object.
    static std::shared_ptr<SmileyClip> create(std::shared_ptr<scene::Texture> open,
                                              std::shared_ptr<scene::Texture> closed, double phase)
    {
        auto clip = std::make_shared<SmileyClip>(std::move(open), std::move(closed), phase);
        clip->m_hold.start(clip);
        return clip;
    }
    void advanceTime(double time) override
    {
        // The time wraps at CYCLE, so a start phase beyond it is harmless: 5.18 falls back to
        // 0.38. The second frame shows from 2.2 up to 2.4, and the texture is set only when the
        // state flips.
        m_time = std::fmod(m_time + time, CYCLE);
        const bool shut = m_time >= CYCLE - BLINK;
        if (shut != m_shut) {
            m_shut = shut;
            setTexture(shut ? m_closed : m_open);
        }
    }

private:
    std::shared_ptr<scene::Texture> m_open;
    std::shared_ptr<scene::Texture> m_closed;
    double m_time;
    bool m_shut = false;
    ui::UiJugglerHold m_hold;
};

std::shared_ptr<scene::DisplayObject> picture(std::string_view name, double width, double height)
{
    // A name missing from the atlas gives a transparent quad of the same size instead of null, so
    // callers can use the result unchecked.
    if (auto texture = ui::UITextureCache::getSubUITextureByRes(SmileySprites::UI_RES, name)) {
        auto image = std::make_shared<scene::Image>(texture);
        image->setWidth(width);
        image->setHeight(height);
        return image;
    }
    // Without the atlas the place stays, drawn blank.
    platform::logWarning("chat: no picture " + std::string(name) + " in " + std::string(SmileySprites::UI_RES));
    auto blank = std::make_shared<scene::Quad>(width, height, 0);
    blank->setAlpha(0);
    return blank;
}

// A part of the scroll bar: a flat band of one colour.
std::shared_ptr<scene::Quad> band(std::uint32_t colour, double alpha)
{
    auto quad = std::make_shared<scene::Quad>(ChatInfoUI::SCROLL_BAR_WIDTH, ChatInfoUI::SCROLL_BAR_WIDTH, colour);
    quad->setAlpha(alpha);
    return quad;
}

} // namespace

std::int32_t SmileySprites::indexOf(std::string_view name)
{
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::shared_ptr<scene::DisplayObject> SmileySprites::make(std::string_view src) const
{
    const std::int32_t index = indexOf(src);
    // An unknown name gives null, unlike a known name whose picture is missing, which gives a
    // blank.
    if (index < 0)
        return nullptr;
    std::shared_ptr<scene::DisplayObject> sprite;
    auto open = ui::UITextureCache::getSubUITextureByRes(UI_RES, src);
    auto closed = ui::UITextureCache::getSubUITextureByRes(UI_RES, std::string(src) + "_1");
    // Blinking needs both frames, the second being the name with "_1" added; with one of them
    // missing the smiley is a still picture.
    if (open && closed) {
        // Neighbouring smileys blink apart.
        sprite = SmileyClip::create(open, closed, 0.37 * index);
        sprite->setWidth(SIZE);
        sprite->setHeight(SIZE);
    } else {
        sprite = picture(src, SIZE, SIZE);
    }
    // Smileys inside text must not take touches; creatSmileyBox() turns touch back on for the
    // picker's own.
    sprite->setTouchable(false);
    return sprite;
}

ChatInfoUI::ChatInfoUI(std::string_view fontName)
    : m_smileys(std::make_shared<SmileySprites>())
    , m_chatView(std::make_shared<RichTextField>(m_smileys))
    , m_chatInput(std::make_shared<RichTextField>(m_smileys))
    , m_scrollBar(std::make_shared<kit::ScrollBar>())
    , m_smileyContainer(std::make_shared<scene::Sprite>())
{
    platform::TextFormat viewFormat;
    viewFormat.font = std::string(fontName);
    viewFormat.size = 22;
    viewFormat.color = 0xF5E1AB;
    m_chatView->setSize(VIEW_WIDTH, VIEW_HEIGHT);
    m_chatView->setDefaultTextFormat(viewFormat);
    m_chatView->setType(RichTextField::DYNAMIC);
    m_chatView->setName("output");
    m_chatView->autoScroll = true;
    // The view reads markup, which is why addShowMessage() escapes a line's text before adding it
    // to the header.
    m_chatView->html = true;
    m_bgSp = std::make_shared<scene::Quad>(VIEW_WIDTH, VIEW_HEIGHT, BACKGROUND_COLOR);
    m_bgSp->setTouchable(false);
    addChild(m_bgSp);
    addChild(m_chatView);

    m_scrollBar->setName("scrollBar");
    m_scrollBar->setDirection(kit::ScrollBar::DIRECTION_VERTICAL);
    m_scrollBar->setSize(SCROLL_BAR_WIDTH, VIEW_HEIGHT);
    // Scroll positions count lines from 1, so the empty range is 1 to 1; syncScrollBar() widens it
    // as lines arrive.
    m_scrollBar->setMinimum(1);
    m_scrollBar->setMaximum(1);
    m_scrollBar->setStep(1);
    m_scrollBar->validate(); // makes its parts, which take the chat's colours
    m_scrollBar->minimumTrack()->setDefaultSkin(band(0x2B1A0F, 0.6));
    m_scrollBar->decrementButton()->setDefaultSkin(band(0x8C6A43, 1));
    m_scrollBar->incrementButton()->setDefaultSkin(band(0x8C6A43, 1));
    m_scrollBar->thumb()->setDefaultSkin(band(0xE0C08A, 1));
    m_scrollBar->thumb()->setName("scrollThumb");
    m_scrollBar->setVisible(false);
    // Dragging the thumb gives fractional values, which are rounded to a whole line.
    m_scrollBar->addEventListener(kit::KitEventType::CHANGE, [this](scene::Event&) {
        m_chatView->textfield().setScrollV(static_cast<std::int32_t>(std::lround(m_scrollBar->value())));
    });
    addChild(m_scrollBar);

    platform::TextFormat inputFormat = viewFormat;
    inputFormat.size = 24;
    // Light on the input's dark skin.
    inputFormat.color = 0xF5E1AB;
    m_chatInput->setDefaultTextFormat(inputFormat);
    m_chatInput->setSize(INPUT_WIDTH, INPUT_HEIGHT);
    m_chatInput->setType(RichTextField::INPUT);
    // Markup characters and the smiley placeholder are never typed.
    m_chatInput->textfield().setRefused(U"&<>\u3000");
    m_chatInput->textfield().setMultiline(false);
    // The same check guards typing here and picking in insertSmiley(), so both keep to one limit.
    m_chatInput->textfield().setTextInputCheck([this](std::u32string_view typed) { return onTextInputHander(typed); });
    m_chatInput->setName("input");
    addChild(m_chatInput);

    // Room for five columns of 65 with 14 at each side and three rows of 55 with 7 above and
    // below: 353 by 179. The numbers must match the grid in creatSmileyBox().
    auto background = picture(SmileySprites::BACKGROUND, 28 + 5 * 65, 14 + 3 * 55);
    background->setName(SmileySprites::BACKGROUND);
    m_smileyContainer->addChild(background);
    m_smileyContainer->setName("smileyBox");

    // The codes turn into smileys in the input only: what is received stays text.
    auto shortcuts = std::make_shared<ShortcutPlugin>();
    std::vector<ShortcutPlugin::Shortcut> codes;
    // The letter follows the order of NAMES: "/a" is the first smiley and "/o" the fifteenth.
    // Reordering the names changes both the codes and the numbers sent to other players.
    for (std::size_t i = 0; i < SmileySprites::NAMES.size(); ++i)
        codes.push_back({std::string("/") + static_cast<char>('a' + i), std::string(SmileySprites::NAMES[i])});
    shortcuts->addShortcut(codes);
    m_chatInput->addPlugin(shortcuts);
    creatSmileyBox();
}

void ChatInfoUI::creatSmileyBox()
{
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(SmileySprites::NAMES.size()); ++i) {
        auto smiley = m_smileys->make(SmileySprites::NAMES[static_cast<std::size_t>(i)]);
        const double w = smiley->width();
        const double h = smiley->height();
        // Smileys fill the grid row by row. Number 7 lands in column 2 of row 1: x = 14 + 130 +
        // (65 - 32) / 2 = 160.5 and y = 7 + 55 + (55 - 32) / 2 = 73.5.
        const std::int32_t c = i % 5;
        const std::int32_t r = i / 5;
        smiley->setX(14 + 65 * c + (65 - w) / 2);
        smiley->setY(7 + 55 * r + (55 - h) / 2);
        // Multiplies the present scale rather than replacing it, because make() has already scaled
        // the picture to SIZE.
        smiley->setScaleX(smiley->scaleX() * SMILEY_SCALE);
        smiley->setScaleY(smiley->scaleY() * SMILEY_SCALE);
        smiley->setTouchable(true);
        smiley->setUseHandCursor(true);
        smiley->setName("smiley_" + std::to_string(i));
        // A bare pointer, since a shared one kept in the smiley's own listener would hold the
        // smiley alive for good.
        scene::DisplayObject* target = smiley.get();
        // The smiley lives as long as the panel that holds it.
        smiley->addEventListener(scene::TouchEvent::TOUCH, [this, target, i](scene::Event& event) {
            if (static_cast<scene::TouchEvent&>(event).getTouch(target, scene::TouchPhase::ENDED))
                insertSmiley(i);
        });
        m_smileyContainer->addChild(smiley);
    }
}

void ChatInfoUI::showSmileyContainer()
{
    m_smileyBoxIsOn = true;
    addChild(m_smileyContainer);
    // The box ends 50 to the right of the input's view and its bottom stands 20 above the input.
    // Its place is worked out at each opening, so it follows an input that setTxtPoint() has
    // moved.
    m_smileyContainer->setX(m_chatInput->x() + m_chatInput->viewWidth() - m_smileyContainer->width() + 50);
    m_smileyContainer->setY(m_chatInput->y() - 20 - m_smileyContainer->height());
}

void ChatInfoUI::closeSmileyContainer()
{
    m_smileyBoxIsOn = false;
    m_smileyContainer->removeFromParent();
}

void ChatInfoUI::setTxtPoint(const scene::DisplayObject* sc0, const scene::DisplayObject* sc1)
{
    // A missing placeholder leaves its part where it was. The background and the scroll bar take
    // their places from the view, so the view is moved first.
    if (sc0) {
        m_chatView->setX(sc0->x() + 10);
        m_chatView->setY(sc0->y());
        m_bgSp->setX(m_chatView->x());
        m_bgSp->setY(m_chatView->y());
        m_scrollBar->setX(m_chatView->x() + VIEW_WIDTH);
        m_scrollBar->setY(m_chatView->y());
    }
    if (sc1) {
        m_chatInput->setX(sc1->x() + 10);
        m_chatInput->setY(sc1->y() + 10);
    }
}

void ChatInfoUI::addShowMessage(const ChatLine& line)
{
    std::vector<SpriteDescriptor> sprites;
    // Smiley positions count from the start of the text, but the view needs them from the start of
    // the whole line, so the header's visible length is added: position 2 behind a header of 15
    // becomes 17. A number outside the name table is skipped before it is used as an index.
    for (const SmileyEntry& smiley : line.content.smileys)
        if (smiley.index >= 0 && smiley.index < static_cast<std::int32_t>(SmileySprites::NAMES.size()))
            sprites.push_back({std::string(SmileySprites::NAMES[static_cast<std::size_t>(smiley.index)]),
                               static_cast<std::int64_t>(smiley.position) + line.offset, false});
    // The line's span is the growth of the view's content, not the length of the string, because
    // the markup in the header takes no characters there.
    const std::int32_t before = m_chatView->contentLength();
    m_chatView->append(line.header + base::StringUtil::htmlRender(line.content.text), &sprites, true, nullptr);
    m_lineSpans.push_back(m_chatView->contentLength() - before);
    // The oldest line goes with its line feed; the next line starts the view without one.
    while (m_lineSpans.size() > VIEW_LINES) {
        const std::int32_t first = m_lineSpans.front();
        m_lineSpans.pop_front();
        // The first line has no leading feed, so its span plus the feed of the next line goes.
        // With spans 10 and 13, eleven characters are dropped and the second span becomes 12. The
        // limit to the content's length covers a single line with no feed behind it.
        const std::int32_t drop = std::min(first + 1, m_chatView->contentLength());
        m_chatView->replace(0, drop, "");
        if (!m_lineSpans.empty())
            m_lineSpans.front() = std::max(0, m_lineSpans.front() - 1);
    }
}

ChatContent ChatInfoUI::getInputBuyStr() const
{
    ChatContent content;
    content.text = m_chatInput->text();
    std::int32_t before = 0;
    // Each smiley fills one character of the input that the plain text lacks, so the number of
    // sprites before it is subtracted: sprites at 2 and 5 give positions 2 and 4. This needs the
    // sprites in ascending order. A sprite that is no known smiley still counts, as it takes a
    // character too.
    for (const auto& [index, sprite] : m_chatInput->spriteRenderer().sprites()) {
        const std::int32_t smiley = SmileySprites::indexOf(m_chatInput->spriteSource(index));
        if (smiley >= 0)
            content.smileys.push_back({smiley, index - before});
        ++before;
    }
    return content;
}

void ChatInfoUI::syncScrollBar()
{
    TextRenderer& text = m_chatView->textfield();
    const std::int32_t last = text.maxScrollV();
    m_scrollBar->setVisible(last > 1);
    // The range is set before the value, so that the value is not held to an outdated maximum.
    m_scrollBar->setMaximum(last);
    m_scrollBar->setPage(std::max(1, text.bottomScrollV() - text.scrollV() + 1));
    m_scrollBar->setValue(text.scrollV());
}

void ChatInfoUI::render(scene::RenderSupport& support, double parentAlpha)
{
    // Where appends left the view, before the bar is drawn for it.
    m_chatView->settleScroll();
    syncScrollBar();
    scene::Sprite::render(support, parentAlpha);
}

void ChatInfoUI::clearInput() { m_chatInput->clear(); }

void ChatInfoUI::clearView()
{
    m_chatView->clear();
    // The spans must go with the text; left behind, they would make addShowMessage() cut
    // characters from newer lines.
    m_lineSpans.clear();
}

void ChatInfoUI::insertSmiley(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(SmileySprites::NAMES.size()))
        return;
    // U+3000 takes three bytes in UTF-8, so a smiley fits into an input of 57 bytes and is refused
    // at 58. The box closes either way.
    const std::string_view name = SmileySprites::NAMES[static_cast<std::size_t>(index)];
    // The smiley is as many bytes as its placeholder: the input's limit holds for it too.
    if (!onTextInputHander(U"\u3000")) {
        closeSmileyContainer();
        return;
    }
    const std::int32_t caret = m_chatInput->caretIndex();
    m_chatInput->insertSprite(name, caret, true, false);
    // Steps over the new smiley if the caret still stands on it, so that the next insertion comes
    // after it.
    if (m_chatInput->isSpriteAt(m_chatInput->caretIndex()))
        m_chatInput->setCaretIndex(m_chatInput->caretIndex() + 1);
    closeSmileyContainer();
}

bool ChatInfoUI::onTextInputHander(std::u32string_view typed) const
{
    // The limit counts bytes, not characters, and exactly MAX_CHARS bytes are still accepted.
    const std::size_t bytes = m_chatInput->content().size() + platform::encodeUtf8(typed).size();
    return bytes <= static_cast<std::size_t>(MAX_CHARS);
}

} // namespace kv::social
