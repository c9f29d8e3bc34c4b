/*
 * Implements what the battle roles share on top of KvCreature: seat, hit points, buffs, name
 * label, badge, icon, death and rebirth. init() makes the display containers and must run before
 * the other methods, which use them largely unchecked. The bar and the buff row hang on the title
 * container, which die() hides, while the label and badge hang on nameText(). Buff ids are the
 * source from which the status bits and cloaking are recomputed. Buff icons come from a small kept
 * pool, so they are detached rather than disposed until destroy().
 */
#include "game/map/GameRole.h"

#include <algorithm>
#include <cmath>

#include "base/LooseJson.h"
#include "engine/core/KvModelDisplay.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/KvMapDisplay.h"
#include "engine/skill/SkillController.h"
#include "engine/sound/GameSoundManager.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/GameRoleInternal.h"
#include "game/map/RoleTables.h"
#include "platform/text/TextFilter.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::game {

namespace loose = base::loose;
using role_detail::member;

namespace {

constexpr double kTitleY = -150;
constexpr double kBarX = -50;
// Drawn when the common atlas has no bar frames (a screen without the common atlas).
constexpr double kPlainBarWidth = 64;
constexpr double kPlainBarHeight = 10;

std::string buffText(std::int32_t buffId) { return std::to_string(buffId); }

// A text member of a config row, as a view of the row's own string; any other value is spelt into `spill`.
std::string_view textIn(const base::JsonValue& row, const char* key, std::string& spill)
{
    const base::JsonValue* value = loose::member(row, key);
    if (value && value->IsString())
        return {value->GetString(), value->GetStringLength()};
    spill = loose::toText(value);
    return spill;
}

} // namespace

// Built on the first call and shared afterwards. CHANGE_WEAPON, which useEquipModelByItemCode()
// plays, is not in the list.
const std::vector<std::string>& RoleAction::COMMON_ACTION_LIST()
{
    static const std::vector<std::string> list{std::string(STAND),      std::string(WALK),  std::string(STRICKEN),
                                               std::string(HURT),       std::string(DIE),   std::string(FAIL),
                                               std::string(DODGE),      std::string(FALL),  std::string(FLOAT_UP),
                                               std::string(FLOAT_DOWN), std::string(ATTACK)};
    return list;
}

// Null when no run is current, so the lookups in the role classes test the result and treat
// missing tables like a missing row.
RoleTables* GameRole::tables()
{
    RunContext* run = RunContext::current();
    return run ? run->roleTables() : nullptr;
}

GameRole::GameRole(std::string modelId, std::int32_t roleType, engine::KvTextureManager* textureManager)
    : KvCreature(std::move(modelId), textureManager)
    , m_roleType(roleType)
{
}

GameRole::~GameRole() = default;

std::shared_ptr<GameRole> GameRole::create(std::string modelId, std::int32_t roleType,
                                           engine::KvTextureManager* textureManager)
{
    auto role = std::make_shared<GameRole>(std::move(modelId), roleType, textureManager);
    role->init();
    return role;
}

void GameRole::init()
{
    KvCreature::init();
    setTouchable(false);
    // The shadow depends on the common atlas; without that texture the role simply has none.
    if (auto shadow = ui::CommonAtlas::getCommonTexture("shadow", false, 1.0)) {
        setShadowTexture(std::move(shadow));
        setShowShadow(true);
    }
    m_titleCon = std::make_shared<scene::Sprite>();
    m_titleCon->setY(kTitleY);
    // Puts the title directly above the model, wherever the base class placed the model among the
    // children.
    const std::int32_t modelIndex = getChildIndex(&modelCon());
    addChildAt(m_titleCon, modelIndex + 1);
    m_labelTextField =
        std::make_shared<ui::KvTextField>(200, 100, "", ui::GameFontManager::NORMAL_FONT_NAME, 24, 0xFFFFFF, false);
    m_labelTextField->setHAlign("center");
    // The icon sprite is attached at once, whereas the label and the badge wait without a parent
    // until they are shown. Having a parent is what showLabel() and showVipIcon() report.
    m_iconSprite = std::make_shared<scene::Sprite>();
    addChild(m_iconSprite);
    m_vipIcon = std::make_shared<scene::Sprite>();
    m_currentFettle = std::string(GameRoleFettle::STAND_BY);
    // Made with the role, which a battle builds before it plays, so that skills and buffs add nothing.
    m_controlTargets.reserve(4);
    m_controlMovers.reserve(4);
    m_buffList.reserve(4);
}

