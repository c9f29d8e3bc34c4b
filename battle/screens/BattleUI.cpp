/*
 * Builds the battle HUD once and then reuses it from battle to battle. Playback calls battleType
 * to choose the HP panel and move both energy gauges into it, then feeds teams, HP, energy, waves
 * and awards through the remaining calls. Showing the window locks the skip button and starts a
 * countdown whose end unlocks it; closing the window clears what the battle left on screen. The
 * chosen speed lives in the user config, so the buttons, the battle manager and the "is2Speed"
 * condition all read one saved value. Link-skill heads and award boxes are prepared before play so
 * that little is built mid-battle.
 */
#include "battle/screens/BattleUI.h"

#include <algorithm>
#include <string>

#include "base/Environment.h"
#include "base/LooseJson.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleMap.h"
#include "battle/screens/BattleComboUI.h"
#include "battle/screens/BattleEnergyUI.h"
#include "battle/screens/BattleHitGoldUI.h"
#include "battle/screens/BattleHitNumberTip.h"
#include "battle/screens/BattleScreenRes.h"
#include "battle/screens/BattleUIHp.h"
#include "battle/screens/BattleUIHpItem.h"
#include "battle/screens/BattleUIMapAwardItem.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "engine/skill/SkillConfig.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/GameRole.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"
#include "ui/texture/UITextureUses.h"

#include <rapidjson/document.h>

