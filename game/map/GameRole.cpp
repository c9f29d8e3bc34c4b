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

namespace {

constexpr double kTitleY = -150;
constexpr double kBarX = -50;
// Drawn when the common atlas has no bar frames (a screen without the common atlas).
constexpr double kPlainBarWidth = 64;
constexpr double kPlainBarHeight = 10;
constexpr double kWalkJumpDistance = 20;
constexpr double kFrameMS = 16.66;

// A role's scratch list lent to one call, handed back cleared with its capacity. A nested call on the same role
// finds the list lent and makes its own. The role itself is held till the list is back: clearing the list may
// drop the last other reference.
struct LentRoles {
    LentRoles(std::vector<std::shared_ptr<GameRole>>& home, std::shared_ptr<GameRole> owner)
        : owner(std::move(owner))
        , home(home)
        , list(std::move(home))
    {
        list.clear();
    }
    ~LentRoles()
    {
        list.clear();
        if (list.capacity() > home.capacity())
            home = std::move(list);
    }
    LentRoles(const LentRoles&) = delete;
    LentRoles& operator=(const LentRoles&) = delete;

    std::shared_ptr<GameRole> owner;
    std::vector<std::shared_ptr<GameRole>>& home;
    std::vector<std::shared_ptr<GameRole>> list;
};

const base::JsonValue* member(const base::JsonValue* obj, const char* key)
{
    return obj ? loose::member(*obj, key) : nullptr;
}

std::int32_t intKey(const base::JsonValue& obj, const char* key) { return loose::intAt(obj, key); }

double numberKey(const base::JsonValue& obj, const char* key, double def)
{
    const base::JsonValue* v = loose::member(obj, key);
    return v && v->IsNumber() ? v->GetDouble() : def;
}

// A text key read as text: an absent key matches no named case.
std::string textKey(const base::JsonValue& obj, const char* key)
{
    const base::JsonValue* v = loose::member(obj, key);
    return v ? loose::toText(v) : std::string("undefined");
}

bool trueKey(const base::JsonValue* obj, const char* key) { return loose::truthy(member(obj, key)); }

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

const std::vector<std::string>& RoleAction::COMMON_ACTION_LIST()
{
    static const std::vector<std::string> list{std::string(STAND),      std::string(WALK),  std::string(STRICKEN),
                                               std::string(HURT),       std::string(DIE),   std::string(FAIL),
                                               std::string(DODGE),      std::string(FALL),  std::string(FLOAT_UP),
                                               std::string(FLOAT_DOWN), std::string(ATTACK)};
    return list;
}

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
    if (auto shadow = ui::CommonAtlas::getCommonTexture("shadow", false, 1.0)) {
        setShadowTexture(std::move(shadow));
        setShowShadow(true);
    }
    m_titleCon = std::make_shared<scene::Sprite>();
    m_titleCon->setY(kTitleY);
    const std::int32_t modelIndex = getChildIndex(&modelCon());
    addChildAt(m_titleCon, modelIndex + 1);
    m_labelTextField =
        std::make_shared<ui::KvTextField>(200, 100, "", ui::GameFontManager::NORMAL_FONT_NAME, 24, 0xFFFFFF, false);
    m_labelTextField->setHAlign("center");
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
    m_hp = value;
    refreshHpBar();
}

std::int32_t GameRole::addHp(std::int32_t v, bool useDying)
{
    const std::int64_t wanted = static_cast<std::int64_t>(m_hp) + v;
    std::int32_t change = v;
    if (wanted < 0)
        change = -m_hp;
    else if (wanted > m_maxHp)
        change = m_maxHp - m_hp;
    m_hp = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(m_maxHp, wanted)));
    refreshHpBar();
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
    return std::clamp(static_cast<double>(m_hp) / m_maxHp, 0.0, 1.0);
}

void GameRole::enableHpBar()
{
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
    m_buffList.erase(found);
    if (loose::intAt(*row, "resultStatus") > 0)
        refreshBuffRoleResultStatus();
}