// --- seat ---------------------------------------------------------------------------------------------------

void GameRole::setDir(std::int32_t dir) { KvCreature::setDir(dir >= 6 ? 7 : 3); }

// The seat is remembered as well as applied, so resetSeat() can bring the role back after it has
// moved.
void GameRole::setBattleSeat(std::int32_t seatX, std::int32_t seatY, std::int32_t seatDir)
{
    m_seatX = seatX;
    m_seatY = seatY;
    m_battleDir = seatDir;
    resetSeat();
}

void GameRole::resetSeat()
{
    setRootPX(m_seatX);
    setRootPY(m_seatY);
    setDir(isLeftSide(m_battleDir) ? 3 : 7);
}

// Rebirth comes first, since it restores the standing action and the title that carries the bar;
// hit points and seat follow.
void GameRole::resetRole()
{
    rebirth();
    clearAllBuffIcon();
    setHp(m_maxHp);
    resetSeat();
    m_currentFettle = std::string(GameRoleFettle::STAND_BY);
}

// --- hit points ---------------------------------------------------------------------------------------------

void GameRole::setMaxHp(std::int32_t value)
{
    m_maxHp = value;
    refreshHpBar();
}

void GameRole::setHp(std::int32_t value)
{
    // Stored as given, without limits; addHp() is the way that keeps the value between 0 and the
    // maximum.
    m_hp = value;
    refreshHpBar();
}

// Returns the change that took effect, not the one asked for. With 30 points, -50 returns -30 and
// leaves 0; with 80 of 100, +50 returns 20 and leaves 100.
std::int32_t GameRole::addHp(std::int32_t v, bool useDying)
{
    // Summed in 64 bits, so that a very large change cannot overflow before it is limited.
    const std::int64_t wanted = static_cast<std::int64_t>(m_hp) + v;
    std::int32_t change = v;
    if (wanted < 0)
        change = -m_hp;
    else if (wanted > m_maxHp)
        change = m_maxHp - m_hp;
    m_hp = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(m_maxHp, wanted)));
    refreshHpBar();
    // Callers that pass false get the points at zero without the dying state and must deal with it
    // themselves.
    if (useDying && m_hp < 1)
        setDying(true);
    return change;
}

double GameRole::hpBarRatio() const
{
    if (!m_hpBar)
        return 1.0;
    // A role without maximum shows an empty bar rather than a quotient without value.
    if (m_maxHp <= 0)
        return 0.0;
    // The limits matter because setHp() and setMaxHp() do not adjust each other: 100 points with a
    // maximum of 80 would give 1.25 and stretch the bar past its frame. 30 of 120 gives 0.25.
    return std::clamp(static_cast<double>(m_hp) / m_maxHp, 0.0, 1.0);
}

void GameRole::enableHpBar()
{
    // Calling this again is harmless: the bar is made once.
    if (m_hpBar)
        return;
    std::shared_ptr<scene::DisplayObject> box = ui::CommonAtlas::getCommonImage("mini_hpBarBG", false, 1.0);
    std::shared_ptr<scene::DisplayObject> bar = ui::CommonAtlas::getCommonImage("mini_hpBar", false, 1.0);
    if (!box)
        box = std::make_shared<scene::Quad>(kPlainBarWidth, kPlainBarHeight, 0x201810);
    if (!bar)
        bar = std::make_shared<scene::Quad>(kPlainBarWidth, kPlainBarHeight, 0xD83A2A);
    m_hpBarBox = std::move(box);
    m_hpBarBox->setX(kBarX);
    // The box is added before the bar, so the bar is drawn on top of it.
    m_titleCon->addChild(m_hpBarBox);
    m_hpBar = std::move(bar);
    m_hpBar->setX(kBarX);
    m_titleCon->addChild(m_hpBar);
    refreshHpBar();
}

