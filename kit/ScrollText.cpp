/*
 * Puts one text field inside a scroll container. The setters only store a value and mark data,
 * styles or layout invalid; draw() later copies the stored values into the field, fits it to the
 * box's width and hands over to the container's own draw(). The point and scale getters read the
 * field's place on stage, and the point depends on draw() having run once.
 */
#include "kit/ScrollText.h"

#include <cmath>

#include "scene/text/TextField.h"
#include "scene/text/TextFieldAutoSize.h"
#include "scene_events/geom/Matrix.h"

namespace kv::kit {

ScrollText::ScrollText()
    : m_textField(std::make_shared<scene::TextField>(1, 1))
{
    // The field's height follows its text while draw() sets the width, so only vertical scrolling
    // is needed.
    m_textField->setAutoSize(scene::TextFieldAutoSize::VERTICAL);
    m_textField->setHAlign("left");
    m_textField->setVAlign("top");
    m_textField->setIsHtml(false);
    setHorizontalScrollPolicy(SCROLL_POLICY_OFF);
    addContent(m_textField);
}

void ScrollText::setText(std::string_view value) { setAndInvalidate(m_text, value, INVALIDATION_FLAG_DATA); }

void ScrollText::setIsHTML(bool value) { setAndInvalidate(m_isHTML, value, INVALIDATION_FLAG_DATA); }

void ScrollText::setFontName(std::string_view value)
{
    m_fontName = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void ScrollText::setFontSize(double value)
{
    m_fontSize = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void ScrollText::setColor(std::uint32_t value)
{
    m_color = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void ScrollText::setPadding(double value)
{
    m_padding = value;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

scene::Point ScrollText::getTxtContainerPoint() const
{
    if (!m_isLaidOut)
        return scene::Point{0, 0};
    return m_textField->localToGlobal(scene::Point{0, 0});
}

double ScrollText::getTxtContainerScaleX() const
{
    scene::Matrix matrix;
    m_textField->getTransformationMatrix(nullptr, matrix);
    // The length of the transformed x axis, which stays right under rotation: a = 0 and b = 2
    // still give a scale of 2.
    return std::hypot(matrix.a, matrix.b);
}

double ScrollText::getTxtContainerScaleY() const
{
    scene::Matrix matrix;
    m_textField->getTransformationMatrix(nullptr, matrix);
    return std::hypot(matrix.c, matrix.d);
}

void ScrollText::draw()
{
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    if (stylesInvalid) {
        m_textField->setFontName(m_fontName);
        m_textField->setFontSize(m_fontSize);
        m_textField->setColor(m_color);
    }
    if (dataInvalid) {
        m_textField->setIsHtml(m_isHTML);
        m_textField->setText(m_text);
    }
    const double width = std::isnan(explicitWidth()) ? 200 : explicitWidth();
    m_textField->setX(m_padding);
    m_textField->setY(m_padding);
    // A 200 wide box with a padding of 10 leaves 180 for the text; below 1 the width is held at 1.
    if (m_textField->width() != width - 2 * m_padding)
        m_textField->setWidth(std::max(1.0, width - 2 * m_padding));
    // Measure now, so the content height is the text's.
    m_textField->textBounds();
    ScrollContainer::draw();
    m_isLaidOut = true;
}

} // namespace kv::kit