void GameRole::refreshBuffRoleResultStatus()
{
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

void GameRole::addBuffIcon(std::int32_t buffId, std::string_view iconFrameUrd)
{
    makeBuffRow();
    const std::string name = buffText(buffId);
    if (iconFrameUrd.empty() || m_titleBuffCon->getChildByName(name))
        return;
    std::shared_ptr<ui::UIIconItemBase> icon;
    if (BuffIcon* kept = keptBuffIcon(iconFrameUrd)) {
        icon = kept->icon;
    } else {
        icon = std::make_shared<ui::UIIconItemBase>();
        icon->setIconTextureByFrameUrd(iconFrameUrd);
    }
    icon->setName(name);
    icon->setX(static_cast<double>(m_titleBuffCon->numChildren()) * BUFF_SIZE);
    m_titleBuffCon->addChild(icon);
}

GameRole::BuffIcon* GameRole::keptBuffIcon(std::string_view iconFrameUrd)
{
    // One that showed the frame last, else a new one while few are kept, else any not showing (given the frame):
    // an icon prepared for another buff stays for it while there is room.
    BuffIcon* free = nullptr;
    for (BuffIcon& kept : m_buffIcons) {
        if (kept.icon->parent())
            continue;
        if (kept.frameUrd == iconFrameUrd)
            return &kept;
        if (!free)
            free = &kept;
    }
    if (m_buffIcons.size() < kKeptBuffIcons) {
        if (m_buffIcons.capacity() < kKeptBuffIcons)
            m_buffIcons.reserve(kKeptBuffIcons);
        m_buffIcons.push_back({std::make_shared<ui::UIIconItemBase>(), {}});
        free = &m_buffIcons.back();
    }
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
    for (const BuffIcon& kept : m_buffIcons) {
        if (kept.frameUrd == icon)
            return;
    }
    // Compiled now, so that its first showing in the fight draws what is there.
    if (BuffIcon* kept = keptBuffIcon(icon))
        kept->icon->compileFlattening();
    // The row made with room for every kept icon, which showing them then only fills.
    makeBuffRow();
    if (m_titleBuffCon->numChildren() > 0)
        return;
    for (const BuffIcon& kept : m_buffIcons)
        m_titleBuffCon->addChild(kept.icon);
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
    m_labelTextField->setX(-(static_cast<std::int32_t>(bounds.width) >> 1));
    m_labelTextField->setY(getTopmostY() - m_labelTextField->textBounds().height);
}

void GameRole::setAndShowVipIcon(std::int32_t vip)
{
    if (vip == 0) {
        setShowVipIcon(false);
        return;
    }
    auto badge = ui::CommonAtlas::getCommonImage("VIP" + std::to_string(vip), false, 1.0);
    // A level without its badge keeps the badge shown before.
    if (!badge)
        return;
    m_vipIcon->removeChildren(0, -1, true);
    badge->setScaleX(0.6);
    badge->setScaleY(0.6);
    m_vipIcon->addChild(badge);
    setShowVipIcon(true);
}

bool GameRole::showVipIcon() const { return m_vipIcon && m_vipIcon->parent() != nullptr; }

void GameRole::setShowVipIcon(bool v)
{
    const auto& label = *m_labelTextField;
    const auto text = m_labelTextField->textBounds();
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
    if (!fastChange)
        doAction(RoleAction::CHANGE_WEAPON, getActionDefaultTime(RoleAction::CHANGE_WEAPON), 1);
}

// --- death --------------------------------------------------------------------------------------------------

void GameRole::die()
{
    doAction(RoleAction::FAIL, getActionDefaultTime(RoleAction::FAIL), 1);
    setDefaultAction(RoleAction::DIE, getActionDefaultTime(RoleAction::DIE));
    m_titleCon->setVisible(false);
    setCloaking(false);
    m_currentFettle = std::string(GameRoleFettle::DEAD);
    clearAllContinuedEffect();
}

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
        if (!kept.icon->parent())
            kept.icon->dispose();
    }
    m_buffIcons.clear();
    m_iconSprite.reset();
    m_labelTextField.reset();
    m_vipIcon.reset();
}

// --- tick and motion ----------------------------------------------------------------------------------------

void GameRole::advanceTime(double time)
{
    KvCreature::advanceTime(time);
    if (isDestoryed())
        return;
    advanceMove(time);
    const auto ms = static_cast<std::int32_t>(time * 1000);
    advanceParabola(ms);
    advanceFall(ms);
}

