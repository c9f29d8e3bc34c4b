#pragma once

#include "ui/icon/KvIconUIBase.h"

namespace kv::ui {

// A window of item or skill slots: each icon-slot placeholder of its layout becomes a 100 × 100
// IconItemAnchorage with the placeholder's options.
class IconItemUIBase : public KvIconUIBase {
protected:
    explicit IconItemUIBase(std::string_view layoutClass)
        : KvIconUIBase(layoutClass)
    {
    }
    explicit IconItemUIBase(LayoutDefPtr layout = nullptr)
        : KvIconUIBase(std::move(layout))
    {
    }

    DisplayObjectPtr getOtherComponent(const LayoutChild& csUI) override;
};

} // namespace kv::ui