namespace kv::battle {

namespace {

std::shared_ptr<scene::Texture> hudFrame(std::string_view name)
{
    return ui::WindowKit::frame(BattleScreenRes::HUD, name);
}

// The pivot is half the frame's size in whole pixels, so a frame 101 wide turns and scales around
// x = 50.
std::shared_ptr<scene::Image> centred(std::string_view frame)
{
    auto image = std::make_shared<scene::Image>(hudFrame(frame));
    image->setPivotX(static_cast<std::int32_t>(image->texture()->width()) >> 1);
    image->setPivotY(static_cast<std::int32_t>(image->texture()->height()) >> 1);
    return image;
}

// Returns 0 when the config is no object or holds no speed. Callers compare with 2, so a player
// who never chose gets the single-speed button.
std::int32_t storedSpeed()
{
    const rapidjson::Value& config = game::GameContext::userConfig();
    if (!config.IsObject())
        return 0;
    return base::JSONUtil::getInt(config, {"battleSpeed"}, 0);
}

void storeSpeed(std::int32_t level)
{
    rapidjson::Document& config = game::GameContext::userConfig();
    // Members can only be added to a JSON object, so a config of another kind is replaced by an
    // empty one first.
    if (!config.IsObject())
        config.SetObject();
    // AddMember does not look for an existing key; without this search each change of speed would
    // append another "battleSpeed".
    if (auto found = config.FindMember("battleSpeed"); found != config.MemberEnd())
        found->value.SetInt(level);
    else
        config.AddMember("battleSpeed", level, config.GetAllocator());
    game::GameContext::saveUserConfig();
}

// Null between battles, when there is no map, so callers must test the result before they use it.
battle::BattleController* runningController()
{
    battle::BattleMap* map = BattleManager::currentBattleMap();
    return map ? map->battleController() : nullptr;
}

} // namespace

// Ties the named layout children to their fields. The code below tests these fields before use,
// since a layout may lack a child; the wave point alone is replaced when it is absent.
BattleUI::BattleUI()
    : KvUIBase(LAYOUT)
{
    member("speedButtonX1", m_speedButtonX1);
    member("speedButtonX2", m_speedButtonX2);
    member("skipButton", m_skipButton);
    member("timeText", m_timeText);
    member("pointHpBar", m_pointHpBar);
    member("pointCombo", m_pointCombo);
    member("pointOtherEffect", m_pointOtherEffect);
    member("pointWave", m_pointWave);
}

BattleUI::~BattleUI()
{
    // The wave callbacks capture this HUD, so they have to leave the juggler before the object
    // goes.
    stopWaveTween();
    releaseComboHeads();
    for (const auto& entry : m_spareCombos)
        entry->dispose();
    for (const auto& box : m_readyBoxes)
        box->dispose();
}

// The HUD the run registered: the window system answers, so nothing of it outlives the run.
BattleUI* BattleUI::instance()
{
    // The cast gives null both when nothing is registered and when the window is of another type.
    // The pointer does not own the HUD, so look it up again rather than keep it.
    return dynamic_cast<BattleUI*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
}

std::vector<std::string> BattleUI::uiTextureResList() const { return {std::string(BattleScreenRes::HUD)}; }

ui::KvUIBase::DisplayObjectPtr BattleUI::getOtherComponent(const ui::LayoutChild& child)
{
    // The layout's "point..." markers become empty sprites: plain containers that panels, banners
    // and effects are added to later.
    if (child.childKind == ui::ChildKind::LocationPoint && child.name.starts_with("point"))
        return std::make_shared<scene::Sprite>();
    if (child.base == ui::LayoutBase::ImageButton) {
        // A button whose image type is "abc" uses the frames "abc" and "abc_down"; without an
        // image type the frame name starts out empty.
        const std::string up = ui::KvUIImageButtonBase::of(child).imageType.value_or("");
        // The speed buttons have no pressed picture of their own.
        const std::string down = child.name.starts_with("speed") ? up : up + "_down";
        return std::make_shared<ui::KvImageButton>(hudFrame(up), hudFrame(down));
    }
    return nullptr;
}

void BattleUI::onConstructed()
{
    // Both HP panels are made up front and owned by their shared pointers. m_battleUIHp merely
    // points at one of them, so it is valid before the first battleType call and must never be
    // deleted through.
    m_battleHpBar = KvUIBase::create<BattleUIHp>();
    m_battleHpItemBar = KvUIBase::create<BattleUIHpItem>();
    m_battleUIHp = m_battleHpBar.get();
    m_leftEnergy = BattleEnergyUI::create();
    m_rightEnergy = BattleEnergyUI::create();
    // Guarantees a wave point even if the layout has none, which is why setShowWave uses it
    // without a test.
    if (!m_pointWave)
        m_pointWave = std::make_shared<scene::Sprite>();
    m_pointWave->addChild(centred("wave"));
    m_pointWave->setVisible(false);
    m_pointWave->setTouchable(false);
    m_textWave = std::make_shared<ui::KvTextField>(100, 100, "", ui::GameFontManager::NUMBER_FONT1, 16, 0xFFFFFF);
    m_textWave->setHAlign("center");
    m_textWave->setVAlign("top");
    // The field is 100 wide and starts at -120, so the centred number sits around x = -70, left of
    // the banner's centre.
    m_textWave->setX(-120);
    m_textWave->setY(-49);
    m_pointWave->addChild(m_textWave);
    m_pointWave->setX(m_pointWave->x() + 80);
    m_pointWave->setY(m_pointWave->y() + 50);
    // Takes the view's horizontal offset out of the edge controls: with an offset of 50, a button
    // at 60 moves to 10. The shift is relative, so running it twice would move them twice.
    const double viewX = ui::KvUIManager::uiView().x;
    for (scene::DisplayObject* edge : std::initializer_list<scene::DisplayObject*>{
             m_speedButtonX2.get(), m_speedButtonX1.get(), m_skipButton.get(), m_timeText.get()}) {
        if (edge)
            edge->setX(edge->x() - viewX);
    }
    // Copies the wave point's place after it was moved by 80 and 50; taken earlier, the knock-out
    // effect would play off the banner's position.
    m_pointKo = std::make_shared<scene::Sprite>();
    m_pointKo->setX(m_pointWave->x());
    m_pointKo->setY(m_pointWave->y());
    addChild(m_pointKo);
    // The layout has no point of its own for special effects: they play over the middle of the battle.
    m_pointSpecialEff = std::make_shared<scene::Sprite>();
    m_pointSpecialEff->setTouchable(false);
    if (m_pointOtherEffect) {
        m_pointSpecialEff->setX(m_pointOtherEffect->x());
        m_pointSpecialEff->setY(m_pointOtherEffect->y());
    }
    addChild(m_pointSpecialEff);
    m_skipButtonVisibleTime = readSkipTime();
    // Found when it runs rather than held: the countdown copies its finish function each time it calls it, and
    // one that captures nothing is copied without the heap. The field it belongs to goes with the window.
    game::CountDownManager::initCDField(BATTLE_TIME_COUNT, m_timeText, true, true, [] {
        if (BattleUI* hud = instance())
            hud->timeFinish();
    });
    // Both buttons share one handler, which tells them apart by the event's current target.
    for (const auto& button : {m_speedButtonX1, m_speedButtonX2}) {
        if (button)
            button->addEventListener(scene::Event::TRIGGERED, this, &BattleUI::onClickSpeed);
    }
    if (m_skipButton)
        m_skipButton->addEventListener(scene::Event::TRIGGERED, this, &BattleUI::onClickSkipBattle);
}

// The setting is in seconds and the result in milliseconds: the default of 10 gives 10000.
std::int32_t BattleUI::readSkipTime()
{
    return base::JSONUtil::getInt(game::NumberSetting::configObj(), {"vipSetting", "skipWarAfterTimes"},
                                  DEFAULT_SKIP_SECONDS) *
           1000;
}

bool BattleUI::speedLevelReached()
{
    const base::JsonValue* config = game::NumberSetting::configObj();
    const base::JsonValue* required = base::JSONUtil::getValue(config, {"battleSpeedLevel"});
    // No required level: nothing to gate.
    if (!required || required->IsNull())
        return true;
    // Without player info the answer is no. The required level itself is enough: level 20 passes a
    // requirement of 20.
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    return info && static_cast<std::int32_t>(info->level) >= base::JSONUtil::getInt(config, {"battleSpeedLevel"}, 0);
}

// Exactly one button shows, the one for the current speed, so a tap on it asks for the other
// speed.
void BattleUI::showSpeedButtons(bool twoSpeed)
{
    if (m_speedButtonX2)
        m_speedButtonX2->setVisible(twoSpeed);
    if (m_speedButtonX1)
        m_speedButtonX1->setVisible(!twoSpeed);
}

// Shows the skip button grey and deaf to taps, with the countdown text visible. timeFinish undoes
// the button's part.
void BattleUI::lockSkip()
{
    if (m_skipButton) {
        m_skipButton->setVisible(true);
        m_skipButton->setTouchable(false);
        // Both skins made once: the skip that opens mid-battle makes no picture.
        if (!m_skipGraySkin)
            m_skipGraySkin = centred("skipBattleGray");
        if (!m_skipSkin)
            m_skipSkin = centred("skipBattle");
        m_skipButton->setDefaultSkin(m_skipGraySkin);
    }
    if (m_timeText)
        m_timeText->setVisible(true);
}

void BattleUI::onShowUI()
{
    KvUIBase::onShowUI();
    // Below the required level a saved 2 is overwritten with 1, so the read of the saved speed
    // further down cannot bring the double-speed button back.
    if (!speedLevelReached()) {
        BattleManager::setBattleSpeed(1);
        showSpeedButtons(false);
        storeSpeed(1);
    }
    showSpeedButtons(storedSpeed() == 2);
    // The lock comes before the countdown starts. timeFinish lifts it, so locking afterwards could
    // undo an unlock that had already happened.
    lockSkip();
    game::CountDownManager::setItemCD(BATTLE_TIME_COUNT, BattleManager::isPlayerWar() ? 0 : m_skipButtonVisibleTime,
                                      true);
    // Must follow the general setup, because showSpeedButtons has just made one of the two buttons
    // visible and the countdown was set to its usual length.
    if (BattleManager::isConfigBattle()) {
        game::CountDownManager::setItemCD(BATTLE_TIME_COUNT, 0, true);
        if (m_speedButtonX1)
            m_speedButtonX1->setVisible(false);
        if (m_speedButtonX2)
            m_speedButtonX2->setVisible(false);
    }
    clearAwardItem();
    // The hit-gold overlay is a window of its own; onCloseUI closes it together with the HUD.
    // Coins of an earlier battle are cleared here.
    if (BattleTypeEnum::isActMapBattle(BattleManager::currentBattleType())) {
        ui::KvUIManager::showUI(BattleHitGoldUI::REG_UI_NAME);
        if (BattleHitGoldUI* gold = BattleHitGoldUI::instance())
            gold->clearAllCoin();
    }
    regCondition();
}

// Clears the battle's traces but keeps the window's reusable parts, such as panels, gauges, skins
// and the wave tween, for the next battle.
void BattleUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    clearAwardItem();
    // Boxes no enemy threw hold their sheets: they go with the battle.
    for (const auto& box : m_readyBoxes)
        box->dispose();
    m_readyBoxes.clear();
    clearCombo();
    releaseComboHeads();
    // The overlay is opened for some battle types only, so its registration is checked before it
    // is closed.
    if (ui::KvUIManager::isRegUI(BattleHitGoldUI::REG_UI_NAME))
        ui::KvUIManager::closeUI(BattleHitGoldUI::REG_UI_NAME);
    stopWaveTween();
    if (m_pointWave)
        m_pointWave->setVisible(false);
    if (m_battleHpBar)
        m_battleHpBar->clearItemInfo();
    if (m_battleHpItemBar)
        m_battleHpItemBar->clearItemInfo();
}

