/*
 * Draws text in a scrolling box by measuring it first and then building a new text field of the
 * right height. Setters that change the text or its look store the value and go through renderTxt,
 * which replaces the field. A slide moves the old field out while m_text already holds the new
 * text, and onMoveComplete then renders it.
 */
#include "ui/widgets/KvScorllTxt.h"

#include <cmath>

#include "base/Numbers.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextLayout.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/kit/WindowKit.h"

namespace kv::ui {

namespace {

// Any name other than "center" and "right", an empty one included, aligns left.
platform::TextAlign alignOf(std::string_view hAlign)
{
    if (hAlign == "center")
        return platform::TextAlign::Center;
    if (hAlign == "right")
        return platform::TextAlign::Right;
    return platform::TextAlign::Left;
}

} // namespace

// Stores the settings without rendering. textHeight is extra room added below the measured text,
// not the height of the text, and bord sets the bold flag.
KvScorllTxt::KvScorllTxt(std::string_view text, double width, double height, bool isHtml, std::string_view fontName,
                         double fontSize, std::uint32_t color, bool bord, double textHeight)
    : m_text(text)
    , m_isHtml(isHtml)
    , m_width(width)
    , m_height(height)
    , m_fontName(fontName)
    , m_fontSize(fontSize)
    , m_color(color)
    , m_bold(bord)
    , m_textHeight(textHeight)
    , m_textFiled(std::make_unique<platform::TextEngine>())
{
    setSize(width, height);
    m_textFiled->setWordWrap(true);
    setHorizontalScrollPolicy(SCROLL_POLICY_OFF);
}

KvScorllTxt::~KvScorllTxt()
{
    // The slide's completion callback holds a bare this, so it must leave the juggler before the
    // object goes.
    if (m_slide)
        WindowKit::stopOnUiJuggler(m_slide);
}

void KvScorllTxt::setText(std::string_view value)
{
    // Each such setter rebuilds the whole field, so three in a row build it three times. One
    // called during a slide also cuts the slide short and shows the stored text.
    m_text = value;
    renderTxt();
}

void KvScorllTxt::setFontNane(std::string_view value)
{
    m_fontName = value;
    renderTxt();
}

void KvScorllTxt::setFontSize(double value)
{
    m_fontSize = value;
    renderTxt();
}

void KvScorllTxt::setColor(std::uint32_t value)
{
    m_color = value;
    renderTxt();
}

void KvScorllTxt::setHAlign(std::string_view value)
{
    m_hAlign = value;
    renderTxt();
}

void KvScorllTxt::setVAlign(std::string_view value)
{
    m_vAlign = value;
    renderTxt();
}

void KvScorllTxt::setBgTexture(const std::shared_ptr<scene::Texture>& texture)
{
    if (!texture)
        return;
    if (m_bg) {
        m_bg->setTexture(texture);
        m_bg->readjustSize();
    } else {
        m_bg = std::make_shared<scene::Image>(texture);
        // Index 0 keeps the picture behind the text, including fields that later renders append.
        addContentAt(m_bg, 0);
    }
    m_bg->setWidth(texture->width());
    m_bg->setHeight(texture->height());
}

void KvScorllTxt::renderTxt()
{
    // This engine only measures; KvSTLTextField does the drawing. The fixed width makes lines
    // wrap, and the unbounded height lets all of them count.
    m_textFiled->setWidth(m_width);
    m_textFiled->setHeight(platform::LayoutBox::kUnbounded);
    platform::TextFormat format;
    format.font = m_fontName;
    format.size = m_fontSize;
    format.color = m_color;
    format.bold = m_bold;
    format.align = alignOf(m_hAlign);
    m_textFiled->setDefaultTextFormat(format);
    if (m_isHtml)
        m_textFiled->setHtmlText(m_text);
    else
        m_textFiled->setText(m_text);
    m_textFiled->setTextFormat(format, platform::TextFormat::Font | platform::TextFormat::Size |
                                           platform::TextFormat::Color | platform::TextFormat::Bold |
                                           platform::TextFormat::Align);
    m_measured = m_textFiled->textHeight();
    // While the previous field is still the content: its greatest position is where the view goes.
    if (m_autoScroll)
        scrollToPosition(0, maxVerticalScrollPosition(), 0);
    // A slide of the field about to go ends with it: the stored text is what the render shows anyway.
    if (isSliding())
        WindowKit::stopOnUiJuggler(m_slide);
    if (m_textStlFeild) {
        removeContent(m_textStlFeild.get(), true);
        m_textStlFeild.reset();
    }
    // NaN stands for no explicit width; the width from the constructor then applies.
    const double width = std::isnan(explicitWidth()) ? m_width : explicitWidth();
    // Text measuring 400 with the default extra of 50 makes a field 450 high, which scrolls in a
    // box of 320.
    m_textStlFeild = std::make_shared<KvSTLTextField>(base::toInt32(width), base::toInt32(m_measured + m_textHeight),
                                                      m_text, m_isHtml, m_fontName, m_fontSize, m_color, m_bold);
    m_textStlFeild->setHAlign(m_hAlign);
    m_textStlFeild->setVAlign(m_vAlign);
    m_textStlFeild->setX(0);
    m_textStlFeild->setY(0);
    addContent(m_textStlFeild);
}

void KvScorllTxt::tweenChangeText(std::string_view text, std::string_view actionDir, double time)
{
    // Stored before the slide starts. The field on screen keeps the old text, as it got its own at
    // construction.
    m_text = text;
    if (!actionDir.empty() && time > 0)
        tween(time, actionDir);
    else
        renderTxt(); // the new text at once rather than a stale one on screen
}

void KvScorllTxt::tween(double time, std::string_view dir)
{
    // Before the first render there is nothing to slide out, so the text simply appears. This
    // check also ensures that getPoint has a field to read.
    if (!m_textStlFeild)
        renderTxt();
    else
        move(time, dir);
}

// Gives the place where the field is fully outside the box. For a field of 450 x 450 in a box of
// 450 x 320, up ends at y = -450, down at 770, left at x = -450 and right at 900. An unknown
// direction gives no point, and move then renders at once.
std::optional<scene::Point> KvScorllTxt::getPoint(std::string_view dir) const
{
    const double x = m_textStlFeild->x();
    const double y = m_textStlFeild->y();
    const double w = m_textStlFeild->width();
    const double h = m_textStlFeild->height();
    if (dir == TWEEN_UP)
        return scene::Point{x, -h};
    if (dir == TWEEN_DOWN)
        return scene::Point{x, height() + h};
    if (dir == TWEEN_LEFT)
        return scene::Point{-w, y};
    if (dir == TWEEN_RIGHT)
        return scene::Point{width() + w, y};
    return std::nullopt;
}

void KvScorllTxt::move(double time, std::string_view dir)
{
    const std::optional<scene::Point> target = getPoint(dir);
    if (!target) {
        renderTxt();
        return;
    }
    // A slide still running is stopped first, so two tweens never pull the same field; the new one
    // carries on from where the field is.
    if (m_slide)
        WindowKit::stopOnUiJuggler(m_slide);
    m_slide = std::make_shared<scene::Tween>(m_textStlFeild, time, scene::Transitions::EASE_OUT_BACK);
    m_slide->moveTo(target->x, target->y);
    m_slide->setOnComplete([this] { onMoveComplete(); });
    WindowKit::startOnUiJuggler(m_slide);
}

void KvScorllTxt::onMoveComplete()
{
    WindowKit::stopOnUiJuggler(m_slide);
    renderTxt();
}

// The pointer outlives the slide, so a set m_slide alone does not mean that something is moving.
bool KvScorllTxt::isSliding() const { return m_slide && !m_slide->isComplete(); }

} // namespace kv::ui
