#include "game/map/GameRole.h"

#include <algorithm>

#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"

namespace kv::game {

namespace {
constexpr double kBarWidth = 80;
constexpr double kBarHeight = 8;
constexpr double kBarRise = 150;
} // namespace

const std::vector<std::string>& RoleAction::COMMON_ACTION_LIST()
{
    static const std::vector<std::string> list{std::string(STAND), std::string(WALK), std::string(HURT),
                                               std::string(DIE)};
    return list;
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

void GameRole::setMaxHp(std::int32_t value)
{
    m_maxHp = std::max(0, value);
    m_hp = std::min(m_hp, m_maxHp);
    refreshHpBar();
}

void GameRole::setHp(std::int32_t value)
{
    m_hp = std::clamp(value, 0, m_maxHp);
    refreshHpBar();
}

std::int32_t GameRole::addHp(std::int32_t change, bool showBar)
{
    if (isDead())
        return 0;
    const std::int64_t wanted = static_cast<std::int64_t>(m_hp) + change;
    const auto next = static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 0, m_maxHp));
    const std::int32_t applied = next - m_hp;
    m_hp = next;
    if (showBar)
        refreshHpBar();
    return applied;
}

void GameRole::enableHpBar()
{
    if (m_hpBar)
        return;
    m_hpBar = std::make_shared<scene::Sprite>();
    auto back = std::make_shared<scene::Quad>(kBarWidth + 4, kBarHeight + 4, 0x201810);
    back->setX(-2);
    back->setY(-2);
    m_hpBar->addChild(back);
    m_hpFill = std::make_shared<scene::Quad>(kBarWidth, kBarHeight, 0xD83A2A);
    m_hpBar->addChild(m_hpFill);
    m_hpBar->setX(-kBarWidth / 2);
    m_hpBar->setY(-kBarRise);
    effectConUp().addChild(m_hpBar);
    refreshHpBar();
}

double GameRole::hpBarRatio() const
{
    if (!m_hpBar || m_maxHp <= 0)
        return m_hpBar ? 0.0 : 1.0;
    return static_cast<double>(m_hp) / m_maxHp;
}

void GameRole::refreshHpBar()
{
    if (!m_hpFill)
        return;
    const double ratio = hpBarRatio();
    m_hpFill->setVisible(ratio > 0);
    if (ratio > 0)
        m_hpFill->setScaleX(ratio);
}

void GameRole::addBuff(std::int32_t buffId, std::int32_t /*showTimes*/)
{
    if (std::find(m_buffs.begin(), m_buffs.end(), buffId) == m_buffs.end())
        m_buffs.push_back(buffId);
}

void GameRole::removeBuff(std::int32_t buffId) { std::erase(m_buffs, buffId); }

void GameRole::setBattleSeat(std::int32_t x, std::int32_t y, std::int32_t dir)
{
    m_seatX = x;
    m_seatY = y;
    m_seatDir = dir;
    setRootPX(x);
    setRootPY(y);
    setDir(dir);
}

void GameRole::die()
{
    if (isDead())
        return;
    m_roleFettle = std::string(FETTLE_DEAD);
    m_hp = 0;
    refreshHpBar();
    doAction(RoleAction::DIE, -1, 1);
    setAlpha(0.35);
}

void GameRole::rebirth()
{
    m_roleFettle = std::string(FETTLE_STAND_BY);
    setAlpha(1);
    doDefaultAction();
}

void GameRole::destroy()
{
    m_hpFill.reset();
    m_hpBar.reset();
    KvCreature::destroy();
}

} // namespace kv::game
