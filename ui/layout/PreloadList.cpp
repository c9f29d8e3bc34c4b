/*
 * Appends resource names to one vector in call order, without looking for duplicates, and returns
 * the list itself so that calls can be chained.
 */
#include "ui/layout/PreloadList.h"

#include "ui/layout/LayoutLibrary.h"

namespace kv::ui {

PreloadList& PreloadList::layouts(std::initializer_list<std::string_view> layouts)
{
    for (const std::string_view layout : layouts)
        m_list.push_back(ui::LayoutLibrary::resourceId(layout));
    return *this;
}

PreloadList& PreloadList::atlases(std::initializer_list<std::string_view> atlases)
{
    // "ui/icons" gives two neighbouring entries, "ui/icons" and "ui/icons.xml".
    for (const std::string_view atlas : atlases) {
        m_list.emplace_back(atlas);
        m_list.push_back(std::string(atlas) + ".xml");
    }
    return *this;
}

PreloadList& PreloadList::add(std::string_view resource)
{
    m_list.emplace_back(resource);
    return *this;
}

} // namespace kv::ui
