/*
 * Default answers for an environment that overrides nothing, plus the button's sound hooks, which
 * ask ofRun on each call and so follow whichever environment is current.
 */
#include "ui/UiEnvironment.h"

#include "engine/sound/GameSoundManager.h"
#include "scene/core/SceneGraph.h"
#include "ui/controls/KvButton.h"

namespace kv::ui {

const KitControlFactories& UiEnvironment::kitControls() const
{
    // Built on the first call, then shared by all environments using this default.
    static const KitControlFactories kKit = KitControlFactories::kitDefaults();
    return kKit;
}

void UiEnvironment::playButtonSound(const std::string&) const { }

void UiEnvironment::playBoxSound(const std::string& res) const { engine::GameSoundManager::playEffectSound(res); }

scene::Juggler* UiEnvironment::toastClock() const { return scene::SceneGraph::currentJuggler(); }

std::string KvButton::buttonDownSoundRes() { return UiEnvironment::ofRun().buttonDownSound(); }

void KvButton::playDownSound(const std::string& res) { UiEnvironment::ofRun().playButtonSound(res); }

} // namespace kv::ui
