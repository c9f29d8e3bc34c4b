/*
 * Shows one skill of a hero as a row and sends the request to raise it. create runs the
 * constructor, build and refeshInfo in that order, as refeshInfo needs the configuration and
 * fields that build sets up. The level text doubles as the learned flag: it decides between price
 * and button on one side and notice, rank picture and dark cover on the other. A click changes no
 * level here; the row shows a new one when refeshInfo receives a newer record.
 */
#include "heroes/detail/MercenaryNewSkillBar.h"

#include <algorithm>

#include "engine/skill/SkillConfig.h"
#include "engine/sound/GameSoundManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/touch/TouchEvent.h"
#include "shell/services/ConsumeEnum.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::heroes {

using base::JSONUtil;

std::shared_ptr<MercenaryNewSkillBar> MercenaryNewSkillBar::create(net::GameClient* client, std::string skillCode,
                                                                   std::string mId, Record info, std::int32_t rank)
{
    // The record is passed twice: build reads it from m_minfo to decide the button's visibility,
    // and refeshInfo then fills the row from it.
    auto bar = std::make_shared<MercenaryNewSkillBar>(client, std::move(skillCode), std::move(mId), info, rank);
    bar->build();
    bar->refeshInfo(std::move(info));
    return bar;
}

MercenaryNewSkillBar::MercenaryNewSkillBar(net::GameClient* client, std::string skillCode, std::string mId, Record info,
                                           std::int32_t rank)
    : m_client(client)
    , m_skillCode(std::move(skillCode))
    , m_mId(std::move(mId))
    , m_minfo(std::move(info))
    , m_rank(rank)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    // Names must be registered before build parses the layout. A part the layout lacks leaves its
    // field null, so uses are guarded.
    m_members.add("txt_skillName", m_txtSkillName);
    m_members.add("txt_skillLv", m_txtSkillLv);
    m_members.add("txtGold", m_txtGold);
    m_members.add("txt_notHasSkill", m_txtNotHasSkill);
    m_members.add("bg_gold", m_bgGold);
    m_members.add("bg_2", m_bg2);
    m_members.add("pointMerRank", m_pointMerRank);
    m_members.add("icon_SkilAnchor", m_iconSkilAnchor);
    m_members.add("btn_addLv", m_btnAddLv);
}

MercenaryNewSkillBar::~MercenaryNewSkillBar() = default;

std::shared_ptr<scene::DisplayObject> MercenaryNewSkillBar::convert(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::IconAnchorage) {
        return ui::IconItemAnchorage::fromLayout(child);
    }
    return ui::CommonComponentManager::getCommonCompenent(child);
}

void MercenaryNewSkillBar::build()
{
    // m_skillRecord is held as a member because m_mSkillconfig, and later m_skillLvObj, point into
    // it.
    m_skillRecord = engine::SkillConfig::getSkillConfig(m_skillCode);
    m_mSkillconfig = m_skillRecord ? &m_skillRecord->object() : nullptr;
    const auto layout = ui::LayoutLibrary::get(LAYOUT);
    ui::KvUIBase::parseUISprite(
        layout.get(), *this, &m_members, [this](const ui::LayoutChild& child) { return convert(child); },
        [this](const ui::LayoutChild& child, const ui::KvUIBase::DisplayObjectPtr& object) {
            // Buttons and icons stay out of the flattened sprite; the other parts change on screen
            // through a new flatten().
            if (object && child.name.find("btn_") == std::string::npos && child.name.find("icon_") == std::string::npos)
                m_flateenSprite->addChild(object);
        });
    if (m_btnAddLv) {
        m_btnAddLv->setVisible(m_minfo != nullptr);
        // The skill code makes the name differ from row to row: code s12 gives btn_addLv_s12.
        m_btnAddLv->setName("btn_addLv_" + m_skillCode);
        m_addTap = m_btnAddLv->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickAddLv(); });
    }
    setBarBaseInfo();
    if (m_iconSkilAnchor)
        m_iconTouch =
            m_iconSkilAnchor->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) { onIconTouch(event); });
    // Index 0 keeps the flattened background behind the button and icon.
    addChildAt(m_flateenSprite, 0);
    m_flateenSprite->flatten();
}