void GameRole::refreshHpBar()
{
    if (m_hpBar)
        m_hpBar->setScaleX(hpBarRatio());
}

// --- buffs --------------------------------------------------------------------------------------------------

void GameRole::addBuff(std::int32_t buffId, std::int32_t /*currDir*/)
{
    // An id is listed once however often it is added. The rest still runs on a repeat, so the
    // one-time effect plays again, while the icon is held back by its name.
    if (std::find(m_buffList.begin(), m_buffList.end(), buffId) == m_buffList.end())
        m_buffList.push_back(buffId);
    const base::JsonValue* row = tables() ? tables()->buffConfig(buffId) : nullptr;
    if (!row || !row->IsObject())
        return;
    std::string spills[3];
    const std::string_view icon = textIn(*row, "iconRes", spills[0]);
    if (!icon.empty())
        addBuffIcon(buffId, icon);
    const std::string_view once = textIn(*row, "effectCodeOnce", spills[1]);
    if (!once.empty())
        engine::KvEffectManager::showEffectOn(once, this, 1, 0, 1, 0, 0, isLeftSide(m_battleDir) ? 3 : 7, nullptr);
    const std::string_view always = textIn(*row, "effectCodeAlways", spills[2]);
    // The buff id serves as the effect's key, and removeBuff() clears it with the same key and
    // code.
    if (!always.empty())
        engine::KvEffectManager::showContinuedEffectOnObject(always, this, buffText(buffId), 1, nullptr);
    if (loose::intAt(*row, "resultStatus") > 0)
        refreshBuffRoleResultStatus();
}

void GameRole::removeBuff(std::int32_t buffId)
{
    auto found = std::find(m_buffList.begin(), m_buffList.end(), buffId);
    if (found == m_buffList.end())
        return;
    const base::JsonValue* row = tables() ? tables()->buffConfig(buffId) : nullptr;
    if (!row || !row->IsObject())
        return;
    removeBuffIcon(buffId);
    std::string spill;
    const std::string_view always = textIn(*row, "effectCodeAlways", spill);
    if (!always.empty())
        clearContiuedEffect(buffText(buffId), always);
    // Erased before the recount below, which would otherwise still include this buff's status. The
    // iterator has been held since the search, so nothing in between may change m_buffList.
    m_buffList.erase(found);
    if (loose::intAt(*row, "resultStatus") > 0)
        refreshBuffRoleResultStatus();
}

void GameRole::refreshBuffRoleResultStatus()
{
    // Rebuilt from zero because buffs can share a bit. With statuses 1 and 3 the result is 3;
    // after the second goes, 1 must remain, which clearing its bits would lose.
    m_buffRoleResultStatus = 0;
    for (std::int32_t id : m_buffList) {
        const base::JsonValue* row = tables() ? tables()->buffConfig(id) : nullptr;
        if (!row || !row->IsObject())
            continue;
        const std::int32_t status = loose::intAt(*row, "resultStatus");
        if (status > 0)
            m_buffRoleResultStatus |= status;
    }
    setCloaking((m_buffRoleResultStatus & RoleStatusFlag::CLOAKING) > 0);
}

void GameRole::makeBuffRow()
{
    if (m_titleBuffCon)
        return;
    m_titleBuffCon = std::make_shared<scene::Sprite>();
    m_titleBuffCon->setX(-50);
    m_titleBuffCon->setY(10);
    m_titleCon->addChild(m_titleBuffCon);
}

