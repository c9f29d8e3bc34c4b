#include "game/player/ui/PlayerScreensArt.h"

#include <string_view>

#include "base/res/PreloadedBag.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/PreloadList.h"

namespace kv::game {

namespace {

constexpr std::string_view kBag = "#PlayerScreens";

} // namespace

std::vector<std::string> PlayerScreensArt::resources()
{
    return ui::PreloadList()
        .atlases({"ui/headUI/headIcon.atf", "ui/playerSetting/playerSetting.atf",
                  "ui/playerAttributePointUI/playerAttributePointUI.atf"})
        .layouts({"playerSettingUIMC", "selectSettingUIMC", "headSettingUIMC", "headBarUIMC", "CustomerServiceUIMC",
                  "playerAttributePointUIMC", "playerAttributeIconUI"});
}

void PlayerScreensArt::preload()
{
    // Held for the run: once on disk, the screens read their art from there when they are shown.
    base::preloadBag(kBag, resources(), base::PreloadedArt::OnDisk, "player screens");
}

} // namespace kv::game
