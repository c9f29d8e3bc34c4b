/*
 * Turns the icon-slot placeholders of a window's layout into item slots and leaves every other
 * layout child to the base class.
 */
#include "ui/icon/IconItemUIBase.h"

#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"

namespace kv::ui {

IconItemUIBase::DisplayObjectPtr IconItemUIBase::getOtherComponent(const LayoutChild& csUI)
{
    if (csUI.childKind != ChildKind::Placeholder || csUI.base != LayoutBase::IconAnchorage)
        return KvIconUIBase::getOtherComponent(csUI);
    return IconItemAnchorage::fromLayout(csUI);
}

} // namespace kv::ui