void GameRole::onSkillControl(std::string_view controlName, const base::JsonValue& controlObj)
{
    const base::JsonValue* obj = controlObj.IsObject() ? &controlObj : nullptr;
    std::shared_ptr<GameRole> self = std::static_pointer_cast<GameRole>(scene::DisplayObject::weak_from_this().lock());
    auto* skill = dynamic_cast<engine::SkillController*>(skillController());
    // The skill's living targets that are roles when `onTargets`, else the role itself.
    const auto collect = [&](bool onTargets, std::vector<std::shared_ptr<GameRole>>& list) {
        if (!onTargets) {
            if (self)
                list.push_back(self);
        } else if (skill) {
            skill->forEachSkillTarget([&list](const std::shared_ptr<engine::KvMapObject>& t) {
                if (auto role = std::dynamic_pointer_cast<GameRole>(t))
                    list.push_back(std::move(role));
            });
        }
    };
    LentRoles lentTargets(m_controlTargets, self);
    std::vector<std::shared_ptr<GameRole>>& targets = lentTargets.list;
    collect(obj && loose::toText(member(obj, "target")) == "target", targets);
    static const base::JsonValue kEmpty(rapidjson::kObjectType);
    const base::JsonValue& o = obj ? *obj : kEmpty;
    const std::int32_t setSpeed = loose::member(o, "setSpeed") ? intKey(o, "setSpeed") : NOT_GIVEN;
    // Movers: the skill's targets when the point moves them, else the role itself.
    LentRoles lentMovers(m_controlMovers, self);
    auto movers = [&]() -> const std::vector<std::shared_ptr<GameRole>>& {
        lentMovers.list.clear();
        collect(loose::toText(member(obj, "moveTarget")) == "target", lentMovers.list);
        return lentMovers.list;
    };
    if (controlName == "moveToTarget") {
        if (targets.empty())
            return;
        GameRole* first = targets.front().get();
        for (const auto& m : movers())
            m->moveToTarget(first, intKey(o, "px"), intKey(o, "py"), textKey(o, "type"), intKey(o, "moveInTime"),
                            textKey(o, "axisBind"), obj);
    } else if (controlName == "moveBack") {
        for (const auto& t : targets)
            t->moveBack(textKey(o, "type"), intKey(o, "moveInTime"));
    } else if (controlName == "stricken") {
        for (const auto& t : targets) {
            if (skill && skill->getDodgeTarget(t->id())) {
                if (t->roleFettle() == GameRoleFettle::STAND_BY)
                    t->doAction(RoleAction::DODGE, -1, 1);
                if (auto* parent = t->parent())
                    ui::KvUIManager::showUIEffect(ui::CommonEffect::DODGE_EFFECT_CODE,
                                                  static_cast<std::int32_t>(t->x()), static_cast<std::int32_t>(t->y()),
                                                  nullptr, 1, "", parent);
                continue;
            }
            if (skill && skill->getBlockTarget(t->id())) {
                engine::KvEffectManager::showEffectOn(ui::CommonEffect::BLOCK_EFFECT_CODE, t.get(), 1, 0, 1, 0, 0, 3,
                                                      nullptr);
                engine::GameSoundManager::playEffectSound(ui::CommonEffect::BATTLE_BLOCK_SOUND_RES, 0, false, false);
            }
            t->doStricken(textKey(o, "type"), intKey(o, "actTime"), intKey(o, "pSpeed"), setSpeed,
                          numberKey(o, "gravity", 9.8), intKey(o, "xSpeed"), intKey(o, "fallBounce"),
                          intKey(o, "fallTime"));
        }
    } else if (controlName == "parabolaMove") {
        for (const auto& t : targets)
            t->parabolaMove(intKey(o, "speed"), setSpeed, numberKey(o, "gravity", 9.8), numberKey(o, "xSpeed", 0));
    } else if (controlName == "floatToTarget") {
        if (targets.empty())
            return;
        GameRole* first = targets.front().get();
        for (const auto& m : movers())
            m->floatToTarget(first, intKey(o, "offset"));
    } else if (controlName == "doShake") {
        for (const auto& t : targets)
            t->doSnake(intKey(o, "shakeTime"), intKey(o, "rangeX"), intKey(o, "rangeY"));
    }
}

void GameRole::startMove(const scene::Point& to, std::string_view type, std::int32_t moveInTime, bool walk)
{
    const double dx = to.x - rootPX();
    const double dy = to.y - rootPY();
    const bool jump = std::sqrt(dx * dx + dy * dy) < kWalkJumpDistance || type != "move";
    m_moveTargetPoint = to;
    if (jump || moveInTime <= 0) {
        setRootPX(to.x);
        setRootPY(to.y);
        m_moveTotalMS = 0;
        onMoveCompleted();
        return;
    }
    m_moveFrom = {rootPX(), rootPY()};
    m_moveTotalMS = moveInTime;
    m_moveElapsedMS = 0;
    if (walk)
        doAction(RoleAction::WALK, getActionDefaultTime(RoleAction::WALK), -1);
}