void BattleUI::recoveryToInit()
{
    BattleManager::setBattleSpeed(-1);
    // With no running battle only the speed is changed. Otherwise the controller is destroyed
    // first, then the replay flag is dropped and the manager cleared.
    if (battle::BattleController* controller = runningController()) {
        controller->destroy();
        battleEnd();
        BattleManager::recoveryToClear();
    }
}

// Prepares the HUD for one battle type. Only CHALLENGE takes the item panel; the others take the
// plain one. Call it before the HP and energy calls, as those go to whatever panel is current.
void BattleUI::battleType(std::int32_t type, const net::KeyedMap<std::string>& awardHpItems)
{
    if (m_pointHpBar)
        m_pointHpBar->removeChildren();
    m_skipButtonVisibleTime = readSkipTime();
    const bool boss = type == BattleTypeEnum::CHALLENGE;
    // Remembered for onClickSkipBattle, where a tap in these two types does not end the battle.
    m_isActivity = type == BattleTypeEnum::ACTIVITY || type == BattleTypeEnum::MERC_COPY;
    m_battleUIHp = boss ? static_cast<IBattleUIHp*>(m_battleHpItemBar.get()) : m_battleHpBar.get();
    // The same gauge serves both panels, so the ordinary case has to set 0 again or the boss
    // offset would stay on in the next battle.
    m_leftEnergy->setY(boss ? BOSS_ENERGY_Y : 0);
    prepareCombos();
    if (boss && m_battleHpItemBar->rightHpBar())
        m_battleHpItemBar->rightHpBar()->setItems(&awardHpItems);
    if (m_pointHpBar)
        m_pointHpBar->addChild(m_battleUIHp->display().shared_from_this());
    // The sparks start at the gauge's own place, read before the gauge goes into the panel.
    m_effGoldPoint = scene::Point{m_leftEnergy->x() + (static_cast<std::int32_t>(m_leftEnergy->width()) >> 1),
                                  m_leftEnergy->y() + (static_cast<std::int32_t>(m_leftEnergy->height()) >> 1)};
    // There is one pair of gauges for two panels. They are detached from the previous panel before
    // joining the new one; where a panel offers no container, that gauge stays off screen.
    m_leftEnergy->removeFromParent(false);
    m_rightEnergy->removeFromParent(false);
    if (scene::Sprite* con = m_battleUIHp->leftEnergyCon())
        con->addChild(m_leftEnergy);
    if (scene::Sprite* con = m_battleUIHp->rightEnergyCon())
        con->addChild(m_rightEnergy);
}

