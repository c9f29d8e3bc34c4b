#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/list/KvListBarBase.h"

namespace kv::ui {
class KvTextField;
}

namespace kv::shop {

// One exchange of the exchange window's record: what it cost, the gold it paid, and its crit multiplier (one
// decimal) with the crit badge when it was above 1.
class ExchangeRecordBarUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "exchangeRecordBarMC";

    ExchangeRecordBarUI(std::int32_t diam, std::int32_t gold, double critlValue, double morePercent);

    std::int64_t goldPaid() const { return m_goldPaid; }
    ui::KvTextField* recordDiam() const { return m_textRecordDiam.get(); }
    ui::KvTextField* recordGold() const { return m_textRecordGold.get(); }
    ui::KvTextField* recordCrit() const { return m_textRecordCrit.get(); }
    scene::DisplayObject* critImg() const { return m_critImg.get(); }

private:
    std::int64_t m_goldPaid = 0;
    std::shared_ptr<ui::KvTextField> m_textRecordDiam, m_textRecordGold, m_textRecordCrit;
    std::shared_ptr<scene::DisplayObject> m_iconDiamond, m_iconGold, m_critImg;
};

} // namespace kv::shop
