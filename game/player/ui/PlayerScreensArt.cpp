#include "game/player/ui/PlayerScreensArt.h"

#include <exception>
#include <string_view>

#include "base/Debugger.h"
#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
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
    base::ResourceManager* manager = base::ResourceManager::instance();
    if (!manager || manager->getBag(kBag))
        return;
    std::shared_ptr<base::ResourceBag> bag = manager->getBag(kBag, true);
    if (!bag)
        return;
    for (const std::string& res : resources())
        bag->importResourceByUrd(res);
    // Held for the run: once on disk, the screens read their art from there when they are shown.
    if (base::ResourceBagLoader* loader = bag->loader())
        loader->addEventListener(base::LoadingEvent::COMPLETE, [] {
            if (auto* resources = base::ResourceManager::instance())
                if (std::shared_ptr<base::ResourceBag> art = resources->getBag(kBag))
                    art->dropArt();
        });
    try {
        bag->load(2);
    } catch (const std::exception& error) {
        base::Debugger::log(std::string("player screens: their art could not load: ") + error.what());
    }
}

} // namespace kv::game
