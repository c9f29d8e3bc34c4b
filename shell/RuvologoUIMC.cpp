/*
 * Plays a sprite-sheet animation centred on a black box and reports its end. create() hangs a
 * script on the last frame that stops the timeline and dispatches COMPLETE; an object built with
 * the constructor alone has no such script. sheetLoader reads the compressed file at once but
 * hands back a function that decodes it later. A missing file, a failed decode or a standard
 * exception is logged and ends as a null sheet, so a broken logo does not stop the caller.
 */
#include "shell/RuvologoUIMC.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/Debugger.h"
#include "platform/files/FileRoot.h"
#include "platform/image/Image.h"
#include "scene_events/Event.h"

namespace kv::shell {
namespace {

constexpr double kArtSide = 384;

} // namespace

// The art is a square in the middle of the box: x = (1152 - 384) / 2 = 384 and y = (768 - 384) / 2
// = 192.
RuvologoUIMC::RuvologoUIMC(SheetLoader loadSheet)
    : NativeClip(Box{(kWidth - kArtSide) / 2, (kHeight - kArtSide) / 2, kArtSide, kArtSide}, kFrames,
                 std::move(loadSheet))
{
    setBackground(kWidth, kHeight, 0x000000);
}

std::shared_ptr<RuvologoUIMC> RuvologoUIMC::create(SheetLoader loadSheet)
{
    auto logo = std::make_shared<RuvologoUIMC>(std::move(loadSheet));
    // The clip stores this script itself, so it captures a raw pointer; a shared_ptr here would
    // make the clip own itself and never be freed.
    logo->addFrameScript(kFrames, [raw = logo.get()] { raw->frame107(); });
    return logo;
}

void RuvologoUIMC::frame107()
{
    stop();
    dispatchEventWith(scene::Event::COMPLETE);
}

platform::NativeClip::SheetLoader RuvologoUIMC::sheetLoader(const platform::FileRoot& appDir)
{
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = appDir.read(kSheetPath);
    } catch (const std::exception& error) {
        base::Debugger::log("logo: " + std::string(error.what()));
        return [] { return nullptr; };
    }
    if (!bytes) {
        base::Debugger::log("logo: no sprite sheet at " + std::string(kSheetPath));
        return [] { return nullptr; };
    }
    // The sheet's pixels (4 MiB) are decoded only when the logo is drawn.
    return
        [png = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes))]() -> std::shared_ptr<const Sheet> {
            try {
                std::string error;
                auto image = platform::decodeImage(*png, error);
                if (!image) {
                    base::Debugger::log("logo: the sprite sheet does not decode: " + error);
                    return nullptr;
                }
                auto sheet = std::make_shared<Sheet>();
                sheet->width = image->width;
                sheet->height = image->height;
                sheet->rgba = std::move(image->pixels);
                sheet->frameWidth = kFrameSide;
                sheet->frameHeight = kFrameSide;
                sheet->frames = kFrames;
                return sheet;
            } catch (const std::exception& error) {
                base::Debugger::log("logo: " + std::string(error.what()));
                return nullptr;
            }
        };
}

} // namespace kv::shell