void GameRole::advanceMove(double seconds)
{
    if (m_moveTotalMS <= 0)
        return;
    m_moveElapsedMS += seconds * 1000;
    const double t = std::min(1.0, m_moveElapsedMS / m_moveTotalMS);
    setRootPX(m_moveFrom.x + (m_moveTargetPoint.x - m_moveFrom.x) * t);
    setRootPY(m_moveFrom.y + (m_moveTargetPoint.y - m_moveFrom.y) * t);
    if (t >= 1.0) {
        m_moveTotalMS = 0;
        onMoveCompleted();
    }
}

void GameRole::moveToTarget(GameRole* t, std::int32_t offsetX, std::int32_t offsetY, std::string_view type,
                            std::int32_t moveInTime, std::string_view axisBind, const base::JsonValue* parObj)
{
    m_isFloat = false;
    if (m_currentFettle == GameRoleFettle::FALL)
        doDefaultAction();
    m_currentFettle = std::string(GameRoleFettle::MOVE_TO_TARGET);
    scene::Point point{rootPX(), rootPY()};
    if (t) {
        if (trueKey(parObj, "nearMode")) {
            point.x = t->rootPX() < rootPX() ? t->rootPX() + offsetX : t->rootPX() - offsetX;
            point.y = t->rootPY() < rootPY() ? t->rootPY() + offsetY : t->rootPY() - offsetY;
        } else {
            point.x = t->rootPX() + t->getDirOffsetX(offsetX);
            point.y = t->rootPY() + offsetY;
        }
    }
    if (axisBind == "x")
        point.y = rootPY();
    else if (axisBind == "y")
        point.x = rootPX();
    if (point.x != rootPX() && !trueKey(parObj, "noDirection"))
        setDir(point.x > rootPX() ? 3 : 7);
    startMove(point, type, moveInTime, !trueKey(parObj, "noMoveAction"));
}

void GameRole::moveBack(std::string_view type, std::int32_t moveInTime)
{
    if (m_isDying || isDestoryed())
        return;
    if (m_currentFettle == GameRoleFettle::FALL || m_isFloat)
        doDefaultAction();
    m_currentFettle = std::string(GameRoleFettle::MOVE_BACK);
    m_isFloat = false;
    const scene::Point seat{static_cast<double>(m_seatX), static_cast<double>(m_seatY)};
    if (seat.x != rootPX())
        setDir(seat.x > rootPX() ? 3 : 7);
    startMove(seat, type, moveInTime, true);
}

void GameRole::onMoveCompleted()
{
    if (currentAction() == RoleAction::WALK)
        doDefaultAction();
    if (m_currentFettle == GameRoleFettle::MOVE_BACK)
        resetSeat();
    if (m_currentFettle == GameRoleFettle::MOVE_TO_TARGET || m_currentFettle == GameRoleFettle::MOVE_BACK)
        m_currentFettle = std::string(GameRoleFettle::STAND_BY);
    m_moveTotalMS = 0;
}

void GameRole::parabolaMove(std::int32_t speed, std::int32_t setSpeed, double gravity, double xSpeed)
{
    m_parabolaSpeed = setSpeed == NOT_GIVEN ? m_parabolaSpeed + speed : setSpeed;
    m_parabolaXSpeed = std::isfinite(xSpeed) ? xSpeed : 0;
    // A point without gravity would leave the role rising for ever: it falls as a point that names 9.8.
    m_parabolaGravity = std::isfinite(gravity) ? gravity : 9.8;
    m_isParabola = true;
    if (!m_isFloat)
        m_currentFettle = std::string(GameRoleFettle::PARABOLA_MOVE);
}

void GameRole::advanceParabola(std::int32_t timeMS)
{
    if (!m_isParabola || timeMS == 0)
        return;
    const double f = timeMS / kFrameMS;
    setPivotPY(pivotPY() - m_parabolaSpeed * f);
    m_parabolaSpeed += std::max(1.0, std::fabs(m_parabolaSpeed)) * m_parabolaGravity * (f / -60);
    setRootPX(rootPX() + (isLeftSide(m_battleDir) ? m_parabolaXSpeed : -m_parabolaXSpeed) * f);
    doFloat();
    if (pivotPY() >= 0 && m_parabolaSpeed != 0) {
        m_fallBounceXSpeed = static_cast<std::int32_t>(m_parabolaXSpeed);
        clearParabola();
        doFall();
    }
}

