#pragma once

#include <memory>
#include <string>

#include "platform/overlay/NativeDisplayObject.h"
#include "platform/text/TextFormat.h"

namespace kv::platform {

class BitmapData;
class TextEngine;

// A system-font text field of the native display layer, drawn by the platform text engine: plain text in a
// box of width × height, word-wrapped when multi-line. The box follows the text when autoSize is on.
class NativeText : public NativeDisplayObject {
public:
    NativeText();
    ~NativeText() override;

    const std::string& text() const { return m_text; }
    void setText(std::string value);
    const TextFormat& defaultTextFormat() const { return m_format; }
    void setDefaultTextFormat(const TextFormat& format);
    void setTextColor(std::uint32_t rgb);
    void setWidth(double value);
    void setHeight(double value);
    void setMultiline(bool value);
    bool multiline() const { return m_multiline; }
    // The box takes the text's size (plus the 2-px gutters).
    void setAutoSize(bool value);
    bool selectable() const { return m_selectable; }
    void setSelectable(bool value) { m_selectable = value; }

    double naturalWidth() const override;
    double naturalHeight() const override;
    double textWidth() const;
    double textHeight() const;

protected:
    void draw(PixelBuffer& frame, const NativeTransform& at) const override;

private:
    void layout() const;

    std::string m_text;
    TextFormat m_format;
    double m_width = 100;
    double m_height = 100;
    bool m_multiline = false;
    bool m_autoSize = false;
    bool m_selectable = true;
    mutable std::unique_ptr<TextEngine> m_engine;
    mutable std::shared_ptr<BitmapData> m_bitmap;
    mutable std::vector<std::uint8_t> m_rgba;
    mutable bool m_dirty = true;
};

} // namespace kv::platform
