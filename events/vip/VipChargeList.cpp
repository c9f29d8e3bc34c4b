#include "events/vip/VipChargeList.h"

#include "base/Debugger.h"
#include "events/vip/VipChargeItemInfoUI.h"
#include "events/vip/VipRules.h"
#include "ui/list/KvMultiListBar.h"

namespace kv::events {

VipChargeList::VipChargeList(VipEnvironment& environment)
    : KvCommonList(nullptr, WIDTH, HEIGHT)
    , m_environment(environment)
{
    setX(X);
    setY(Y);
}

void VipChargeList::setUIdata(const rapidjson::Value* products, bool useMonthCard)
{
    m_itemList.clear();
    if (products && products->IsArray()) {
        for (const auto& record : products->GetArray()) {
            std::string why;
            if (!VipRules::listable(record, useMonthCard, &why)) {
                // A month card while they are off is left out by design; anything else is a bad record.
                if (why != "month cards are off")
                    base::Debugger::log("VipChargeList: product left out: " + why);
                continue;
            }
            auto row = std::make_shared<VipChargeItemInfoUI>(m_environment);
            row->setUiData(record);
            m_itemList.push_back(std::move(row));
        }
    }
    setList();
}

void VipChargeList::setList()
{
    clearAll(true);
    auto rows = std::make_shared<ui::KvListBarList>();
    for (const auto& row : m_itemList)
        rows->push_back(row);
    addItems(ui::KvMultiListBar::getMultiKvListItemBar(rows, 2, 10, true));
    for (const auto& row : m_itemList)
        if (row->isSelected())
            row->setIsSelected(false);
}

void VipChargeList::refreshAllDescribe()
{
    for (const auto& row : m_itemList)
        row->refreshDescribe();
}

} // namespace kv::events
