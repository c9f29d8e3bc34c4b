#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include <rapidjson/document.h>

#include "base/RecordDocument.h"
#include "ui/list/KvListBarBase.h"

namespace kv::kit {
class Scale9Image;
}
namespace kv::scene {
class Image;
}
namespace kv::ui {
class KvTextField;
struct ConfirmBoxReturnInfo;
} // namespace kv::ui

namespace kv::events {

class VipEnvironment;

// One product tile of the recharge list: picture, offer tag, amount, price and the description that follows the
// purchases so far. Selecting it asks for confirmation and hands the order to the store.
class VipChargeItemInfoUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "vipChargeInfoUIMC";
    // A month card with this many days left or more is not sold again.
    static constexpr std::int32_t MONTH_CARD_DAYS_LEFT = 3;

    explicit VipChargeItemInfoUI(VipEnvironment& environment);

    void setUiData(const rapidjson::Value& record);
    void refreshDescribe();
    bool isMonthCard() const;
    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;

    double price() const { return m_price; }
    double money() const { return m_money; }
    const std::string& describeText() const;
    // The answer of the confirm box (the box calls it; tests may too).
    void charge(bool confirm);
    std::string makeTradeId();

private:
    void onChargeHander();
    void refreshBG();

    VipEnvironment& m_environment;
    base::RecordDocument m_data;
    bool m_hasData = false;
    std::int32_t m_actType = 0;
    double m_price = std::numeric_limits<double>::quiet_NaN();
    double m_money = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<scene::Image> m_giftImg, m_actImg;
    std::shared_ptr<ui::KvTextField> m_txtProduct, m_txtMoney, m_txtGift;
    std::shared_ptr<kit::Scale9Image> m_bgImg;
};

} // namespace kv::events
