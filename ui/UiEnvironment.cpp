#include "ui/UiEnvironment.h"

#include "engine/sound/GameSoundManager.h"
#include "scene/core/SceneGraph.h"
#include "ui/WindowSystem.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"

namespace kv::ui {

UiEnvironment::~UiEnvironment() { WindowSystem::leave(*this); }

const UiEnvironment& UiEnvironment::ofRun()
{
    if (const WindowSystem* windows = WindowSystem::current())
        if (const UiEnvironment* environment = windows->environment())
            return *environment;
    static const UiEnvironment kDefaults;
    return kDefaults;
}

std::shared_ptr<scene::DisplayObject> UiEnvironment::otherComponent(const LayoutChild& child) const
{
    return CommonSkins::current() ? CommonComponentManager::getCommonCompenent(child) : nullptr;
}

const KitControlFactories& UiEnvironment::kitControls() const
{
    static const KitControlFactories kKit = KitControlFactories::kitDefaults();
    return kKit;
}

std::string UiEnvironment::buttonDownSound() const
{
    return CommonSkins::current() ? std::string(CommonComponentManager::COMMON_CLICK_SOUND_RES) : std::string();
}

void UiEnvironment::playButtonSound(const std::string&) const { }

void UiEnvironment::playBoxSound(const std::string& res) const { engine::GameSoundManager::playEffectSound(res); }

scene::Juggler* UiEnvironment::toastClock() const { return scene::SceneGraph::currentJuggler(); }

} // namespace kv::ui
