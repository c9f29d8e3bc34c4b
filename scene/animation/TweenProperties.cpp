#include "scene/animation/TweenProperties.h"

#include <typeindex>
#include <vector>

namespace kv::scene {
namespace {

struct TypeEntry {
    std::type_index type;
    void* (*fromDispatcher)(EventDispatcher*);
    // Pointers to properties are kept by running tweens, so each one has a stable address.
    std::vector<std::unique_ptr<TweenProperties::Property>> properties;

    const TweenProperties::Property* find(std::string_view name) const
    {
        for (const auto& property : properties) {
            if (property->name == name)
                return property.get();
        }
        return nullptr;
    }
};

std::vector<TypeEntry>& entries()
{
    static std::vector<TypeEntry> registered;
    return registered;
}

} // namespace

void TweenProperties::add(const std::type_info& type, void* (*fromDispatcher)(EventDispatcher*),
                          std::string_view name, Getter get, Setter set)
{
    auto& all = entries();
    TypeEntry* entry = nullptr;
    for (TypeEntry& candidate : all) {
        if (candidate.type == std::type_index(type))
            entry = &candidate;
    }
    if (!entry) {
        all.push_back({std::type_index(type), fromDispatcher, {}});
        entry = &all.back();
    }
    for (auto& property : entry->properties) {
        if (property->name == name) {
            property->get = std::move(get);
            property->set = std::move(set);
            return;
        }
    }
    entry->properties.push_back(std::make_unique<Property>(Property{std::string(name), std::move(get), std::move(set)}));
}

TweenProperties::Accessor TweenProperties::find(const TweenTarget& target, std::string_view name)
{
    if (!target)
        return {};
    const auto& all = entries();
    if (EventDispatcher* dispatcher = target.dispatcher()) {
        for (auto entry = all.rbegin(); entry != all.rend(); ++entry) {
            if (!entry->fromDispatcher)
                continue;
            const Property* property = entry->find(name);
            if (!property)
                continue;
            if (void* object = entry->fromDispatcher(dispatcher))
                return {property, object};
        }
        return {};
    }
    for (const TypeEntry& entry : all) {
        if (entry.type == std::type_index(*target.type())) {
            if (const Property* property = entry.find(name))
                return {property, target.object().get()};
            return {};
        }
    }
    return {};
}

void TweenProperties::clearAll() { entries().clear(); }

} // namespace kv::scene
