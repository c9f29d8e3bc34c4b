/*
 * Lays the gold box's rules over the shared box panel: a draw is free only while the day's
 * allowance lasts and no cooldown runs, and its price is checked against the player's gold. The
 * counts come from the gem model and the cooldown from the draw answer, which also repaints
 * status, price and tier text. Between answers, a counter notification can bring the free label
 * back.
 */
#include "items/gembox/GoldUI.h"

#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/gem.h"
#include "net/messages/login/player.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

GoldUI::GoldUI(GemBoxContext context)
    : GemBoxPanel(LAYOUT, game::GemManager::GOLD, context)
{
}

void GoldUI::onConstructed()
{
    GemBoxPanel::onConstructed();
    if (m_context.client)
        m_counter.push_back(m_context.client->on<net::messages::PlayerCounterCheckNotify>(
            [this](const net::messages::PlayerCounterCheckNotify&) { onPlayerCountCheckNotify(); }));
}

bool GoldUI::isFree() const { return m_context.gems.isDayFreeTimes() && m_leadRefreshTime <= 0; }

bool GoldUI::mayRefresh() const { return m_context.gems.isDayFreeTimes(); }

std::string GoldUI::freeStatus() const
{
    const std::string values[] = {std::to_string(m_context.gems.freeGoldTimes()),
                                  std::to_string(m_context.gems.freeTimes())};
    return ui::DiversityManager::getString("gemBox", "freeTimes", values);
}

// Packs both counts of the status text into one number, so that a change of either gives another
// key: 2 and 5 give 0x0000000200000005. The unsigned cast keeps a negative low count from flipping
// the upper half.
std::int64_t GoldUI::freeStatusKey() const
{
    return (static_cast<std::int64_t>(m_context.gems.freeGoldTimes()) << 32) ^
           static_cast<std::uint32_t>(m_context.gems.freeTimes());
}

bool GoldUI::checkPurse(std::int32_t price) { return m_context.env.checkPlayerGold(price); }

void GoldUI::afterSend() { m_context.env.recordGoldPurchase(); }

void GoldUI::onBuyGemAnswer(const net::messages::BuyGemAnswer& answer)
{
    const std::int32_t f = m_context.gems.freeTimes();
    if (answer.nextFreeTime >= 1) {
        setNextRefreshTimes(answer.nextFreeTime);
        showOnePrice();
        showTierText(answer.drawedTimes);
        return;
    }
    // The world told no cooldown: one of an earlier answer must not make a free-looking tap a paid one.
    m_leadRefreshTime = 0;
    // With 5 free draws a day, 5 used brings back the price, while 2 used puts "3" and "5" into
    // the status.
    if (!m_context.gems.isDayFreeTimes() || static_cast<std::int32_t>(answer.usedFreeTimes) >= f) {
        setStatus(ui::DiversityManager::getString("gemBox", "freeTimeOver"));
        showOnePrice();
    } else {
        const std::string values[] = {std::to_string(f - static_cast<std::int32_t>(answer.usedFreeTimes)),
                                      std::to_string(f)};
        setStatus(ui::DiversityManager::getString("gemBox", "freeTimes", values));
        showFreeLabel();
    }
    showTierText(answer.drawedTimes);
}

void GoldUI::onPlayerCountCheckNotify()
{
    // While a cooldown is kept, the status and price set by the answer stay.
    if (m_leadRefreshTime != 0)
        return;
    const std::int32_t used =
        game::PeriodCounterManager::getCounterNumOfTiming(game::SystemCounterFlag::USED_FREE_GEM_TIMES);
    if (used != 0)
        return;
    const std::int32_t f = m_context.gems.freeTimes();
    const std::string values[] = {std::to_string(f - used), std::to_string(f)};
    setStatus(ui::DiversityManager::getString("gemBox", "freeTimes", values));
    showFreeLabel();
}

} // namespace kv::items
