#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/hero/HeroCardBag.h"
#include "net/CommandSubscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::net {
class GameClient;
namespace messages {
class MercenaryCheckNotify;
class MercenaryInfo;
} // namespace messages
} // namespace kv::net
namespace kv::ui {
class KvCommonList;
class KvTextField;
} // namespace kv::ui

namespace kv::heroes {

class MercenaryNewSkillBar;

// The hero detail's skill panel: one row per skill that the hero's equipment ranks open, in rank order. While it
// is in the detail screen's side area it refreshes the learned rows from the shown hero type's updates.
class MercenaryNewSkillUI : public ui::KvUIBase, public game::HeroWindowProbe {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::mercenaryNewSkillUI;
    static constexpr std::string_view LAYOUT = "MercenaryNewSkillUIMC";
    static constexpr std::int32_t LIST_WIDTH = 414;
    static constexpr std::int32_t LIST_HEIGHT = 532;
    static constexpr double LIST_GAP = 5;

    explicit MercenaryNewSkillUI(net::GameClient* client);
    ~MercenaryNewSkillUI() override;

    // The player's hero goes with the player.
    void recoveryToInit() override;

    void setShow(const std::string& mId, const base::JsonValue* config,
                 std::shared_ptr<const net::messages::MercenaryInfo> info);
    void onMercenaryCheck(const net::messages::MercenaryCheckNotify& notify);
    std::int32_t currnMerType() const override { return m_type; }

    const std::vector<std::shared_ptr<MercenaryNewSkillBar>>& rows() const { return m_rows; }
    // The row a hero update refreshes for a code (the later of two rows of one code).
    MercenaryNewSkillBar* rowOf(std::string_view skillCode) const;
    ui::KvCommonList* skillList() const { return m_skillList.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    net::GameClient* m_client = nullptr;
    std::shared_ptr<ui::KvTextField> m_bgTxtName;
    std::shared_ptr<scene::Sprite> m_pointSkill;
    std::shared_ptr<ui::KvCommonList> m_skillList;
    std::vector<std::shared_ptr<MercenaryNewSkillBar>> m_rows;
    std::map<std::string, std::shared_ptr<MercenaryNewSkillBar>, std::less<>> m_skillListObj;
    std::int32_t m_type = -1;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    net::CommandSubscription m_listener;
};

} // namespace kv::heroes
