#pragma once

#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "ui/list/KvCommonList.h"

namespace kv::events {

class VipChargeItemInfoUI;
class VipEnvironment;

// The recharge page's product list: one tile per product that can be sold, two to a line, built once from
// the remote configuration's products; later refreshes rewrite only the descriptions.
class VipChargeList : public ui::KvCommonList {
public:
    static constexpr std::int32_t WIDTH = 1100;
    static constexpr std::int32_t HEIGHT = 410;
    static constexpr double X = -540;
    static constexpr double Y = -75;

    explicit VipChargeList(VipEnvironment& environment);

    // The product records (null: none); month cards only when `useMonthCard`.
    void setUIdata(const rapidjson::Value* products, bool useMonthCard);
    void setList();
    void refreshAllDescribe();
    const std::vector<std::shared_ptr<VipChargeItemInfoUI>>& items() const { return m_itemList; }

private:
    VipEnvironment& m_environment;
    std::vector<std::shared_ptr<VipChargeItemInfoUI>> m_itemList;
};

} // namespace kv::events