// The icon is named after the buff id, which both prevents a second icon for the same buff and
// lets removeBuffIcon() find it.
void GameRole::addBuffIcon(std::int32_t buffId, std::string_view iconFrameUrd)
{
    makeBuffRow();
    const std::string name = buffText(buffId);
    if (iconFrameUrd.empty() || m_titleBuffCon->getChildByName(name))
        return;
    std::shared_ptr<ui::UIIconItemBase> icon;
    // A kept icon already carries the frame. Null means the whole pool is on show, and then an
    // icon outside the pool is made, which is disposed on removal.
    if (BuffIcon* kept = keptBuffIcon(iconFrameUrd)) {
        icon = kept->icon;
    } else {
        icon = std::make_shared<ui::UIIconItemBase>();
        icon->setIconTextureByFrameUrd(iconFrameUrd);
    }
    icon->setName(name);
    // Taken before the icon is added, so the count is its own index: the third icon sits at 2 *
    // BUFF_SIZE.
    icon->setX(static_cast<double>(m_titleBuffCon->numChildren()) * BUFF_SIZE);
    m_titleBuffCon->addChild(icon);
}

GameRole::BuffIcon* GameRole::keptBuffIcon(std::string_view iconFrameUrd)
{
    // One that showed the frame last, else a new one while few are kept, else any not showing (given the frame):
    // an icon prepared for another buff stays for it while there is room.
    BuffIcon* free = nullptr;
    for (BuffIcon& kept : m_buffIcons) {
        // An icon with a parent is showing for another buff and must not be taken from it.
        if (kept.icon->parent())
            continue;
        if (kept.frameUrd == iconFrameUrd)
            return &kept;
        if (!free)
            free = &kept;
    }
    if (m_buffIcons.size() < kKeptBuffIcons) {
        // Room for the full pool is reserved at once, so the pointers returned to callers are not
        // invalidated as icons are added.
        if (m_buffIcons.capacity() < kKeptBuffIcons)
            m_buffIcons.reserve(kKeptBuffIcons);
        m_buffIcons.push_back({std::make_shared<ui::UIIconItemBase>(), {}});
        free = &m_buffIcons.back();
    }
    // Still null here when the pool is full and each of its icons is showing.
    if (free) {
        free->icon->setIconTextureByFrameUrd(iconFrameUrd);
        free->frameUrd.assign(iconFrameUrd);
    }
    return free;
}

void GameRole::prepareBuffIcon(std::int32_t buffId)
{
    const base::JsonValue* row = tables() ? tables()->buffConfig(buffId) : nullptr;
    if (!row || !row->IsObject())
        return;
    std::string spill;
    const std::string_view icon = textIn(*row, "iconRes", spill);
    if (icon.empty())
        return;
    // An icon with this frame counts even while it is showing, so preparing the same buff twice
    // costs nothing.
    for (const BuffIcon& kept : m_buffIcons) {
        if (kept.frameUrd == icon)
            return;
    }
    // Compiled now, so that its first showing in the fight draws what is there.
    if (BuffIcon* kept = keptBuffIcon(icon))
        kept->icon->compileFlattening();
    // The row made with room for every kept icon, which showing them then only fills.
    makeBuffRow();
    // Icons on show must stay: the fill and empty steps below would strip them from the row.
    if (m_titleBuffCon->numChildren() > 0)
        return;
    for (const BuffIcon& kept : m_buffIcons)
        m_titleBuffCon->addChild(kept.icon);
    // Taken off without disposal, from the end, so the icons lose their parent and count as free
    // again in keptBuffIcon().
    while (m_titleBuffCon->numChildren() > 0)
        m_titleBuffCon->removeChildAt(m_titleBuffCon->numChildren() - 1, false);
}

