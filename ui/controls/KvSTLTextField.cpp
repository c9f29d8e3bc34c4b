/*
 * Extends the scene text field with font name lookup, rendering as part of setText(), and a plain
 * copy of the text that tempText() makes on demand and reuses.
 */
#include "ui/controls/KvSTLTextField.h"

#include "platform/text/TextEngine.h"
#include "ui/font/GameFontManager.h"

namespace kv::ui {

KvSTLTextField::KvSTLTextField(std::int32_t width, std::int32_t height, std::string_view text, bool isHtml,
                               std::string_view fontName, double fontSize, std::uint32_t color, bool bold)
    : scene::TextField(width, height, text, GameFontManager::resolveFontName(fontName), fontSize, color, bold)
{
    setIsHtml(isHtml);
}

void KvSTLTextField::setText(std::string_view value)
{
    // An unchanged text returns early and costs no rendering.
    if (value == text())
        return;
    scene::TextField::setText(value);
    textBounds(); // renders now, logging rather than raising a failure
}

void KvSTLTextField::setFontName(std::string_view value)
{
    scene::TextField::setFontName(GameFontManager::resolveFontName(value));
}

const std::string& KvSTLTextField::tempText()
{
    // Made again when the source text differs, or when just one of source and plain text is empty.
    // For HTML, "<b>Hi</b>" gives "Hi".
    if (!m_disposed && (m_tempTextOf != text() || m_tempText.empty() != text().empty())) {
        m_tempTextOf = text();
        if (isHtml()) {
            platform::TextEngine engine;
            engine.setHtmlText(text());
            m_tempText = engine.text();
        } else {
            m_tempText = text();
        }
    }
    return m_tempText;
}

void KvSTLTextField::dispose()
{
    m_tempText.clear();
    m_tempTextOf.clear();
    // Keeps tempText() from filling the cleared copy again after disposal.
    m_disposed = true;
    scene::TextField::dispose();
}

} // namespace kv::ui
