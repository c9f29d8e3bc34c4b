#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "base/TimeLimiter.h"
#include "game/hero/FullAttrInfo.h"
#include "net/CommandSubscription.h"
#include "net/messages/records/mercenary.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::net {
class GameClient;
namespace messages {
class MercenaryFitAnswer;
class MercenaryFitScoreAnswer;
} // namespace messages
} // namespace kv::net
namespace kv::scene {
class DelayedCall;
}
namespace kv::ui {
class IconItemAnchorage;
class KvButton;
class KvSTLTextField;
class KvTextField;
} // namespace kv::ui

namespace kv::heroes {

class HeroGrowthSurroundings;

// The rank-up panel of the hero detail's side area: the hero's version and the next one (icon, rank, score) and
// the card the step consumes with the count the bag holds. Its button flies five light balls from the card to
// the hero and then feeds the card; a success plays the burst, shows the new version and opens the comparison.
// Made once and kept.
class MercenaryNewRankUpUI : public ui::IconItemUIBase {
public:
    using Record = std::shared_ptr<const net::messages::MercenaryInfo>;

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::mercenaryNewRankUpUI;
    static constexpr std::string_view LAYOUT = "MercenaryNewRankUpUIMC";
    static constexpr std::string_view YB_PZTS_EFF = "YBPZTS_d001";
    static constexpr std::int64_t KEY_LIMIT_MS = 2000;
    static constexpr std::int32_t BALLS = 5;
    static constexpr std::int32_t BALL_FLIGHT_MS = 800;
    static constexpr double DONE_DELAY = 1.6;

    MercenaryNewRankUpUI(net::GameClient* client, std::shared_ptr<HeroGrowthSurroundings> surroundings);
    ~MercenaryNewRankUpUI() override;

    void onCloseUI() override;
    void recoveryToInit() override;

    void setShow(Record info, const base::JsonValue* config);
    // The first card of that hero version in the bag, by its bag position; none for an empty id.
    static std::optional<std::int32_t> getMercenaryInBagById(std::string_view mercenaryId = "");
    // A rank as the panel writes it: the rank's colour around its name.
    static std::string rankText(std::int32_t rank);

    void onClickUp();
    void onFitAnswer(const net::messages::MercenaryFitAnswer& answer);
    void onScoreAnswer(const net::messages::MercenaryFitScoreAnswer& answer);

    bool isUpRank() const { return m_isUpRank; }
    const scene::Point& effExpPoint() const { return m_effExpPoint; }
    std::string text(std::string_view name) const;
    ui::IconItemAnchorage* slot(std::string_view name) const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void clean();
    void sendRankUp();
    void complete();
    void onRemoved(scene::Event& event);
    game::FullAttrInfo snapshot(bool before) const;
    std::string needId() const;

    net::GameClient* m_client = nullptr;
    std::shared_ptr<HeroGrowthSurroundings> m_surroundings;

    std::shared_ptr<ui::KvTextField> m_bgTxtName, m_txtNeedItem, m_txtScoreLeft, m_txtScoreRight;
    std::shared_ptr<ui::KvSTLTextField> m_txtRankLeft, m_txtRankRight, m_txtNeedItemRank, m_txtNeedNumRank;
    std::shared_ptr<ui::KvButton> m_btnUp;
    std::shared_ptr<ui::IconItemAnchorage> m_leftAnchorage, m_rightAnchorage, m_needItemAnchorage;
    std::shared_ptr<scene::DisplayObject> m_bgJT;

    Record m_mInfo;
    const base::JsonValue* m_mconfig = nullptr;
    bool m_isUpRank = false;
    scene::Point m_effExpPoint;
    std::optional<game::FullAttrInfo> m_leftInfo, m_rightInfo;
    std::vector<std::shared_ptr<scene::DelayedCall>> m_delays;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    base::TimeLimiter m_keyTimeLimiter{KEY_LIMIT_MS};

    std::vector<net::CommandSubscription> m_listeners;
    std::vector<scene::Subscription> m_taps;
};

} // namespace kv::heroes
