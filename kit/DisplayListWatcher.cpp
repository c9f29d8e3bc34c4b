/*
 * Runs registered styling functions on controls that enter a watched tree. The root's ADDED event
 * leads to a walk through the added subtree, and applyStyles() looks up each control's functions
 * in one map keyed by type and style name. The root is held weakly, so watching does not keep the
 * tree alive.
 */
#include "kit/DisplayListWatcher.h"

#include "kit/Control.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene_events/Event.h"

namespace kv::kit {

DisplayListWatcher::DisplayListWatcher(const std::shared_ptr<scene::DisplayObjectContainer>& root)
    : m_root(root)
{
    // A null root is allowed: nothing is watched, but applyStyles() can still be called directly.
    if (root)
        root->addEventListener(scene::Event::ADDED, this, &DisplayListWatcher::onAdded);
}

DisplayListWatcher::~DisplayListWatcher() { dispose(); }

void DisplayListWatcher::dispose()
{
    if (const auto root = m_root.lock())
        root->removeEventListener(scene::Event::ADDED, this, &DisplayListWatcher::onAdded);
    // Makes a second call do nothing, which matters because the destructor calls dispose() again.
    m_root.reset();
}

void DisplayListWatcher::setInitializerForClass(std::type_index kind, Initializer initializer,
                                                std::string_view styleName)
{
    m_initializers[{kind, std::string(styleName)}] = std::move(initializer);
}

void DisplayListWatcher::clearInitializerForClass(std::type_index kind, std::string_view styleName)
{
    m_initializers.erase({kind, std::string(styleName)});
}

const DisplayListWatcher::Initializer* DisplayListWatcher::initializerFor(std::type_index kind,
                                                                          std::string_view styleName) const
{
    const auto it = m_initializers.find(std::pair{kind, std::string(styleName)});
    // The pointer leads into the map. It survives the adding of other rows, but not the clearing
    // of this one.
    return it == m_initializers.end() ? nullptr : &it->second;
}

void DisplayListWatcher::applyStyles(Control& control)
{
    if (control.isStyledByTheme())
        return;
    // Set before any lookup, so an initialiser that re-adds the control cannot start this again. A
    // control that matched nothing also counts as styled, and rows registered later do not reach
    // it.
    control.setStyledByTheme(true);
    const std::type_index kind(typeid(control));
    bool styled = false;
    // A copy: an initialiser may edit the name list.
    const std::vector<std::string> names = control.nameList().names();
    for (const auto& name : names) {
        if (const Initializer* initializer = initializerFor(kind, name)) {
            (*initializer)(control);
            styled = true;
        }
    }
    // One matching name is enough to skip the plain initialiser, so a named style has to set
    // everything it needs.
    if (!styled) {
        if (const Initializer* initializer = initializerFor(kind))
            (*initializer)(control);
    }
}

void DisplayListWatcher::onAdded(scene::Event& event)
{
    if (auto* object = dynamic_cast<scene::DisplayObject*>(event.target()))
        processRecursively(*object);
}

void DisplayListWatcher::processRecursively(scene::DisplayObject& object)
{
    if (auto* control = dynamic_cast<Control*>(&object))
        applyStyles(*control);
    if (auto* container = dynamic_cast<scene::DisplayObjectContainer*>(&object)) {
        // The count is read anew each time, since styling the parent may have added children.
        // Those already styled through their own event are passed over by the flag.
        for (std::int32_t i = 0; i < container->numChildren(); ++i)
            processRecursively(*container->getChildAt(i));
    }
}

} // namespace kv::kit