void GameRole::clearParabola()
{
    setPivotPY(0);
    m_parabolaSpeed = 0;
    m_parabolaXSpeed = 0;
    m_parabolaGravity = 0;
    m_isParabola = false;
    if (m_currentFettle == GameRoleFettle::PARABOLA_MOVE)
        m_currentFettle = std::string(GameRoleFettle::STAND_BY);
}

void GameRole::floatToTarget(GameRole* t, std::int32_t offset)
{
    if (!t)
        return;
    setPivotPY(t->pivotPY() + offset);
    m_isParabola = true;
}

void GameRole::doFloat()
{
    if (!m_isFloat)
        return;
    const bool up = m_parabolaSpeed > 0;
    m_currentFettle = std::string(up ? GameRoleFettle::FLOAT_UP : GameRoleFettle::FLOAT_DOWN);
    const std::string_view act = up ? RoleAction::FLOAT_UP : RoleAction::FLOAT_DOWN;
    if (currentAction() != act)
        doAction(act, getActionDefaultTime(act), -1);
}

void GameRole::doFall()
{
    if (!m_isFloat)
        return;
    if (m_fallBounce >= 1) {
        parabolaMove(0, 3, 15.0, m_fallBounceXSpeed);
        --m_fallBounce;
        return;
    }
    doAction(RoleAction::FALL, getActionDefaultTime(RoleAction::FALL), -1);
    m_isFloat = false;
    m_currentFettle = std::string(GameRoleFettle::FALL);
}

void GameRole::advanceFall(std::int32_t timeMS)
{
    if (m_currentFettle != GameRoleFettle::FALL)
        return;
    m_fallTime -= timeMS;
    if (m_fallTime < 1) {
        m_currentFettle = std::string(GameRoleFettle::STAND_BY);
        doDefaultAction();
    }
}

void GameRole::doStricken(std::string_view type, std::int32_t actTime, std::int32_t pSpeed, std::int32_t setSpeed,
                          double gravity, std::int32_t xSpeed, std::int32_t fallBounce, std::int32_t fallTime)
{
    if (type == "normal") {
        if (m_currentFettle == GameRoleFettle::FLOAT_UP || m_currentFettle == GameRoleFettle::FLOAT_DOWN) {
            m_parabolaSpeed = 5;
        } else if (m_currentFettle == GameRoleFettle::FALL) {
            doSnake(200, 10, 0);
            if (actTime > 0)
                m_fallTime += actTime;
        } else {
            doAction(RoleAction::STRICKEN, actTime, 1);
        }
    } else if (type == "knock") {
        m_isFloat = true;
        m_fallTime = fallTime;
        m_fallBounce = fallBounce;
        parabolaMove(pSpeed, setSpeed, gravity, xSpeed);
    }
}

// --- heroes, monsters, players ------------------------------------------------------------------------------

GameMercenary::GameMercenary(std::string mercenaryId, std::string modelId, engine::KvTextureManager* textureManager)
    : GameRole(std::move(modelId), RoleType::MERCENARY, textureManager)
    , m_mercenaryId(std::move(mercenaryId))
    , m_mercenaryConfig(MercenaryManager::getMercenaryConfig(m_mercenaryId))
{
}

std::shared_ptr<GameMercenary> GameMercenary::create(std::string_view mercenaryId,
                                                     engine::KvTextureManager* textureManager)
{
    const base::JsonValue* row = MercenaryManager::getMercenaryConfig(mercenaryId);
    if (!row || !row->IsObject())
        return nullptr;
    auto role =
        std::make_shared<GameMercenary>(std::string(mercenaryId), loose::textAt(*row, "modelId"), textureManager);
    role->init();
    return role;
}

std::string GameMercenary::mercenaryType() const
{
    return m_mercenaryConfig && m_mercenaryConfig->IsObject() ? loose::textAt(*m_mercenaryConfig, "type") : "";
}

void GameMercenary::setSoulEquip(std::string_view soulEquipCode)
{
    const base::JsonValue* row = tables() ? tables()->soulEquipConfig(soulEquipCode) : nullptr;
    if (!row || !row->IsObject())
        return;
    m_currentSoulEquipCode = std::string(soulEquipCode);
    addPart(loose::textAt(*row, "modelId"));
}

void GameMercenary::destroy()
{
    m_mercenaryConfig = nullptr;
    GameRole::destroy();
}

GameMonster::GameMonster(std::string monsterCode, std::string bodyModelId, engine::KvTextureManager* textureManager)
    : GameRole(std::move(bodyModelId), RoleType::MONSTER, textureManager)
    , m_monsterCode(std::move(monsterCode))
{
}