void BattleUI::showTeamInfo(const net::messages::PlayBattleNotify& record)
{
    if (m_battleUIHp)
        m_battleUIHp->showTeamInfo(record);
    // Heads of the previous battle are let go before this battle's are read.
    releaseComboHeads();
    // Called for its effect on the head store, so the result is dropped. Null members and roles
    // other than mercenaries are passed over.
    const auto heroHead = [this](const net::messages::BattleMemberInfo* member) {
        if (member && static_cast<std::int32_t>(member->roleType) == game::RoleType::MERCENARY)
            comboHead(member->roleId);
    };
    for (const auto* team : {record.leftTeam.get(), record.rightTeam.get()}) {
        if (!team)
            continue;
        for (const auto& member : team->teamMember)
            heroHead(member.get());
    }
    // Heroes who join in a later step are read now too, so their first link does not have to fetch
    // a head during play.
    for (const auto& step : record.battleInfo) {
        if (step)
            heroHead(step->addMember.get());
    }
}

// This and the next three calls pass straight to the current panel, which keeps the numbers; the
// HUD stores none of them.
void BattleUI::setTeamMaxHP(bool left, std::int32_t maxHp)
{
    if (m_battleUIHp)
        m_battleUIHp->setTeamMaxHP(left, maxHp);
}

