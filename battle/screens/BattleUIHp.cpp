/*
 * Builds the two-sided team panel from its layout and fills it from the battle's start message and
 * later HP and round updates. During construction getOtherComponent supplies the objects for
 * layout children, the names registered in the constructor tie them to fields, and onConstructed
 * then adjusts the ones that exist. HP calls pick a side by a flag, true for left, and pass the
 * numbers on to that side's bar. Fields can be null when the layout lacks a child, so the methods
 * test them before use.
 */
#include "battle/screens/BattleUIHp.h"

#include <span>
#include <string>

#include "battle/config/BattleTypeEnum.h"
#include "battle/screens/BattleHitNumberTip.h"
#include "battle/screens/BattleScreenRes.h"
#include "battle/screens/BattleUIHpBar.h"
#include "engine/core/JugglerManager.h"
#include "game/player/ui/HeadManager.h"
#include "net/messages/hero/battle.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

// The strings must match the child names in the layout, and getOtherComponent tests several of the
// same names, so a rename has to be made in all these places.
BattleUIHp::BattleUIHp()
    : KvUIBase(LAYOUT)
{
    member("leftHpBar", m_leftHpBar);
    member("rightHpBar", m_rightHpBar);
    member("leftPlayerName", m_leftPlayerName);
    member("leftPlayerLevel", m_leftPlayerLevel);
    member("rightPlayerName", m_rightPlayerName);
    member("rightPlayerLevel", m_rightPlayerLevel);
    member("txtRoundCount", m_txtRoundCount);
    member("pointLeftEnergy", m_pointLeftEnergy);
    member("pointRightEnergy", m_pointRightEnergy);
    member("hitTipLeft", m_hitTipLeft);
    member("hitTipRight", m_hitTipRight);
    member("leftHeadPoint", m_leftHeadPoint);
    member("rightHeadPoint", m_rightHeadPoint);
}

ui::KvUIBase::DisplayObjectPtr BattleUIHp::getOtherComponent(const ui::LayoutChild& child)
{
    // Exact names are tested before the prefixes, and an anchor that matches nothing gets a plain
    // sprite. The round and level backgrounds also end there when their picture is not found, so
    // the anchor still has an object.
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name == "leftHpBar")
            return BattleUIHpBar::create();
        if (child.name == "rightHpBar") {
            auto bar = BattleUIHpBar::create();
            // Both sides use the same bar class, which shortens toward its right edge; the
            // negative scale mirrors that for the right side.
            bar->setScaleX(-1);
            return bar;
        }
        if (child.name == "leftHeadPoint" || child.name == "rightHeadPoint")
            return std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
        if (child.name == "roundBG") {
            if (auto texture = ui::UITextureCache::getSubUITextureByRes(BattleScreenRes::HUD, "leftRound"))
                return std::make_shared<scene::Image>(texture);
        }
        if (child.name.starts_with("hitTip"))
            return std::make_shared<BattleHitNumberTip>();
        if (child.name.starts_with("levelBg")) {
            if (auto badge = ui::CommonAtlas::getCommonImage("levelBg"))
                return badge;
        }
        return std::make_shared<scene::Sprite>();
    }
    if (child.kind == "BattleWeaponIcon") {
        auto slot = std::make_shared<scene::Sprite>();
        slot->setScaleX(0.5);
        slot->setScaleY(0.5);
        return slot;
    }
    if (child.base == ui::LayoutBase::Image) {
        return ui::WindowKit::childImage(BattleScreenRes::HUD, child, ui::WindowKit::Size::Frame);
    }
    return nullptr;
}

void BattleUIHp::onConstructed()
{
    if (m_pointRightEnergy)
        m_pointRightEnergy->setScaleX(-1);
    if (m_txtRoundCount)
        m_txtRoundCount->setFontName(ui::GameFontManager::NUMBER_FONT1);
    // The panel is a picture: taps go through to the battle.
    setTouchable(false);
}

void BattleUIHp::setTeamMaxHP(bool team, std::int32_t hp)
{
    if (BattleUIHpBar* b = bar(team))
        b->resetHP(hp);
}

void BattleUIHp::setTeamHP(bool team, std::int32_t hp)
{
    if (BattleUIHpBar* b = bar(team))
        b->setHP(hp);
}

void BattleUIHp::addTeamHP(bool team, std::int32_t hp, std::int32_t hpMax)
{
    if (BattleUIHpBar* b = bar(team))
        b->addHP(hp, hpMax);
}

