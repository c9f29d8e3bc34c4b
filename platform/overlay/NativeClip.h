#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/overlay/NativeDisplayObject.h"

namespace kv::platform {

// An animation clip of the native display layer: frames cut from one sprite sheet (straight-alpha RGBA, frames
// of frameWidth × frameHeight in rows of `columns`), drawn into the box (x, y, width, height) of the clip's
// own space over an optional filled background. It plays one frame per stage frame (enterFrame), looping after
// the last, and runs the script registered on a frame when the playhead enters it.
class NativeClip : public NativeDisplayObject {
public:
    struct Sheet {
        std::vector<std::uint8_t> rgba;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t frameWidth = 0;
        std::int32_t frameHeight = 0;
        std::int32_t frames = 0;
    };
    struct Box {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    // Makes the sheet; null when there is none.
    using SheetLoader = std::function<std::shared_ptr<const Sheet>()>;

    // The timeline has `frames` frames (the sheet's count when 0). A sheet that is missing or whose sizes do not
    // fit gives a clip that draws only its background; its timeline runs the same.
    NativeClip(std::shared_ptr<const Sheet> sheet, Box frameBox, std::int32_t frames = 0);
    // The sheet is made when the clip is first drawn, so a clip that is never drawn (a headless run shows no
    // frame) never decodes it.
    NativeClip(Box frameBox, std::int32_t frames, SheetLoader loadSheet);

    void setBackground(double width, double height, std::uint32_t rgb);
    // Frame numbers count from 1.
    std::int32_t currentFrame() const { return m_current; }
    std::int32_t totalFrames() const { return m_frames; }
    bool isPlaying() const { return m_playing; }
    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    void gotoAndStop(std::int32_t frame);
    // Replaces the frame's script; an empty function removes it.
    void addFrameScript(std::int32_t frame, std::function<void()> script);

    double naturalWidth() const override;
    double naturalHeight() const override;
    void enterFrame() override;

protected:
    void draw(PixelBuffer& frame, const NativeTransform& at) const override;
    // The background covers the frame where its rectangle, rounded as drawn, holds the whole frame.
    bool coversWhenDrawn(const NativeTransform& at, double width, double height) const override;

private:
    const Sheet* sheet() const;
    bool sheetFits() const;

    mutable std::shared_ptr<const Sheet> m_sheet;
    mutable SheetLoader m_loadSheet;
    Box m_box;
    double m_backgroundWidth = 0;
    double m_backgroundHeight = 0;
    std::uint32_t m_background = 0;
    bool m_hasBackground = false;
    std::int32_t m_frames = 0;
    std::int32_t m_current = 1;
    bool m_playing = true;
    std::map<std::int32_t, std::function<void()>> m_scripts;
};

} // namespace kv::platform