std::shared_ptr<GameMonster> GameMonster::create(std::string monsterCode, std::string bodyModelId,
                                                 engine::KvTextureManager* textureManager)
{
    auto role = std::make_shared<GameMonster>(std::move(monsterCode), std::move(bodyModelId), textureManager);
    role->init();
    return role;
}

void GameMonster::init()
{
    GameRole::init();
    m_monsterConfig = tables() ? tables()->monsterConfig(m_monsterCode) : nullptr;
    if (m_monsterConfig && m_monsterConfig->IsObject()) {
        const std::string part = loose::textAt(*m_monsterConfig, "addModelCode");
        if (!part.empty())
            addPart(part);
    }
}

bool GameMonster::cannotMove() const
{
    return m_monsterConfig && m_monsterConfig->IsObject() &&
           loose::truthy(loose::member(*m_monsterConfig, "cannotMove"));
}

void GameMonster::moveToTarget(GameRole* targetObj, std::int32_t offsetX, std::int32_t offsetY, std::string_view type,
                               std::int32_t moveInTime, std::string_view axisBind, const base::JsonValue* parObj)
{
    if (!cannotMove())
        GameRole::moveToTarget(targetObj, offsetX, offsetY, type, moveInTime, axisBind, parObj);
}

void GameMonster::parabolaMove(std::int32_t speed, std::int32_t setSpeed, double gravity, double xSpeed)
{
    if (!cannotMove())
        GameRole::parabolaMove(speed, setSpeed, gravity, xSpeed);
}

void GameMonster::floatToTarget(GameRole* targetObj, std::int32_t offset)
{
    if (!cannotMove())
        GameRole::floatToTarget(targetObj, offset);
}

GamePlayer::GamePlayer(std::string bodyModelId, std::int32_t sex, engine::KvTextureManager* textureManager)
    : GameRole(bodyModelId, RoleType::PLAYER, textureManager)
    , m_bodyModelId(std::move(bodyModelId))
    , m_textures(textureManager)
{
    setSex(sex);
}

std::shared_ptr<GamePlayer> GamePlayer::create(std::string_view defWeaponId, std::int32_t sex,
                                               engine::KvTextureManager* textureManager)
{
    const std::string model = tables() ? tables()->weaponRoleModelId(defWeaponId, sex) : std::string();
    return createWithModel(model, sex, textureManager);
}

std::shared_ptr<GamePlayer> GamePlayer::createWithModel(std::string bodyModelId, std::int32_t sex,
                                                        engine::KvTextureManager* textureManager)
{
    auto role = std::make_shared<GamePlayer>(std::move(bodyModelId), sex, textureManager);
    role->init();
    return role;
}

void GamePlayer::setBodyModelByWeaponId(std::string_view weaponId)
{
    RoleTables* lookups = tables();
    if (!lookups)
        return;
    std::string model = lookups->weaponRoleModelId(weaponId, sex());
    // A weapon the table does not know leaves the body as it is rather than showing none.
    if (model.empty() || model == m_bodyModelId)
        return;
    m_bodyModelId = std::move(model);
    setBodyModel(std::make_shared<engine::KvModelDisplay>(m_bodyModelId, m_textures));
}

void GamePlayer::useWeapon(std::string_view weaponItemCode, bool fastChange)
{
    const base::JsonValue* row = tables() ? tables()->itemConfig(weaponItemCode) : nullptr;
    if (!row || !row->IsObject())
        return;
    m_usingWeaponCode = std::string(weaponItemCode);
    setBodyModelByWeaponId(loose::toText(member(member(row, "properties"), "weaponId")));
    useEquipModelByItemCode(weaponItemCode, fastChange);
}

void GamePlayer::useWeaponByIdAndLevel(std::string_view weaponId, std::int32_t weaponLevel, bool fastChange)
{
    RoleTables* lookups = tables();
    const std::string code = lookups ? lookups->weaponLevelItemCode(weaponId, weaponLevel) : std::string();
    if (!code.empty())
        useWeapon(code, fastChange);
}

void GamePlayer::setSoulEquip(std::string_view soulEquipCode)
{
    const base::JsonValue* row = tables() ? tables()->soulEquipConfig(soulEquipCode) : nullptr;
    if (!row || !row->IsObject())
        return;
    m_currentSoulEquipCode = std::string(soulEquipCode);
    addPart(loose::textAt(*row, "modelId"));
}

} // namespace kv::game
