#pragma once

#include <any>
#include <cstdint>
#include <string_view>

#include "scene_events/Event.h"

namespace kv::ui {

// Sent by a KvCommonList when a row is selected: the row's index and the list's value at that moment. It does
// not bubble.
class KvListChangeEvent : public scene::Event {
public:
    static constexpr std::string_view CHANGE = "listChange";

    KvListChangeEvent(std::string_view type, std::int32_t selectedIndex, std::any selectedData)
        : scene::Event(type)
        , m_selectedIndex(selectedIndex)
        , m_selectedData(std::move(selectedData))
    {
    }

    std::int32_t selectedIndex() const { return m_selectedIndex; }
    const std::any& selectedData() const { return m_selectedData; }

private:
    std::int32_t m_selectedIndex;
    std::any m_selectedData;
};

} // namespace kv::ui