namespace {

// The portrait takes the texture at its own size, centred on its anchor.
void showHead(scene::Image* head, const std::shared_ptr<scene::Texture>& texture)
{
    // A missing texture leaves the portrait already shown in place.
    if (!head || !texture)
        return;
    head->setTexture(texture);
    head->readjustSize();
    // The shift halves to a whole pixel: a 75 wide portrait gets a pivot of 37, not 37.5.
    head->setPivotX(static_cast<std::int32_t>(texture->width()) >> 1);
    head->setPivotY(static_cast<std::int32_t>(texture->height()) >> 1);
}

} // namespace

// The result is an index for HeadManager::monsterFrame. 0 is a real portrait, so "none" has to be
// -1 and callers must test for >= 0.
std::int32_t BattleUIHp::monsterHeadFor(std::int32_t battleType)
{
    using T = BattleTypeEnum;
    switch (battleType) {
    case T::PVE_ACT:
        return 1;
    case T::PVE_PIECE:
        return 0;
    case T::MERCENARY_PIECE:
    case T::PLOT:
        return 3;
    case T::ACTIVITY:
    case T::ELITE:
    case T::MERC_COPY:
        return 2;
    default:
        return -1;
    }
}

void BattleUIHp::showTeamInfo(const net::messages::PlayBattleNotify& cmd)
{
    auto show = [](const std::shared_ptr<ui::KvTextField>& field, const std::string& text) {
        if (field)
            field->setText(text);
    };
    if (cmd.leftTeam) {
        show(m_leftPlayerName, cmd.leftTeam->teamName);
        show(m_leftPlayerLevel, std::to_string(cmd.leftTeam->level));
        // An index of -1 means no head is given; the image then keeps what it showed before.
        if (cmd.leftTeam->currHeadIndex != -1)
            showHead(m_leftHeadPoint.get(), game::HeadManager::headFrame(cmd.leftTeam->currHeadIndex));
    }
    if (cmd.rightTeam) {
        show(m_rightPlayerName, cmd.rightTeam->teamName);
        show(m_rightPlayerLevel, std::to_string(cmd.rightTeam->level));
        if (cmd.rightTeam->currHeadIndex != -1)
            showHead(m_rightHeadPoint.get(), game::HeadManager::headFrame(cmd.rightTeam->currHeadIndex));
    }
    const auto type = static_cast<std::int32_t>(cmd.battleType);
    // This runs after the team heads are set because it replaces them. A PLOT battle yields 3, so
    // monster portrait 3 ends up on both sides whatever head indexes the teams carry.
    if (const std::int32_t monster = monsterHeadFor(type); monster >= 0) {
        showHead(m_rightHeadPoint.get(), game::HeadManager::monsterFrame(monster));
        if (type == BattleTypeEnum::PLOT)
            showHead(m_leftHeadPoint.get(), game::HeadManager::monsterFrame(monster));
    }
}

void BattleUIHp::setRoundCount(std::int32_t v) { zoomRound(m_txtRoundCount.get(), v); }

void BattleUIHp::zoomRound(ui::KvTextField* field, std::int32_t v)
{
    // The shown text itself is the memory of the last value. After a negative value the text is
    // empty and never equals "-1", so a repeated -1 passes this test and zooms again.
    if (!field || field->text() == std::to_string(v))
        return;
    field->setText(v < 0 ? std::string() : std::to_string(v));
    field->setScaleX(2);
    field->setScaleY(2);
    // Measured after setText, so the pivot is half of the new number's size: going from 9 to 10
    // uses the wider text.
    const scene::Rectangle bounds = field->textBounds();
    field->setPivotX(bounds.width / 2);
    field->setPivotY(bounds.height / 2);
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        // The field must be owned by a shared_ptr, since shared_from_this throws std::bad_weak_ptr
        // otherwise.
        auto target = std::static_pointer_cast<ui::KvTextField>(field->shared_from_this());
        // A tween still running from the previous value would write the same scale and pivot as
        // the new one, so it is removed first.
        juggler->removeTweens(target);
        // A pooled tween: a round or wave shown makes none.
        auto tween = juggler->tween(target, 0.5, std::span<const scene::TweenProperty>());
        tween->animate("scaleX", 1);
        tween->animate("scaleY", 1);
        tween->animate("pivotX", 0);
        tween->animate("pivotY", 0);
    }
}

// Resets names, levels and portraits only; the HP bars and the round counter keep their state.
void BattleUIHp::clearItemInfo()
{
    for (const auto& field : {m_leftPlayerName, m_rightPlayerName, m_leftPlayerLevel, m_rightPlayerLevel}) {
        if (field)
            field->setText("");
    }
    for (const auto& head : {m_rightHeadPoint, m_leftHeadPoint}) {
        // Size and pivot stay those of the old portrait here; showHead sets both again with the
        // next texture.
        if (head)
            head->setTexture(ui::UITextureCache::emptyTexture());
    }
}

} // namespace kv::battle
