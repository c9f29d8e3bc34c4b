/*
 * Builds one hero's row for the result window and animates its experience from the amount before
 * the battle to the amount after it. The data comes from two lookups by hero id, the config row
 * and the info record; onConstructed fills the row only when both exist, settles the gain that
 * counts and passes the record to setProgress. There the start value, the choice between one fill
 * and two, and the label all follow from that gain. The fills run on the shared UI juggler, the
 * second created only once the first completes, and stopTweens takes both off it from destory and
 * from the destructor.
 */
#include "battle/results/BattleMercenaryBar.h"

#include "base/JSONUtil.h"
#include "battle/screens/BattleScreenRes.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvDisplay.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "kit/ProgressBar.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/animation/TweenProperties.h"
#include "scene/display/Image.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/UIIconManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

// The bar's fill is a tweened number like any other, registered when a bar first needs it and never again:
// registering anew would replace the property running tweens point at.
void registerBarValue(const std::shared_ptr<kit::ProgressBar>& bar)
{
    if (!scene::TweenProperties::has(bar, "value"))
        scene::TweenProperties::registerProperty<kit::ProgressBar>("value", &kit::ProgressBar::value,
                                                                   &kit::ProgressBar::setValue);
}

// Experience inside a level in percent of what the level needs; a level that needs nothing reads 0 %.
std::int32_t percentOf(std::int64_t exp, std::int32_t need)
{
    if (need <= 0)
        return 0;
    // Multiplying before dividing, in 64 bits, keeps the fraction: 250 of 800 gives 25000 / 800 =
    // 31, the remainder dropped. Nothing here caps the result at 100.
    return static_cast<std::int32_t>(exp * 100 / need);
}

} // namespace

BattleMercenaryBar::BattleMercenaryBar(std::string mId, std::int32_t mLevel, std::int32_t gainExp)
    : KvUIBase(LAYOUT)
    , m_mId(std::move(mId))
    , m_level(mLevel)
    , m_gainExp(gainExp)
{
    member("pointHeadIcon", m_pointHeadIcon);
    member("pointAttrUp", m_pointAttrUp);
    member("pointLevelBg", m_pointLevelBg);
    member("expBar", m_expBar);
    member("txtLevel", m_txtLevel);
    member("txtExp", m_txtExp);
}

BattleMercenaryBar::~BattleMercenaryBar() { stopTweens(); }

// The common components get the first chance at a child. After that, location points become empty
// sprites to hang content on, but only when named "point..."; images come from the win/lose sheet,
// and other kinds yield null.
ui::KvUIBase::DisplayObjectPtr BattleMercenaryBar::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.childKind == ui::ChildKind::LocationPoint)
        return child.name.starts_with("point") ? std::make_shared<scene::Sprite>() : nullptr;
    if (child.base != ui::LayoutBase::Image)
        return nullptr;
    return ui::WindowKit::childImage(BattleScreenRes::WIN_LOSE, child);
}

// Without a config row or an info record the row keeps its bare layout and only the pivot is set.
void BattleMercenaryBar::onConstructed()
{
    const game::MercenaryManager::Row* cfg = game::MercenaryManager::getMercenaryConfig(m_mId);
    const auto info = game::MercenaryManager::getMercenaryInfo(m_mId);
    if (cfg && info) {
        if (m_pointLevelBg) {
            if (auto lv = ui::CommonAtlas::getCommonImage("Lv"))
                m_pointLevelBg->addChild(lv);
        }
        if (m_txtLevel)
            m_txtLevel->setText(std::to_string(info->level));
        // A hero at its cap gains nothing: past the player's level by the allowed margin, or at its own maximum.
        const auto& player = game::LocalPlayerManager::localPlayerInfo();
        const std::int32_t playerCap =
            (player ? static_cast<std::int32_t>(player->level) : 0) +
            base::JSONUtil::getInt(game::NumberSetting::configObj(), {"mercenarySetting", "mercenaryOverRoleLevel"}, 0);
        const std::int32_t maxLevel = base::JSONUtil::getInt(cfg, {"maxLevel"}, 0);
        // Must come before setProgress, which derives everything from m_gainExp. With a player at
        // level 30 and a margin of 5 the cap is 35, so a hero at 35 shows "+0" and a still bar. A
        // missing maxLevel reads as 0 and counts as reached.
        if (m_level >= playerCap || m_level >= maxLevel)
            m_gainExp = 0;
        setProgress(*info);
        showPortrait(base::JSONUtil::getStr(cfg, {"headIconRes"}));
    }
    // With the pivot in the middle, the x and y a parent sets place the centre of the row.
    setPivotX(width() / 2);
    setPivotY(height() / 2);
}

