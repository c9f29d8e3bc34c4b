#pragma once

#include "items/gembox/GemBoxPanel.h"

namespace kv::items {

// The gold box panel: free draws a day spaced by the world's cooldown, paid with gold.
class GoldUI : public GemBoxPanel {
public:
    static constexpr std::string_view LAYOUT = "GoldBoxUI";

    explicit GoldUI(GemBoxContext context);

    bool isFree() const override;
    bool isGoldFree() const { return isFree(); }
    void onPlayerCountCheckNotify();

    void onBuyGemAnswer(const net::messages::BuyGemAnswer& answer) override;

protected:
    void onConstructed() override;
    bool mayRefresh() const override;
    std::string freeStatus() const override;
    std::int64_t freeStatusKey() const override;
    bool checkPurse(std::int32_t price) override;
    void afterSend() override;

private:
    std::vector<net::CommandSubscription> m_counter;
};

} // namespace kv::items