// Fills what depends on configuration alone. The icon is kept in m_iIconInfo because refeshInfo
// sets its level and a tap shows its tips.
void MercenaryNewSkillBar::setBarBaseInfo()
{
    if (!m_mSkillconfig)
        return;
    if (m_txtSkillName)
        m_txtSkillName->setText(JSONUtil::getStr(m_mSkillconfig, {"skillName"}));
    if (m_iconSkilAnchor) {
        m_iIconInfo = ui::IconSkill::create(JSONUtil::getStr(m_mSkillconfig, {"skillCode"}));
        m_iconSkilAnchor->addIcon(m_iIconInfo);
        m_iconSkilAnchor->clearSubLabel();
    }
    m_flateenSprite->flatten();
}

// The hero level that must be exceeded for the next raise; it also sets the gold price. The first
// level entry's playerLevel is the base and each skill level adds one: skill level 3 with base 10
// gives 12, so the hero needs 13. An unlearned skill or a missing base gives 0.
std::int32_t MercenaryNewSkillBar::currMaxSkillLv() const
{
    const std::int32_t playerLevel = m_skillLvObj ? JSONUtil::getInt(m_skillLvObj, {"playerLevel"}) : 0;
    if (m_skillLv == 0 || playerLevel == 0)
        return 0;
    return m_skillLv + playerLevel - 1;
}

// Reads the label, not m_skillLv, so refeshInfo must write the text before asking.
bool MercenaryNewSkillBar::learned() const { return m_txtSkillLv && !m_txtSkillLv->text().empty(); }

// m_maks still holds the cover after it is taken off the row, hence the test of its parent.
scene::Quad* MercenaryNewSkillBar::cover() const { return m_maks && m_maks->parent() == this ? m_maks.get() : nullptr; }

void MercenaryNewSkillBar::refeshInfo(Record info)
{
    if (!info || !m_mSkillconfig)
        return;
    m_minfo = std::move(info);
    const std::string code = JSONUtil::getStr(m_mSkillconfig, {"skillCode"});
    // A hero without the skill has no entry, so level and text are left alone and learned() below
    // answers from the text as it stands.
    if (const std::uint32_t* level = m_minfo->skills.find(code)) {
        m_skillLv = static_cast<std::int32_t>(*level);
        if (m_txtSkillLv) {
            const std::string args[] = {std::to_string(m_skillLv)};
            m_txtSkillLv->setText(ui::DiversityManager::getString("MercenaryUI", "level", args));
        }
        // Must be set before the price below, since currMaxSkillLv takes its base from this first
        // entry.
        const auto* levels = JSONUtil::getObject(m_mSkillconfig, {"levelInfo", 0});
        m_skillLvObj = levels && levels->IsObject() ? levels : nullptr;
        if (m_txtGold)
            m_txtGold->setText(std::to_string(game::NumberSetting::getSkillUpGoldCostByLv(currMaxSkillLv())));
    }
    if (m_iIconInfo)
        m_iIconInfo->setSkillLevel(m_skillLv);
    const bool isLearned = learned();
    for (scene::DisplayObject* shown : {static_cast<scene::DisplayObject*>(m_btnAddLv.get()), m_bgGold.get(),
                                        static_cast<scene::DisplayObject*>(m_txtGold.get())})
        if (shown)
            shown->setVisible(isLearned);
    for (scene::DisplayObject* hidden : {static_cast<scene::DisplayObject*>(m_txtNotHasSkill.get()),
                                         static_cast<scene::DisplayObject*>(m_pointMerRank.get())})
        if (hidden)
            hidden->setVisible(!isLearned);
    if (isLearned) {
        // With a threshold of 12, a hero at level 12 gets a disabled button and one at 13 an
        // enabled one.
        if (m_btnAddLv)
            m_btnAddLv->setIsDisabled(currMaxSkillLv() >= static_cast<std::int32_t>(m_minfo->level));
        if (m_maks)
            m_maks->removeFromParent(true);
    } else {
        if (m_txtNotHasSkill)
            m_txtNotHasSkill->setText(ui::DiversityManager::getString("MercenaryUI", "notHasSkill"));
        if (m_pointMerRank) {
            // Cleared first so that repeated refreshes do not stack rank pictures.
            m_pointMerRank->removeChildren(0, -1, true);
            if (auto image = ui::CommonAtlas::getCommonImage("equipRank" + std::to_string(m_rank)))
                m_pointMerRank->addChild(image);
        }
        // Built once and laid over the whole row. The size is held to at least 1 in case bg_2 is
        // missing or has no extent, and touch is off so taps still reach the icon beneath.
        if (!m_maks) {
            const double w = m_bg2 ? m_bg2->width() : 1;
            const double h = m_bg2 ? m_bg2->height() : 1;
            m_maks = std::make_shared<scene::Quad>(std::max(1.0, w), std::max(1.0, h), 0x000000);
            m_maks->setAlpha(COVER_ALPHA);
            m_maks->setTouchable(false);
            addChild(m_maks);
        }
    }
    m_flateenSprite->flatten();
}

