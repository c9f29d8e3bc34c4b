#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "base/TimeLimiter.h"
#include "scene_events/Subscription.h"
#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::net {
class GameClient;
namespace messages {
class MercenaryInfo;
}
} // namespace kv::net
namespace kv::engine {
struct SkillRecord;
}
namespace kv::scene {
class Quad;
}
namespace kv::ui {
class IconItemAnchorage;
class IconSkill;
class KvButton;
class KvTextField;
struct LayoutChild;
} // namespace kv::ui

namespace kv::heroes {

// One skill of the skill panel: icon and name; for a learned skill its level, the gold of the next level and
// the add button; for a skill the hero has not yet, a dark cover with the equipment rank that opens it.
class MercenaryNewSkillBar : public ui::KvListBarBase {
public:
    using Record = std::shared_ptr<const net::messages::MercenaryInfo>;
    static constexpr std::string_view LAYOUT = "MercenaryNewSkillBarMC";
    static constexpr std::string_view YB_HT_03 = "YB_HT_03";
    static constexpr std::int64_t CLICK_LIMIT_MS = 500;
    static constexpr double COVER_ALPHA = 0.6;

    static std::shared_ptr<MercenaryNewSkillBar> create(net::GameClient* client, std::string skillCode, std::string mId,
                                                        Record info, std::int32_t rank);
    MercenaryNewSkillBar(net::GameClient* client, std::string skillCode, std::string mId, Record info,
                         std::int32_t rank);
    ~MercenaryNewSkillBar() override;

    // Reads the learned level, the cost and the button's state from the record; nothing without one.
    void refeshInfo(Record info);
    void setBarBaseInfo();
    // The hero level the learned skill level stands for; the next level needs a hero above it. 0 when unknown.
    std::int32_t currMaxSkillLv() const;
    void onClickAddLv();

    const std::string& skillCode() const { return m_skillCode; }
    std::int32_t rank() const { return m_rank; }
    std::int32_t skillLv() const { return m_skillLv; }
    bool learned() const;
    // The dark cover while not learned (on the row), null once it went.
    scene::Quad* cover() const;
    ui::KvButton* btnAddLv() const { return m_btnAddLv.get(); }
    ui::KvTextField* txtSkillName() const { return m_txtSkillName.get(); }
    ui::KvTextField* txtSkillLv() const { return m_txtSkillLv.get(); }
    ui::KvTextField* txtGold() const { return m_txtGold.get(); }
    ui::KvTextField* txtNotHasSkill() const { return m_txtNotHasSkill.get(); }
    scene::Sprite* pointMerRank() const { return m_pointMerRank.get(); }
    ui::IconItemAnchorage* iconAnchor() const { return m_iconSkilAnchor.get(); }
    ui::IconSkill* icon() const { return m_iIconInfo.get(); }

private:
    void build();
    std::shared_ptr<scene::DisplayObject> convert(const ui::LayoutChild& child);
    void onIconTouch(scene::Event& event);

    net::GameClient* m_client = nullptr;
    std::string m_skillCode;
    std::string m_mId;
    Record m_minfo;
    std::int32_t m_rank = 0;
    std::int32_t m_skillLv = 0;
    std::shared_ptr<const engine::SkillRecord> m_skillRecord;
    const base::JsonValue* m_mSkillconfig = nullptr;
    const base::JsonValue* m_skillLvObj = nullptr;
    base::TimeLimiter m_timeLimit{CLICK_LIMIT_MS};

    ui::MemberTable m_members;
    std::shared_ptr<ui::KvTextField> m_txtSkillName, m_txtSkillLv, m_txtGold, m_txtNotHasSkill;
    std::shared_ptr<scene::DisplayObject> m_bgGold, m_bg2;
    std::shared_ptr<scene::Sprite> m_pointMerRank;
    std::shared_ptr<ui::IconItemAnchorage> m_iconSkilAnchor;
    std::shared_ptr<ui::KvButton> m_btnAddLv;
    std::shared_ptr<ui::IconSkill> m_iIconInfo;
    std::shared_ptr<scene::Quad> m_maks;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    scene::Subscription m_addTap, m_iconTouch;
};

} // namespace kv::heroes
