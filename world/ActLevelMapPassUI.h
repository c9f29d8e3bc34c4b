#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/fwd.h>

#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::engine {
class KvEffect;
}
namespace kv::game {
class CampaignModel;
}
namespace kv::net {
class NetCommand;
}
namespace kv::net::messages {
class PassActMapRequest;
}
namespace kv::scene {
class Juggler;
class Sprite;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
}

namespace kv::world {

// The pop-up after a level map's last stage: a celebration, the level map's one-time awards and one button that
// leads on to the next level map (the next area's first after an area's last), or only closes when the player's
// level is below the next level map's or the campaign has no level map after this one.
class ActLevelMapPassUI : public ui::IconItemUIBase {
public:
    using Send = std::function<void(std::shared_ptr<net::NetCommand>)>;

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::actLevelMapPassUI;
    static constexpr std::string_view LAYOUT = "ActLevelMapPassUIMC";
    static constexpr std::string_view PASS_MAP_EFFECT_CODE = "C_PassLevelMap";
    static constexpr std::int32_t SLOT_SIZE = 100;
    static constexpr std::int32_t SLOT_GAP = 30;
    static constexpr double SEND_DELAY = 1.0;

    // `leaveLevelMap` is the campaign screen's end of the level-map pass.
    ActLevelMapPassUI(game::CampaignModel& model, scene::Juggler* ui, Send send, std::function<void()> leaveLevelMap);
    ~ActLevelMapPassUI() override;

    void onShowUI() override;
    void onCloseUI() override;
    void setAtActMapCode(const std::string& code, const std::string& bigCode);
    void onClickNext();
    void sendPassActMapRequest(const std::shared_ptr<net::messages::PassActMapRequest>& request);
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    bool canPassLevel() const { return m_canPassLevel; }
    bool hasNextLevelMap() const { return m_obj != nullptr; }
    std::int32_t openLevel() const { return m_openLevel; }
    scene::Sprite* goodsPoint() const { return m_goodsPoint.get(); }
    ui::KvButton* button() const { return m_buttonNextLevelMap.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void checkPassEffect();
    void clearSlots();

    game::CampaignModel& m_model;
    scene::Juggler* m_ui;
    Send m_send;
    std::function<void()> m_leaveLevelMap;
    std::string m_atActMapCode;
    std::string m_atActBigMapCode;
    const rapidjson::Value* m_obj = nullptr;
    std::string m_nextFirstAct;
    std::int32_t m_openLevel = 0;
    bool m_canPassLevel = false;
    std::vector<SlotPtr> m_iconAnchorList;
    std::shared_ptr<engine::KvEffect> m_passEffect;
    std::shared_ptr<ui::KvButton> m_buttonNextLevelMap;
    std::shared_ptr<scene::Sprite> m_goodsPoint, m_pointEff;
};

} // namespace kv::world
