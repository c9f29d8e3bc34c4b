#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "game/player/ConditionManager.h"
#include "net/CommandSubscription.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class BuyGemAnswer;
class BuyGemRequest;
} // namespace kv::net::messages

namespace kv::game {

// What the draw-box model asks of the two box panels: whether each box's free draw is due now. The panels
// run the cooldowns; the model answers the named conditions from them.
class GemFreeDraws {
public:
    virtual ~GemFreeDraws() = default;
    virtual bool isGoldFree() const = 0;
    virtual bool isGemFree() const = 0;
};

// The draw-box model of the run: the table config/gemConfig.inf, the free gold draws left today as the world
// last reported them, the box of the draw being requested or shown, and the two named conditions. The panels
// and the results read it; the class-wide calls reach the run's instance.
class GemManager {
public:
    enum Box : std::uint32_t { GOLD = 0, PREMIUM = 1 };

    struct Tier {
        std::int32_t times = 0;
        std::string txtHtml;
    };

    static constexpr std::string_view GOLD_BOX_IS_FREE = "goldBoxIsFree";
    static constexpr std::string_view GEM_BOX_IS_FREE = "gemBoxIsFree";

    GemManager();
    ~GemManager();
    GemManager(const GemManager&) = delete;
    GemManager& operator=(const GemManager&) = delete;

    // The run's instance, null when there is none.
    static GemManager* current();

    // Keeps a copy of the table; tiers are sorted once here, by `times`, stable among equal ones.
    void initConfig(const base::JsonValue* config);
    // Listens to the draw answers ahead of every later listener and to the counter pushes; registers the
    // named conditions.
    void init(net::GameClient& client);
    // What the player held goes (the exit to the login scene); the table stays.
    void clearAll();

    const base::JsonValue* goldConfig() const;
    const base::JsonValue* gemConfig() const;
    const base::JsonValue* needTipsConfig() const;
    const std::vector<Tier>& goldAnonConfigSortArray() const { return m_goldTiers; }
    const std::vector<Tier>& gemAnonConfigSortArray() const { return m_gemTiers; }
    // The guarantee text of sorted tiers at draw count d; "" when no tier qualifies.
    static std::string tierText(const std::vector<Tier>& tiers, std::int32_t d);

    std::int32_t freeTimes() const;
    // One or ten draws of the box, read from the table.
    std::int32_t price(Box box, bool ten) const;
    bool isNeedTips(std::string_view itemCode) const;

    std::int32_t freeGoldTimes() const { return m_freeGoldTimes; }
    bool isDayFreeTimes() const { return m_freeGoldTimes > 0; }
    bool isSpendsMoney() const { return m_isSpendsMoney; }
    void setIsSpendsMoney(bool value) { m_isSpendsMoney = value; }
    // The world has told the box state since the entry: until then no free draw is known to be due.
    bool boxStateKnown() const { return m_boxStateKnown; }

    // Every draw request is made here and then sent: the premium flag follows the request's box, and the box
    // is kept until its answer arrives, so the results know what they answer.
    std::shared_ptr<net::messages::BuyGemRequest> makeRequest(Box box, std::uint32_t buyTimes, bool isFree);
    // The box of the answer being handled (the oldest request not yet answered when it arrived).
    Box answeredBox() const { return m_answeredBox; }

    void onBuyGemAnswer(const net::messages::BuyGemAnswer& answer);
    void onPlayerCountCheckNotify();

    void setFreeDraws(const GemFreeDraws* panels) { m_panels = panels; }
    const GemFreeDraws* freeDraws() const { return m_panels; }
    ConditionResult checkCondition(std::string_view conditionName, const base::JsonValue& checkValue) const;

private:
    void regCondition();

    base::TableDocument m_config;
    bool m_hasConfig = false;
    std::vector<Tier> m_goldTiers;
    std::vector<Tier> m_gemTiers;
    std::int32_t m_freeGoldTimes = 0;
    bool m_isSpendsMoney = false;
    bool m_boxStateKnown = false;
    std::deque<Box> m_pending;
    Box m_answeredBox = GOLD;
    const GemFreeDraws* m_panels = nullptr;
    std::vector<net::CommandSubscription> m_listeners;
};

} // namespace kv::game