void BattleUI::setTeamHP(bool left, std::int32_t change)
{
    if (m_battleUIHp)
        m_battleUIHp->setTeamHP(left, change);
}

void BattleUI::addTeamHP(bool left, std::int32_t hp, std::int32_t maxHp)
{
    if (m_battleUIHp)
        m_battleUIHp->addTeamHP(left, hp, maxHp);
}

void BattleUI::setRoundCount(std::int32_t round)
{
    if (m_battleUIHp)
        m_battleUIHp->setRoundCount(round);
}

void BattleUI::resetEnergy()
{
    m_leftEnergy->resetEnergy();
    m_rightEnergy->resetEnergy();
}

void BattleUI::setOpenEnergy(std::int32_t count, bool left)
{
    (left ? m_leftEnergy : m_rightEnergy)->setOpenEnergy(count);
}

void BattleUI::setEnergyValue(std::int32_t value, bool left, bool showEffect)
{
    (left ? m_leftEnergy : m_rightEnergy)->setEnergyValue(value, showEffect);
}

void BattleUI::changeEnergy(std::int32_t change, bool left)
{
    // Turns a change into an absolute value: a gauge at 3 with a change of -2 is set to 1, with
    // the effect shown. A change of 0 does nothing, so no effect plays. No limit is applied here.
    if (change != 0)
        setEnergyValue(change + (left ? m_leftEnergy : m_rightEnergy)->energyValue(), left, true);
}

// Takes both animations off the juggler but keeps the objects, which setShowWave resets and adds
// again.
void BattleUI::stopWaveTween()
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (m_waveTween && juggler)
        juggler->remove(m_waveTween.get());
    if (m_waveHide && juggler)
        juggler->remove(m_waveHide.get());
}

