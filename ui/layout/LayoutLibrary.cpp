/*
 * Fetches layout documents by class name, parses them and keeps the usable ones for the run.
 * LayoutLibrary is a static front that forwards to the run's LayoutStore. load() brings a document
 * in through a temporary resource bag; onDocument then parses it by way of find() and tells the
 * waiting callers. get() and find() never start loading, so a layout must have been loaded or
 * added before they can return it.
 */
#include "ui/layout/LayoutLibrary.h"

#include "base/Debugger.h"
#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "ui/layout/LayoutReader.h"

namespace kv::ui {

namespace {

// One bag per layout on its way, released once the document is parsed.
std::string bagName(std::string_view className) { return "#UILayout/" + std::string(className); }

} // namespace

std::string LayoutLibrary::resourceId(std::string_view className)
{
    return "ui/layout/" + std::string(className) + ".json";
}

LayoutDefPtr LayoutStore::parse(std::string_view className, std::string_view text)
{
    // Counts attempts, so documents that turn out unusable are included.
    ++m_parseCount;
    std::string error;
    LayoutDefPtr def = LayoutReader::read(text, className, &error);
    // Layouts are stored under the name asked for, so a document of another class would otherwise
    // be served under the wrong name.
    if (def && def->className != className) {
        error = "layout " + std::string(className) + ": the document is of class " + def->className;
        def = nullptr;
    }
    if (!def)
        base::Debugger::log("layout not usable: " + error);
    return def;
}

LayoutDefPtr LayoutStore::find(std::string_view className)
{
    // A stored layout wins over the resource text, which is parsed only on a miss.
    if (auto it = m_layouts.find(className); it != m_layouts.end())
        return it->second;
    auto* resources = base::ResourceManager::instance();
    std::optional<std::string> text =
        resources ? resources->getText(LayoutLibrary::resourceId(className)) : std::nullopt;
    if (!text)
        return nullptr;
    // Only a usable layout is kept: a broken document may be replaced by a good one later in the run.
    LayoutDefPtr def = parse(className, *text);
    if (def)
        m_layouts.insert_or_assign(std::string(className), def);
    return def;
}

LayoutDefPtr LayoutStore::get(std::string_view className)
{
    LayoutDefPtr def = find(className);
    // A layout still on its way is not logged as missing, since onDocument reports it if the load
    // fails.
    if (!def && !m_waiting.contains(className))
        base::Debugger::log("layout not loaded: " + std::string(className) + " (" +
                            LayoutLibrary::resourceId(className) + ")");
    return def;
}

void LayoutStore::load(std::string_view className, Arrived arrived)
{
    // For a layout already at hand the callback runs before load() returns, so callers must be
    // ready for that.
    if (find(className)) {
        if (arrived)
            arrived(true);
        return;
    }
    auto* resources = base::ResourceManager::instance();
    if (!resources) {
        base::Debugger::log("layout not loaded: " + std::string(className) + " (no resource registry)");
        if (arrived)
            arrived(false);
        return;
    }
    // The entry is made even without a callback, because it also marks the load as under way:
    // later calls for the same name only join the queue and start no second load.
    auto [waiting, first] = m_waiting.try_emplace(std::string(className));
    if (arrived)
        waiting->second.push_back(std::move(arrived));
    if (!first)
        return;
    // An owned copy, since the listener below may run after the caller's string view has ceased to
    // be valid.
    const std::string name(className);
    auto bag = resources->getBag(bagName(name), true);
    if (!bag->importResourceByUrd(LayoutLibrary::resourceId(name))) {
        base::Debugger::log("layout not loaded: " + name + " (" + LayoutLibrary::resourceId(name) +
                            " is not a known resource)");
        resources->destroyBag(bagName(name));
        // Delivers the failure at once and removes the waiting entry, so a later load() can try
        // again.
        onDocument(name);
        return;
    }
    // The listener can outlive the store; the weak reference to m_alive is checked before `this`
    // is used. It is attached before load() so that an early completion is not missed.
    bag->loader()->addEventListener(base::LoadingEvent::COMPLETE, [this, alive = std::weak_ptr<void>(m_alive), name] {
        if (!alive.expired())
            onDocument(name);
    });
    bag->load(1);
}

void LayoutStore::onDocument(const std::string& className)
{
    // Must come before the bag is destroyed, as find() reads the document's text from the
    // resources.
    const bool loaded = find(className) != nullptr;
    if (!loaded)
        base::Debugger::log("layout not loaded: " + className + " (" + LayoutLibrary::resourceId(className) +
                            " did not arrive)");
    // The parsed layout is kept here; the bag's copy of the text is not needed any more.
    if (auto* resources = base::ResourceManager::instance())
        resources->destroyBag(bagName(className));
    auto it = m_waiting.find(className);
    // After a clear() nobody is waiting any more, though a layout that arrived has still been
    // stored by the find() above.
    if (it == m_waiting.end())
        return;
    // The callbacks are moved out and the entry erased before any of them runs, because a callback
    // may call load() or clear() and so change m_waiting.
    std::vector<Arrived> callbacks = std::move(it->second);
    m_waiting.erase(it);
    for (const Arrived& callback : callbacks)
        callback(loaded);
}

bool LayoutStore::add(std::string_view className, std::string_view text)
{
    // Replaces a stored layout of that name. Unusable text removes the old one too, so that a
    // stale layout is not served after a failed replacement.
    LayoutDefPtr def = parse(className, text);
    if (def)
        m_layouts.insert_or_assign(std::string(className), def);
    else
        m_layouts.erase(std::string(className));
    return def != nullptr;
}

void LayoutStore::clear()
{
    m_layouts.clear();
    // Waiting callbacks are dropped without being called. Windows that still hold a LayoutDefPtr
    // keep their layout, as ownership is shared.
    m_waiting.clear();
    m_parseCount = 0;
}

LayoutDefPtr LayoutLibrary::get(std::string_view className) { return LayoutStore::ofRun().get(className); }

LayoutDefPtr LayoutLibrary::find(std::string_view className) { return LayoutStore::ofRun().find(className); }

void LayoutLibrary::load(std::string_view className, Arrived arrived)
{
    LayoutStore::ofRun().load(className, std::move(arrived));
}

bool LayoutLibrary::add(std::string_view className, std::string_view text)
{
    return LayoutStore::ofRun().add(className, text);
}

std::uint32_t LayoutLibrary::parseCount()
{
    LayoutStore* store = LayoutStore::ofRunIfAny();
    return store ? store->parseCount() : 0;
}

void LayoutLibrary::clearAll()
{
    if (LayoutStore* store = LayoutStore::ofRunIfAny())
        store->clear();
}

} // namespace kv::ui
