#pragma once

#include "scene/display/DisplayObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kv::ui {

// The named members a layout binds into: a window registers each member slot under its layout child's name.
// A name with no slot, or a slot of a kind that does not accept the object, is skipped silently.
class MemberTable {
public:
    using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;

    template <class T>
    void add(std::string_view name, std::shared_ptr<T>& slot)
    {
        Slot entry;
        entry.set = [&slot](const DisplayObjectPtr& object) {
            auto typed = std::dynamic_pointer_cast<T>(object);
            if (!typed)
                return false;
            slot = std::move(typed);
            return true;
        };
        entry.get = [&slot]() -> DisplayObjectPtr { return std::dynamic_pointer_cast<scene::DisplayObject>(slot); };
        m_slots.insert_or_assign(std::string(name), std::move(entry));
    }

    bool bind(std::string_view name, const DisplayObjectPtr& object) const
    {
        auto it = m_slots.find(name);
        return it != m_slots.end() && it->second.set(object);
    }

    DisplayObjectPtr get(std::string_view name) const
    {
        auto it = m_slots.find(name);
        return it == m_slots.end() ? nullptr : it->second.get();
    }

private:
    struct Slot {
        std::function<bool(const DisplayObjectPtr&)> set;
        std::function<DisplayObjectPtr()> get;
    };
    std::map<std::string, Slot, std::less<>> m_slots;
};

} // namespace kv::ui
