#include "shell/RuvologoUIMC.h"

#include "base/Debugger.h"
#include "platform/files/FileRoot.h"
#include "platform/image/Image.h"
#include "scene_events/Event.h"

namespace kv::shell {
namespace {

constexpr double kArtSide = 384;

} // namespace

RuvologoUIMC::RuvologoUIMC(std::shared_ptr<const Sheet> sheet)
    : NativeClip(std::move(sheet), Box{(kWidth - kArtSide) / 2, (kHeight - kArtSide) / 2, kArtSide, kArtSide}, kFrames)
{
    setBackground(kWidth, kHeight, 0x000000);
}

std::shared_ptr<RuvologoUIMC> RuvologoUIMC::create(std::shared_ptr<const Sheet> sheet)
{
    auto logo = std::make_shared<RuvologoUIMC>(std::move(sheet));
    logo->addFrameScript(kFrames, [raw = logo.get()] { raw->frame107(); });
    return logo;
}

void RuvologoUIMC::frame107()
{
    stop();
    dispatchEventWith(scene::Event::COMPLETE);
}

std::shared_ptr<const platform::NativeClip::Sheet> RuvologoUIMC::loadSheet(const platform::FileRoot& appDir)
{
    try {
        auto bytes = appDir.read(kSheetPath);
        if (!bytes) {
            base::Debugger::log("logo: no sprite sheet at " + std::string(kSheetPath));
            return nullptr;
        }
        std::string error;
        auto image = platform::decodeImage(*bytes, error);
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
}

} // namespace kv::shell