void BattleUI::setShowWave(std::int32_t wave)
{
    m_textWave->setText(std::to_string(wave));
    // A new wave may arrive while the last banner is still up. Without this stop, the earlier
    // pending hide could remove the new banner too early.
    stopWaveTween();
    m_pointWave->setVisible(true);
    m_pointWave->setScaleX(3);
    m_pointWave->setScaleY(3);
    // The banner's tween and its hiding are kept from one wave to the next. Both leave the juggler in
    // stopWaveTween, which the HUD's destructor calls too, so their calls on the HUD never outlive it.
    if (m_waveTween)
        m_waveTween->reset(m_pointWave, 1.0, scene::Transitions::EASE_IN);
    else
        m_waveTween = std::make_shared<scene::Tween>(m_pointWave, 1.0, scene::Transitions::EASE_IN);
    m_waveTween->scaleTo(1);
    // The banner shrinks from scale 3 to 1 in 1.0, then stays 0.5 before it is hidden, so one wave
    // takes 1.5 of the juggler's time in all.
    m_waveTween->setOnComplete([this] {
        scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
        if (!juggler)
            return;
        const auto hide = [this] {
            stopWaveTween();
            m_pointWave->setVisible(false);
        };
        // Taken once from the pool, warmed while the battle prepared, and kept for every wave after.
        if (m_waveHide)
            m_waveHide->reset(hide, 0.5);
        else
            m_waveHide = scene::DelayedCall::fromPool(hide, 0.5);
        juggler->add(m_waveHide);
    });
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->add(m_waveTween);
}

void BattleUI::showKoEffect()
{
    ui::KvUIManager::showUIEffect(BATTLE_KO_EFFECT, 0, 0, nullptr, 1, {}, m_pointKo.get());
}

void BattleUI::showSpecialEff(const std::string& skillCode)
{
    if (const auto skill = engine::SkillConfig::getSkillConfig(skillCode))
        showSpecialEffId(base::loose::textAt(skill->object(), "specialEffId"));
}

void BattleUI::showSpecialEffId(const std::string& specialEffId)
{
    // Both an empty id and "0" mean that the skill has no special effect.
    if (specialEffId.empty() || specialEffId == "0")
        return;
    ui::KvUIManager::showUIEffect(specialEffId, 0, 0, nullptr, 1, {}, m_pointSpecialEff.get());
}

void BattleUI::showEnergyEffect(game::GameRole& role)
{
    // The role sits in the map's coordinates while the sparks are placed in the HUD's, so its
    // origin is converted by way of the global ones.
    showEnergyEffectAt(globalToLocal(role.localToGlobal(scene::Point{0, 0})));
}

void BattleUI::showEnergyEffectAt(scene::Point owner)
{
    for (std::int32_t i = 0; i < ENERGY_SPARKS; ++i) {
        auto effect = std::dynamic_pointer_cast<engine::KvEffect>(
            ui::KvUIManager::showUIEffect(BattleEnergyUI::UI_ENERGY_REMOVE, static_cast<std::int32_t>(m_effGoldPoint.x),
                                          static_cast<std::int32_t>(m_effGoldPoint.y), this, -1));
        // One effect that cannot be made, or is of another type, ends the loop, so the remaining
        // sparks are dropped as well.
        if (!effect)
            return;
        // Each spark gets its own curve to the same target. A random value of 0.5 for both puts
        // the control point 150 left of the owner and 100 above it.
        const scene::Point control{owner.x - 400 + static_cast<std::int32_t>(base::Environment::random() * 500),
                                   owner.y - static_cast<std::int32_t>(base::Environment::random() * 200)};
        effect->setEffectMover(
            std::make_shared<engine::BezierEffectMover>(ENERGY_SPARK_MS, engine::MoveTarget{owner}, control));
    }
}

BattleHitNumberTip* BattleUI::hitTipLeft() const { return m_battleUIHp ? m_battleUIHp->getHitTipLeft() : nullptr; }
BattleHitNumberTip* BattleUI::hitTipRight() const { return m_battleUIHp ? m_battleUIHp->getHitTipRight() : nullptr; }

// Sides other than 1 and 2 are ignored, as is a side whose panel has no counter.
void BattleUI::setTeamHitNubmer(std::int32_t teamSide, std::int32_t hitAdd)
{
    if (teamSide == 1) {
        if (BattleHitNumberTip* tip = hitTipLeft())
            tip->addHitCount(hitAdd, true);
    } else if (teamSide == 2) {
        if (BattleHitNumberTip* tip = hitTipRight())
            tip->addHitCount(hitAdd, false);
    }
}

