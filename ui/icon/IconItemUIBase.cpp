#include "ui/icon/IconItemUIBase.h"

#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"

namespace kv::ui {

IconItemUIBase::DisplayObjectPtr IconItemUIBase::getOtherComponent(const LayoutChild& csUI)
{
    if (csUI.childKind != ChildKind::Placeholder || csUI.base != LayoutBase::IconAnchorage)
        return KvIconUIBase::getOtherComponent(csUI);
    const KvUIIconAnchorageBase params = KvUIIconAnchorageBase::of(csUI);
    auto slot = IconItemAnchorage::create(SLOT_SIZE, SLOT_SIZE);
    slot->setAutoShowIconBg(params.autoShowIconBg);
    slot->setIconLabelPosition(params.iconLabelPosition.value_or(""));
    slot->setAutoShowIconLabel(params.autoShowIconLabel);
    slot->setAutoShowAnchorageBg(params.autoShowAnchorageBg);
    slot->setLockDrag(params.lockDrag);
    slot->setDisableRankBG(params.hideRankBg);
    slot->setName(csUI.name);
    return slot;
}

} // namespace kv::ui
