/*
 * Builds one finished record row in its constructor: the layout fills the member pointers, then
 * the gold is computed and the texts and crit badge are set. Nothing updates the row later, so it
 * keeps the values it was created with.
 */
#include "shop/ExchangeRecordBarUI.h"

#include <cmath>

#include "scene/display/Image.h"
#include "shop/CoinToDiamondManager.h"
#include "ui/KvUIBase.h"
#include "ui/MemberTable.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"

namespace kv::shop {

namespace {
// Same atlas path as CoinToDiamondUI::UI_RES, which that window lists among its textures; the two
// must stay equal.
constexpr std::string_view kUiRes = "ui/coinToDiamondUI/coinToDiamond.atf";
}

ExchangeRecordBarUI::ExchangeRecordBarUI(std::int32_t diam, std::int32_t gold, double critlValue, double morePercent)
{
    // The table must be filled before the parse, which binds children by these names. Without a
    // layout the pointers stay null, hence the tests below, and m_goldPaid is still computed.
    ui::MemberTable members;
    members.add("Text_recordDiam", m_textRecordDiam);
    members.add("Text_recordGold", m_textRecordGold);
    members.add("Text_recordCrit", m_textRecordCrit);
    members.add("iconDiamond", m_iconDiamond);
    members.add("iconGold", m_iconGold);
    members.add("Crit_img", m_critImg);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            if (child.base == ui::LayoutBase::Image)
                return std::static_pointer_cast<scene::DisplayObject>(ui::WindowKit::childImage(kUiRes, child));
            return ui::CommonComponentManager::getCommonCompenent(child);
        });
    for (auto* icon : {m_iconDiamond.get(), m_iconGold.get()})
        if (icon) {
            icon->setScaleX(0.7);
            icon->setScaleY(0.7);
        }
    const double multiplier = std::isfinite(critlValue) ? critlValue : 0;
    // Same formula and cap as Settings::goldOf, but morePercent already includes the 1: gold 1000,
    // crit 1.5 and morePercent 1.5 give 2250.
    const double gained = static_cast<double>(gold) * multiplier * morePercent;
    m_goldPaid = std::isfinite(gained) && gained > 0 ? static_cast<std::int64_t>(std::min(gained, 2.0e9)) : 0;
    if (m_textRecordDiam)
        m_textRecordDiam->setText(ui::DiversityManager::getString("CoinToDiamondUI", "use") + std::to_string(diam));
    if (m_textRecordGold)
        m_textRecordGold->setText(ui::DiversityManager::getString("CoinToDiamondUI", "getCoin") +
                                  std::to_string(m_goldPaid));
    // A multiplier of exactly 1 is an ordinary exchange and hides both badge and text; a
    // non-finite one became 0 above and does too.
    const bool crit = multiplier > 1;
    if (m_textRecordCrit) {
        m_textRecordCrit->setVisible(crit);
        m_textRecordCrit->setText("x" + CoinToDiamondManager::formatMultiplier(multiplier));
    }
    if (m_critImg)
        m_critImg->setVisible(crit);
    setTouchable(false);
}

} // namespace kv::shop