std::int32_t BattleUI::getTeamHitNumber(bool left) const
{
    BattleHitNumberTip* tip = left ? hitTipLeft() : hitTipRight();
    return tip ? tip->hitCount() : 0;
}

// Marks the left counter only; the right side has no such call.
void BattleUI::tipSetGood()
{
    if (BattleHitNumberTip* tip = hitTipLeft())
        tip->setGood();
}

void BattleUI::resetHitAndCombo()
{
    for (BattleHitNumberTip* tip : {hitTipLeft(), hitTipRight()}) {
        if (tip)
            tip->resetHit();
    }
}

void BattleUI::setAwardItems(const net::KeyedMap<std::uint32_t>& items)
{
    // Only the keys are kept, not their amounts: awards {a: 5, b: 1} give two entries and two
    // boxes.
    m_awardItems.clear();
    for (const auto& [key, value] : items)
        m_awardItems.push_back(key);
    m_showedRole = 0;
    // One box for each award, made before the battle plays: a fallen enemy only throws it.
    for (const auto& box : m_readyBoxes)
        box->dispose();
    m_readyBoxes.clear();
    m_readyBoxes.reserve(m_awardItems.size());
    for (std::size_t i = 0; i < m_awardItems.size(); ++i)
        m_readyBoxes.push_back(BattleUIMapAwardItem::build(std::string(AWARD_BOX_ITEM)));
}

std::int32_t BattleUI::awardDropCount(std::size_t left, std::int32_t rightMemberCount, std::int32_t showedRole,
                                      double random)
{
    // With 3 enemies and none fallen yet the divisor is 4, so 5 awards give 1.25: the loop counts
    // one box and leaves 0.25. After 3 falls the divisor is 1, and after 4 it is 0, which returns
    // no boxes.
    const double divisor = rightMemberCount - showedRole + 1;
    if (left == 0 || divisor <= 0)
        return 0;
    double x = static_cast<double>(left) / divisor;
    std::int32_t boxes = 0;
    for (; x >= 1; x -= 1)
        ++boxes;
    if (random > x)
        ++boxes;
    return boxes;
}

void BattleUI::showAwardItem(game::GameRole& role)
{
    battle::BattleController* controller = runningController();
    if (m_awardItems.empty() || !controller)
        return;
    // Uses the number of falls before this one, so the counter goes up only afterwards. The awards
    // left shrink as boxes are thrown, which shifts the share of later falls.
    const std::int32_t boxes =
        awardDropCount(m_awardItems.size(), controller->rightMemberCount(), m_showedRole, base::Environment::random());
    ++m_showedRole;
    for (std::int32_t i = 0; i < boxes; ++i)
        addAwardItemShow(role);
}

void BattleUI::addAwardItemShow(game::GameRole& role)
{
    battle::BattleMap* map = BattleManager::currentBattleMap();
    // Also the guard against a count larger than the awards left: once the list is empty, further
    // calls do nothing.
    if (m_awardItems.empty() || !map)
        return;
    m_awardItems.erase(m_awardItems.begin());
    const scene::Point p = map->localToGlobal(scene::Point{role.rootPX(), role.rootPY()});
    // Throws take the offsets 0, -60, -120 in turn and then start again. The remainder keeps the
    // index inside the array, and the turn carries on from one battle to the next.
    const std::int32_t d = AWARD_THROW_OFFSETS[static_cast<std::size_t>(m_aoi)];
    m_aoi = (m_aoi + 1) % static_cast<std::int32_t>(std::size(AWARD_THROW_OFFSETS));
    std::shared_ptr<BattleUIMapAwardItem> box;
    // Takes a box made in advance and builds a fresh one only if none is left. It is moved out
    // before the pop, so the vector no longer shares it.
    if (!m_readyBoxes.empty()) {
        box = std::move(m_readyBoxes.back());
        m_readyBoxes.pop_back();
    } else {
        box = BattleUIMapAwardItem::build(std::string(AWARD_BOX_ITEM));
    }
    // The flight starts 50 above the role's root point and ends 10 below it, shifted left by d.
    box->throwFrom(static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y - 50),
                   static_cast<std::int32_t>(p.x + d), static_cast<std::int32_t>(p.y + 10));
    box->setName("awardItem");
    addChild(box);
}

