#include "game/player/ui/PlayerScreensArt.h"

#include <string_view>

#include "base/res/PreloadedBag.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::game {

namespace {

constexpr std::string_view kBag = "#PlayerScreens";

} // namespace

std::vector<std::string> PlayerScreensArt::resources()
{
    std::vector<std::string> list;
    for (const std::string_view atlas : {"ui/headUI/headIcon.atf", "ui/playerSetting/playerSetting.atf",
                                         "ui/playerAttributePointUI/playerAttributePointUI.atf"}) {
        list.emplace_back(atlas);
        list.push_back(std::string(atlas) + ".xml");
    }
    for (const std::string_view layout : {"playerSettingUIMC", "selectSettingUIMC", "headSettingUIMC", "headBarUIMC",
                                          "CustomerServiceUIMC", "playerAttributePointUIMC", "playerAttributeIconUI"})
        list.push_back(ui::LayoutLibrary::resourceId(layout));
    return list;
}

void PlayerScreensArt::preload()
{
    // Held for the run: once on disk, the screens read their art from there when they are shown.
    base::preloadBag(kBag, resources(), base::PreloadedArt::OnDisk, "player screens");
}

} // namespace kv::game
