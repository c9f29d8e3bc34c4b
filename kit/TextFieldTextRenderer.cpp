/*
 * Copies the control's text settings into a child text field and sizes the control from what that
 * field measures. The setters store and invalidate; applyToField() writes the settings to the
 * field, measureText() lets the field grow to its text and reads the size, and draw() uses that
 * size, then fixes the field to the control's size when an explicit one was given. The field is
 * created on first need, by initialize() or by an earlier measurement.
 */
#include "kit/TextFieldTextRenderer.h"

#include "scene/text/TextField.h"
#include "scene/text/TextFieldAutoSize.h"

namespace kv::kit {
namespace {

std::string_view alignName(platform::TextAlign align)
{
    switch (align) {
    case platform::TextAlign::Left:
        return "left";
    case platform::TextAlign::Right:
        return "right";
    // Center, like a value outside the listed ones, ends at the last return.
    case platform::TextAlign::Center:
        break;
    }
    return "center";
}

} // namespace

TextFieldTextRenderer::TextFieldTextRenderer()
{
    // Labels never take touches from the control they label.
    setTouchable(false);
}

TextFieldTextRenderer::~TextFieldTextRenderer() = default;

void TextFieldTextRenderer::setText(std::string_view value) { setAndInvalidate(m_text, value, INVALIDATION_FLAG_DATA); }

void TextFieldTextRenderer::setTextFormat(const platform::TextFormat& value)
{
    setAndInvalidate(m_textFormat, value, INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setNativeFilters(std::vector<platform::TextFilter> value)
{
    m_nativeFilters = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setFontSize(double value)
{
    // NaN never equals itself, so the second test keeps a repeated NaN from causing a new pass.
    if (m_fontSize == value || (std::isnan(value) && std::isnan(m_fontSize)))
        return;
    m_fontSize = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setIsHTML(bool value) { setAndInvalidate(m_isHTML, value, INVALIDATION_FLAG_DATA); }

void TextFieldTextRenderer::initialize()
{
    // measureText() can get here before the control's own initialization, so a second call must
    // not add a second field.
    if (m_textField)
        return;
    m_textField = std::make_shared<scene::TextField>(1, 1, "", m_textFormat.font);
    m_textField->setBatchable(true);
    m_textField->setTouchable(false);
    addChild(m_textField);
}

void TextFieldTextRenderer::applyToField()
{
    if (!m_textField)
        initialize();
    scene::TextField& field = *m_textField;
    field.setFontName(m_textFormat.font);
    field.setFontSize(std::isnan(m_fontSize) ? m_textFormat.size : m_fontSize);
    field.setColor(m_textFormat.color);
    field.setBold(m_textFormat.bold);
    field.setItalic(m_textFormat.italic);
    field.setUnderline(m_textFormat.underline);
    field.setKerning(m_textFormat.kerning);
    field.setHAlign(alignName(m_textFormat.align));
    field.setIsHtml(m_isHTML);
    // Asked only once the font is set, as the font decides between drawn text and glyph quads.
    if (field.isRenderedText())
        field.setNativeFilters(m_nativeFilters);
    field.setText(m_text);
}

scene::Point TextFieldTextRenderer::measureText()
{
    applyToField();
    scene::TextField& field = *m_textField;
    field.setAutoSize(scene::TextFieldAutoSize::BOTH_DIRECTIONS);
    // An empty text counts as no size at all, whatever the field would report.
    if (m_text.empty())
        return {0, 0};
    return {field.width(), field.height()};
}

void TextFieldTextRenderer::draw()
{
    const scene::Point measured = measureText();
    setSizeInternal(measured.x, measured.y, false);
    scene::TextField& field = *m_textField;
    if (!std::isnan(explicitWidth()) || !std::isnan(explicitHeight())) {
        field.setAutoSize(scene::TextFieldAutoSize::NONE);
        field.setWidth(std::max(1.0, actualWidth()));
        field.setHeight(std::max(1.0, actualHeight()));
    }
    field.setVisible(!m_text.empty());
}

} // namespace kv::kit