void GameRole::removeBuffIcon(std::int32_t buffId)
{
    if (!m_titleBuffCon)
        return;
    if (auto* icon = m_titleBuffCon->getChildByName(buffText(buffId))) {
        // A kept icon waits for the next buff; any other goes.
        const bool kept = std::any_of(m_buffIcons.begin(), m_buffIcons.end(),
                                      [icon](const BuffIcon& k) { return k.icon.get() == icon; });
        m_titleBuffCon->removeChild(icon, !kept);
        // Closes the gap: when the second of three icons goes, the third moves from 2 * BUFF_SIZE
        // to BUFF_SIZE.
        refreshBuffIcon();
    }
}

void GameRole::refreshBuffIcon()
{
    if (!m_titleBuffCon)
        return;
    for (std::int32_t i = 0; i < m_titleBuffCon->numChildren(); ++i)
        m_titleBuffCon->getChildAt(i)->setX(static_cast<double>(i) * BUFF_SIZE);
}

void GameRole::clearAllBuffIcon()
{
    // Detaches without disposing, since the kept icons are to be used again. The buff ids and
    // status bits are not touched.
    if (m_titleBuffCon)
        m_titleBuffCon->removeChildren(0, -1, false);
}

// --- label, badge, icon -------------------------------------------------------------------------------------

void GameRole::setAndShowLabel(std::string_view s, bool isFriend)
{
    m_labelTextField->setText(s);
    m_labelTextField->setColor(isFriend ? 0x5EFF2D : 0xFFDA2D);
    setShowLabel(true);
}

bool GameRole::showLabel() const { return m_labelTextField && m_labelTextField->parent() != nullptr; }

void GameRole::setShowLabel(bool v)
{
    if (v == showLabel())
        return;
    if (v) {
        // Attached first and then measured and placed.
        nameText().addChild(m_labelTextField);
        updateLabelSize();
    } else {
        m_labelTextField->removeFromParent(false);
    }
}

void GameRole::setTextFilter(std::uint32_t color)
{
    platform::TextFilter glow;
    glow.kind = platform::TextFilter::Kind::Glow;
    glow.color = color;
    glow.alpha = 1.0;
    glow.blurX = 3.0;
    glow.blurY = 3.0;
    glow.strength = 20.0;
    glow.quality = 1;
    m_labelTextField->setNativeFilters(std::vector<platform::TextFilter>{glow});
}

void GameRole::updateLabelSize()
{
    const auto bounds = m_labelTextField->getBounds(m_labelTextField.get());
    // Centres the field on the role's origin: a width of 200 gives x = -100. The line below lifts
    // it above the role's topmost point by the height of the text.
    m_labelTextField->setX(-(static_cast<std::int32_t>(bounds.width) >> 1));
    m_labelTextField->setY(getTopmostY() - m_labelTextField->textBounds().height);
}

void GameRole::setAndShowVipIcon(std::int32_t vip)
{
    if (vip == 0) {
        setShowVipIcon(false);
        return;
    }
    // The badge shown already is kept: a walker given its level again builds nothing.
    if (vip == m_vipBadgeLevel && showVipIcon()) {
        // Not redundant: setShowVipIcon() positions the badge before it checks for a change, so
        // this moves the badge along with a label whose text has changed.
        setShowVipIcon(true);
        return;
    }
    auto badge = ui::CommonAtlas::getCommonImage("VIP" + std::to_string(vip), false, 1.0);
    // A level without its badge keeps the badge shown before.
    if (!badge)
        return;
    // Stored only once the image exists, so the level always matches the badge held in m_vipIcon.
    m_vipBadgeLevel = vip;
    m_vipIcon->removeChildren(0, -1, true);
    badge->setScaleX(0.6);
    badge->setScaleY(0.6);
    // Must come before the call below, which reads the width of m_vipIcon to place it.
    m_vipIcon->addChild(badge);
    setShowVipIcon(true);
}

bool GameRole::showVipIcon() const { return m_vipIcon && m_vipIcon->parent() != nullptr; }