// Starts by emptying the icon point, so a repeated call replaces the picture instead of stacking a
// second one. The background is looked up in the common atlas first, then in the win/lose sheet;
// with neither, the portrait is still added, at x 0 and without a forced size.
void BattleMercenaryBar::showPortrait(const std::string& headIconRes)
{
    if (!m_pointHeadIcon)
        return;
    m_pointHeadIcon->removeChildren(0, -1, true);
    auto background = ui::CommonAtlas::getCommonImage("itemBg");
    if (!background) {
        auto texture = ui::UITextureCache::getSubUITextureByRes(BattleScreenRes::WIN_LOSE, "itemBg");
        if (texture)
            background = std::make_shared<scene::Image>(texture);
    }
    const double bgWidth = background ? background->width() : 0;
    const double bgHeight = background ? background->height() : 0;
    if (background) {
        // The origin of the icon point becomes the background's bottom left corner, and the
        // portrait is aligned to the same bottom edge.
        background->setPivotY(bgHeight);
        m_pointHeadIcon->addChildAt(background, 0);
    }
    const engine::KvTextureFrameUrd frame(headIconRes);
    // Both halves of the resource name are needed: one picks the sheet, the other the frame in it.
    // If either is absent, the background stays alone.
    if (!frame.res() || !frame.frameName())
        return;
    auto texture = ui::UIIconManager::getIconTexture(*frame.res());
    if (!texture)
        return;
    auto portrait = std::make_shared<engine::KvDisplay>(texture);
    portrait->setFrameByName(*frame.frameName());
    // The portrait may still be loading: a fixed show size and aligned pivots centre it on the background
    // whenever it arrives.
    if (bgWidth > 0 && bgHeight > 0) {
        portrait->setShowWidth(static_cast<std::int32_t>(bgWidth));
        portrait->setShowHeight(static_cast<std::int32_t>(bgHeight));
    }
    portrait->setPivotVAligh(engine::KvDisplay::PIVOT_V_ALIGH_DOWN);
    portrait->setPivotHAligh(engine::KvDisplay::PIVOT_ALIGH_CENTER);
    portrait->setX(bgWidth * 0.5);
    // The result window stays built after it closes: the portraits' sheet is held only while they show.
    portrait->setUseOnStageOnly(true);
    m_pointHeadIcon->addChild(portrait);
}

// The record already includes the gain, so the start is found by subtracting. With 1000 needed,
// 300 held and 200 gained, the bar is set to 10 and runs to 30. With 50 held and 200 gained, the
// start lies in an earlier level: the bar runs to 100, then from 0 to 5.
void BattleMercenaryBar::setProgress(const net::messages::MercenaryInfo& info)
{
    if (!m_expBar)
        return;
    // The property has to be known before animate("value") is called on a tween of this bar.
    registerBarValue(m_expBar);
    m_tween = std::make_shared<scene::Tween>(m_expBar, FILL_TIME);
    const std::int32_t need = game::NumberSetting::getMercenaryLevelUpExp(static_cast<std::int32_t>(info.level));
    const auto exp = static_cast<std::int64_t>(info.exp);
    m_currentPercent = percentOf(exp, need);
    const std::int64_t before = exp - m_gainExp;
    if (before > 0)
        m_expBar->setValue(percentOf(before, need));
    // More gained than lies inside the new level: a level boundary was crossed.
    if (exp < m_gainExp) {
        if (m_pointAttrUp) {
            if (auto arrow = ui::CommonAtlas::getCommonImage("attrUp")) {
                arrow->setPivotY(arrow->height());
                m_pointAttrUp->addChild(arrow);
            } else {
                // The arrow's art is missing: an empty marker still says the row levelled up.
                m_pointAttrUp->addChild(std::make_shared<scene::Sprite>());
            }
        }
        m_tween->animate("value", 100);
        std::weak_ptr<scene::DisplayObject> self = weak_from_this();
        const std::int32_t percent = m_currentPercent;
        // The bar owns the tween and the tween owns this callback, so a shared pointer captured
        // here would keep both alive in a circle. The weak one also turns a late completion into a
        // no-op once the row is gone.
        m_tween->setOnComplete([self, percent](const scene::AnimationArgs&) {
            if (auto alive = std::static_pointer_cast<BattleMercenaryBar>(self.lock()))
                alive->onTweenComplete(percent);
        });
    } else {
        m_tween->animate("value", m_currentPercent);
    }
    // A zero gain leaves the tween off the juggler, so the bar simply stands at the value set
    // above.
    if (m_gainExp > 0)
        showTween();
    if (m_txtExp)
        m_txtExp->setText("+" + std::to_string(m_gainExp));
}

// Reads the answer from the children of the marker point, which setProgress fills. It is therefore
// valid as soon as the row is built, before any fill has run.
bool BattleMercenaryBar::levelledUp() const { return m_pointAttrUp && m_pointAttrUp->numChildren() > 0; }

void BattleMercenaryBar::showTween()
{
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler(); juggler && m_tween)
        juggler->add(m_tween);
}

// Second half of a level-up: the full bar drops to 0 and a new tween carries it to the percentage
// fixed when the row was built.
void BattleMercenaryBar::onTweenComplete(std::int32_t percent)
{
    if (!m_expBar)
        return;
    m_expBar->setValue(0);
    ui::KvUIManager::showUIEffect(MERCENARYUP_UP_EFF_CODE, 53, 0, nullptr, 1, {}, m_pointHeadIcon.get());
    registerBarValue(m_expBar);
    m_upProgressTween = std::make_shared<scene::Tween>(m_expBar, FILL_TIME);
    m_upProgressTween->animate("value", percent);
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->add(m_upProgressTween);
}

// Dropping the pointers alone would not take the tweens out of the juggler, so they are removed
// first. A second call finds both null and does nothing, which lets destory and the destructor
// each call it.
void BattleMercenaryBar::stopTweens()
{
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        if (m_tween)
            juggler->remove(m_tween);
        if (m_upProgressTween)
            juggler->remove(m_upProgressTween);
    }
    m_tween.reset();
    m_upProgressTween.reset();
}

void BattleMercenaryBar::destory()
{
    // The tweens go first, so no fill completes on a row whose icon point has been released.
    stopTweens();
    m_pointHeadIcon.reset();
    KvUIBase::destory();
}

} // namespace kv::battle