void MercenaryNewSkillBar::onClickAddLv()
{
    // A row without the skill's configuration or its level data has nothing to raise.
    if (!m_minfo || !m_mSkillconfig || !m_skillLvObj)
        return;
    const std::int32_t needs = currMaxSkillLv();
    // Same test as the button's disabled state, repeated at the click. The message names the level
    // to reach: a threshold of 12 asks for 13.
    if (needs >= static_cast<std::int32_t>(m_minfo->level)) {
        const std::string args[] = {std::to_string(needs + 1)};
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("MercenaryUI", "needMerLv", args));
        return;
    }
    if (!game::LocalPlayerManager::checkPlayerGold(game::NumberSetting::getSkillUpGoldCostByLv(needs), true))
        return;
    // Checked last, so presses turned away for level or gold never reach the limiter.
    if (!m_timeLimit.checkTimeout())
        return;
    if (m_iconSkilAnchor) {
        // The slot's centre, inside the row.
        const auto x = static_cast<std::int32_t>(m_iconSkilAnchor->x() + m_iconSkilAnchor->width() / 2);
        const auto y = static_cast<std::int32_t>(m_iconSkilAnchor->y() + m_iconSkilAnchor->height() / 2);
        ui::KvUIManager::showUIEffect(YB_HT_03, x, y, nullptr, 1, {}, this);
    }
    // Sound and effect accompany the sending and do not wait for an answer.
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_FIT_SUCCESS);
    auto request = std::make_shared<net::messages::PlayerLearnMercenarySkillRequest>();
    request->skillCode = JSONUtil::getStr(m_mSkillconfig, {"skillCode"});
    request->mercenaryId = m_mId;
    if (m_client)
        m_client->sendNetComamnd(request);
    game::LocalPlayerManager::recordPurchaseTemp(std::string(shell::ConsumeEnum::MERCENARY_SKILL_UPGRADE));
}

void MercenaryNewSkillBar::onIconTouch(scene::Event& event)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
    // Reacts only when a touch ends on the icon slot, so pressing or moving opens nothing.
    if (!touch || !m_iIconInfo || !m_iconSkilAnchor ||
        !touch->getTouch(m_iconSkilAnchor.get(), scene::TouchPhase::ENDED))
        return;
    if (auto tips = ui::GameTipsUI::showCentred())
        tips->showTips(m_iIconInfo, false, 0, 0);
}

} // namespace kv::heroes