void GameRole::setShowVipIcon(bool v)
{
    const auto& label = *m_labelTextField;
    const auto text = m_labelTextField->textBounds();
    // Ends the badge where the centred text begins. With the label at x = -100 and 200 wide, text
    // 80 wide and a badge of 30, x is -100 + 60 - 30 = -70.
    m_vipIcon->setX(label.x() + (label.width() - text.width) * 0.5 - m_vipIcon->width());
    m_vipIcon->setY(label.y() + (label.height() - text.height) * 0.5);
    if (v == showVipIcon())
        return;
    if (v)
        nameText().addChild(m_vipIcon);
    else
        m_vipIcon->removeFromParent(false);
}

void GameRole::setIconDisplay(std::string_view effectCode, std::string_view imgUrl)
{
    // The previous icon is disposed in any case, so passing two empty strings clears it. An effect
    // code wins over an image when both are given.
    m_iconSprite->removeChildren(0, -1, true);
    if (!effectCode.empty())
        ui::KvUIManager::showUIEffect(effectCode, 0, 0, nullptr, -1, "", m_iconSprite.get());
    else if (!imgUrl.empty())
        m_iconSprite->addChild(std::make_shared<engine::KvMapDisplay>(imgUrl));
    updateIconPosition();
}

void GameRole::updateIconPosition()
{
    m_iconSprite->setX(0);
    m_iconSprite->setY(getIconTopmostY());
}

void GameRole::useEquipModelByItemCode(std::string_view itemCode, bool fastChange)
{
    const base::JsonValue* row = tables() ? tables()->itemConfig(itemCode) : nullptr;
    if (!row || !row->IsObject())
        return;
    const std::string model = loose::toText(member(member(row, "properties"), "modelCode"));
    if (!model.empty())
        addPart(model);
    // The action plays even when the item has no model code; fastChange suppresses it.
    if (!fastChange)
        doAction(RoleAction::CHANGE_WEAPON, getActionDefaultTime(RoleAction::CHANGE_WEAPON), 1);
}

// --- death --------------------------------------------------------------------------------------------------

void GameRole::die()
{
    doAction(RoleAction::FAIL, getActionDefaultTime(RoleAction::FAIL), 1);
    // FAIL is played now, while DIE becomes the default action until rebirth() sets STAND again.
    setDefaultAction(RoleAction::DIE, getActionDefaultTime(RoleAction::DIE));
    m_titleCon->setVisible(false);
    setCloaking(false);
    m_currentFettle = std::string(GameRoleFettle::DEAD);
    clearAllContinuedEffect();
}

// Undoes what die() set, but leaves hit points alone; resetRole() is what refills them.
void GameRole::rebirth()
{
    setDefaultAction(RoleAction::STAND, getActionDefaultTime(RoleAction::STAND));
    doDefaultAction();
    m_isDying = false;
    m_titleCon->setVisible(true);
    setCloaking(false);
    m_currentFettle = std::string(GameRoleFettle::STAND_BY);
}

void GameRole::destroy()
{
    // Makes a second call do nothing; the members below are released only once.
    if (isDestoryed())
        return;
    KvCreature::destroy();
    m_moveTotalMS = 0;
    if (m_hpBarBox)
        m_hpBarBox->dispose();
    if (m_hpBar)
        m_hpBar->dispose();
    if (m_titleBuffCon)
        m_titleBuffCon->removeFromParent(true);
    if (m_iconSprite)
        m_iconSprite->removeFromParent(true);
    if (m_labelTextField)
        m_labelTextField->removeFromParent(true);
    if (m_vipIcon)
        m_vipIcon->removeFromParent(true);
    m_hpBarBox.reset();
    m_hpBar.reset();
    m_titleBuffCon.reset();
    for (const BuffIcon& kept : m_buffIcons) {
        // Icons that were showing belong to the row removed above. Those waiting have no parent,
        // so nothing else would dispose them.
        if (!kept.icon->parent())
            kept.icon->dispose();
    }
    m_buffIcons.clear();
    m_iconSprite.reset();
    m_labelTextField.reset();
    m_vipIcon.reset();
}

} // namespace kv::game
