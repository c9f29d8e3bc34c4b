#include "ui/layout/LayoutLibrary.h"

#include "base/Debugger.h"
#include "base/res/ResourceManager.h"
#include "ui/layout/LayoutReader.h"

namespace kv::ui {

std::map<std::string, LayoutDefPtr, std::less<>> LayoutLibrary::s_layouts;
std::uint32_t LayoutLibrary::s_parseCount = 0;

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

LayoutDefPtr LayoutLibrary::get(std::string_view className)
{
    if (auto it = s_layouts.find(className); it != s_layouts.end())
        return it->second;
    LayoutDefPtr def;
    auto* resources = base::ResourceManager::instance();
    std::optional<std::string> text = resources ? resources->getText(resourceId(className)) : std::nullopt;
    if (text)
        def = parse(className, *text);
    else
        base::Debugger::log("layout not loaded: " + std::string(className) + " (" + resourceId(className) + ")");
    s_layouts.emplace(std::string(className), def);
    return def;
}

bool LayoutLibrary::add(std::string_view className, std::string_view text)
{
    LayoutDefPtr def = parse(className, text);
    s_layouts.insert_or_assign(std::string(className), def);
    return def != nullptr;
}

void LayoutLibrary::clearAll()
{
    s_layouts.clear();
    s_parseCount = 0;
}

} // namespace kv::ui