void BattleUI::clearAwardItem()
{
    // Runs from the last child down, so a box that leaves the list on disposal does not shift the
    // ones still to be visited.
    for (std::int32_t i = numChildren() - 1; i >= 0; --i) {
        if (auto* box = dynamic_cast<BattleUIMapAwardItem*>(getChildAt(i)))
            box->dispose();
    }
}

void BattleUI::addCoinThrow(game::GameRole& role, std::int32_t coins)
{
    BattleHitGoldUI* gold = BattleHitGoldUI::instance();
    // Coins are thrown only while the overlay is on display; in other battles the call does
    // nothing.
    if (!gold || !gold->parent())
        return;
    for (std::int32_t i = 0; i < coins; ++i)
        gold->addCoinThrow(role);
}

void BattleUI::battleEnd() { BattleManager::setIsRePlayBattle(false); }

void BattleUI::reSetSpeed()
{
    BattleManager::setBattleSpeed(storedSpeed());
    showSpeedButtons(storedSpeed() == 2);
}

void BattleUI::onClickSpeed(const scene::Event& e)
{
    // Taps count only during a running battle, so the saved speed cannot change before it starts
    // or after it ends.
    battle::BattleController* controller = runningController();
    if (!controller || !controller->isRuning())
        return;
    if (!speedLevelReached()) {
        const std::string level =
            std::to_string(base::JSONUtil::getInt(game::NumberSetting::configObj(), {"battleSpeedLevel"}, 0));
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("battleUI", "levelNotFull", {&level, 1}));
        return;
    }
    // The X1 button shows while the speed is single, so tapping it switches to 2; tapping X2
    // switches back to 1. The manager, the buttons and the saved value change together.
    const bool toTwo = e.currentTarget() == m_speedButtonX1.get();
    BattleManager::setBattleSpeed(toTwo ? 2 : 1);
    showSpeedButtons(toTwo);
    storeSpeed(toTwo ? 2 : 1);
}

void BattleUI::onClickSkipBattle()
{
    battle::BattleController* controller = runningController();
    if (!controller)
        return;
    // In activity battles a tap counts one more round on the controller and locks the button
    // again. The new countdown is 0 in a replay and the full skip time otherwise. Elsewhere the
    // tap completes the battle.
    if (m_isActivity) {
        controller->addActivityCount();
        lockSkip();
        game::CountDownManager::setItemCD(BATTLE_TIME_COUNT,
                                          BattleManager::isRePlayBattle() ? 0 : m_skipButtonVisibleTime, true);
        return;
    }
    controller->doBattleComplete();
}

void BattleUI::timeFinish()
{
    if (!m_skipButton)
        return;
    m_skipButton->setVisible(true);
    m_skipButton->setTouchable(true);
    // Normally made by lockSkip already; this covers a countdown that ends before any lock.
    if (!m_skipSkin)
        m_skipSkin = centred("skipBattle");
    m_skipButton->setDefaultSkin(m_skipSkin);
}

// Registers a static function that reads the user config, so the condition holds no pointer to
// this window.
void BattleUI::regCondition() { game::ConditionManager::regConditionFunction("is2Speed", &BattleUI::battleCondition); }

game::ConditionResult BattleUI::battleCondition(const std::string& conditionName, const base::JsonValue& checkValue)
{
    game::ConditionResult result(false, "");
    if (conditionName == "is2Speed")
        result.result = (storedSpeed() == 2) == base::JSONUtil::toBoolean(checkValue);
    return result;
}

} // namespace kv::battle
