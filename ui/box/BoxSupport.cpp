/*
 * Helps the boxes while they are built and answered: background pieces are gathered into one
 * layer, the complete layer is flattened if it can be, and callbacks run behind a catch-all.
 */
#include "ui/box/BoxSupport.h"

#include "base/Debugger.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "ui/UiEnvironment.h"
#include "ui/layout/LayoutChild.h"

#include <exception>

namespace kv::ui {

void BoxSupport::playCloseSound() { UiEnvironment::ofRun().playBoxSound(std::string(COMMON_UI_CLOSE_SOUND_RES)); }

bool BoxSupport::takeBackground(const LayoutChild& child, const std::shared_ptr<scene::DisplayObject>& object,
                                scene::Sprite& layer, bool scale9Only)
{
    if (!object || child.name.find("bg_") == std::string::npos)
        return false;
    // With the flag set, a matching child that is not a scale-9 placeholder stays where it was.
    if (scale9Only && !(child.childKind == ChildKind::Placeholder && child.base == LayoutBase::Scale9Image))
        return false;
    layer.addChild(object);
    return true;
}

void BoxSupport::flattenBackground(scene::Sprite& layer)
{
    if (scene::QuadBatch::canCompile(layer))
        layer.flatten();
    else
        base::Debugger::log("background layer kept live: it holds objects the scene cannot flatten");
}

void BoxSupport::guarded(std::string_view owner, const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        base::Debugger::log(std::string(owner) + ": \n" + error.what());
    } catch (...) {
        // Catches what does not derive from std::exception too, so the caller's steps after the
        // callback, such as closing the box, still run.
        base::Debugger::log(std::string(owner) + ": \nunknown failure");
    }
}

} // namespace kv::ui
