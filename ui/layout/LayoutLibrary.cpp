#include "ui/layout/LayoutLibrary.h"

#include "base/Debugger.h"
#include "base/RunScope.h"
#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "ui/layout/LayoutReader.h"

namespace kv::ui {

std::map<std::string, LayoutDefPtr, std::less<>> LayoutLibrary::s_layouts;
std::map<std::string, std::vector<LayoutLibrary::Arrived>, std::less<>> LayoutLibrary::s_waiting;
std::uint32_t LayoutLibrary::s_parseCount = 0;

namespace {

// One bag per layout on its way, released once the document is parsed.
std::string bagName(std::string_view className) { return "#UILayout/" + std::string(className); }

} // namespace

std::string LayoutLibrary::resourceId(std::string_view className)
{
    return "ui/layout/" + std::string(className) + ".json";
}

LayoutDefPtr LayoutLibrary::parse(std::string_view className, std::string_view text)
{
    ++s_parseCount;
    std::string error;
    LayoutDefPtr def = LayoutReader::read(text, className, &error);
    if (def && def->className != className) {
        error = "layout " + std::string(className) + ": the document is of class " + def->className;
        def = nullptr;
    }
    if (!def)
        base::Debugger::log("layout not usable: " + error);
    return def;
}

void LayoutLibrary::keep(std::string_view className, LayoutDefPtr def)
{
    s_layouts.insert_or_assign(std::string(className), std::move(def));
    base::RunScope::atEnd("LayoutLibrary", &LayoutLibrary::clearAll);
}

LayoutDefPtr LayoutLibrary::find(std::string_view className)
{
    if (auto it = s_layouts.find(className); it != s_layouts.end())
        return it->second;
    auto* resources = base::ResourceManager::instance();
    std::optional<std::string> text = resources ? resources->getText(resourceId(className)) : std::nullopt;
    if (!text)
        return nullptr;
    // Only a usable layout is kept: a broken document may be replaced by a good one later in the run.
    LayoutDefPtr def = parse(className, *text);
    if (def)
        keep(className, def);
    return def;
}

LayoutDefPtr LayoutLibrary::get(std::string_view className)
{
    LayoutDefPtr def = find(className);
    if (!def && !s_waiting.contains(className))
        base::Debugger::log("layout not loaded: " + std::string(className) + " (" + resourceId(className) + ")");
    return def;
}

void LayoutLibrary::load(std::string_view className, Arrived arrived)
{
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
    auto [waiting, first] = s_waiting.try_emplace(std::string(className));
    if (arrived)
        waiting->second.push_back(std::move(arrived));
    if (!first)
        return;
    const std::string name(className);
    auto bag = resources->getBag(bagName(name), true);
    if (!bag->importResourceByUrd(resourceId(name))) {
        base::Debugger::log("layout not loaded: " + name + " (" + resourceId(name) + " is not a known resource)");
        resources->destroyBag(bagName(name));
        onDocument(name);
        return;
    }
    bag->loader()->addEventListener(base::LoadingEvent::COMPLETE, [name] { onDocument(name); });
    bag->load(1);
}

void LayoutLibrary::onDocument(const std::string& className)
{
    const bool loaded = find(className) != nullptr;
    if (!loaded)
        base::Debugger::log("layout not loaded: " + className + " (" + resourceId(className) + " did not arrive)");
    // The parsed layout is kept here; the bag's copy of the text is not needed any more.
    if (auto* resources = base::ResourceManager::instance())
        resources->destroyBag(bagName(className));
    auto it = s_waiting.find(className);
    if (it == s_waiting.end())
        return;
    std::vector<Arrived> callbacks = std::move(it->second);
    s_waiting.erase(it);
    for (const Arrived& callback : callbacks)
        callback(loaded);
}

bool LayoutLibrary::add(std::string_view className, std::string_view text)
{
    LayoutDefPtr def = parse(className, text);
    if (def)
        keep(className, def);
    else
        s_layouts.erase(std::string(className));
    return def != nullptr;
}

void LayoutLibrary::clearAll()
{
    s_layouts.clear();
    s_waiting.clear();
    s_parseCount = 0;
}

} // namespace kv::ui
