/*
 * Creates a named bag, fills it with resources and starts its loading, optionally dropping the art
 * once loaded.
 */
#include "base/res/PreloadedBag.h"

#include <exception>
#include <memory>

#include "base/Debugger.h"
#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"

namespace kv::base {

void preloadBag(std::string_view name, const std::vector<std::string>& resources, PreloadedArt art,
                std::string_view owner)
{
    ResourceManager* manager = ResourceManager::instance();
    // A bag that already exists is left as it is, so a repeated call adds no resources and no
    // second listener.
    if (!manager || manager->getBag(name))
        return;
    std::shared_ptr<ResourceBag> bag = manager->getBag(name, true);
    if (!bag)
        return;
    for (const std::string& resource : resources)
        bag->importResourceByUrd(resource);
    // The listener is added before load() so that a completion reported during that call is not
    // missed.
    if (art == PreloadedArt::OnDisk)
        if (ResourceBagLoader* loader = bag->loader())
            // Found again by name: the manager may have been replaced, or the bag destroyed, by then.
            loader->addEventListener(LoadingEvent::COMPLETE, [name = std::string(name)] {
                if (ResourceManager* current = ResourceManager::instance())
                    if (std::shared_ptr<ResourceBag> loaded = current->getBag(name))
                        loaded->dropArt();
            });
    try {
        bag->load(2);
    } catch (const std::exception& error) {
        // The failure is logged under the owner's name and goes no further, so the caller carries
        // on.
        Debugger::log(std::string(owner) + ": the art could not load: " + error.what());
    }
}

} // namespace kv::base
