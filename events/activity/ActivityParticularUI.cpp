/*
 * Drives the detail window of one activity from a private copy of its JSON item. setParObj takes
 * that copy and derives two arrays that run parallel to the buttons; it has to run before the
 * window is shown, because onShowUI picks the starting row from them. Choosing a row goes through
 * showParData, which stores the level that handOff later puts into the challenge request. A plain
 * Enter and a paid skip of the cooldown both end in handOff. Taps are subscribed on show and
 * dropped on close, while the countdown listener lasts from onConstructed until destory.
 */
#include "events/activity/ActivityParticularUI.h"

#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "events/activity/ActivityAtlas.h"
#include "events/activity/ActivityEnvironment.h"
#include "events/activity/ActivityManager.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/map/activity.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::events {

using namespace net::messages;

namespace {

constexpr double TEXTURE_SCALE = 0.8;
constexpr double SLOT_SCALE = 0.65;
constexpr double TWEEN_SECONDS = 0.3;

std::string text(std::string_view key, std::span<const std::string> vars = {})
{
    return ui::DiversityManager::getString("activityUI", key, vars);
}

// Gives -1 while there is no local player. That lies below any required level of 0 or more, so
// such rows then count as locked.
std::int32_t playerLevel()
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    return info ? static_cast<std::int32_t>(info->level) : -1;
}

void levelToast(std::int32_t level)
{
    ui::MessageManager::showLiteMessage(
        ui::DiversityManager::getString("Condition", "playerLevelGE", std::vector<std::string>{std::to_string(level)}));
}

} // namespace

ActivityParticularUI::ActivityParticularUI(ActivityModel& model, ActivityEnvironment& environment)
    : IconItemUIBase(LAYOUT)
    , m_model(model)
    , m_environment(environment)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    // A default Document holds null; making it an object lets lookups before the first setParObj
    // run against an empty item.
    m_config.SetObject();
    // The layout names end in the array index, btn_Item0 to btn_Item4 and bag0 to bag5, so an
    // index in the code is also the number in the layout.
    for (std::size_t i = 0; i < BUTTONS; ++i)
        member("btn_Item" + std::to_string(i), m_btnArry[i]);
    for (std::size_t i = 0; i < SLOTS; ++i)
        member("bag" + std::to_string(i), m_bagArr[i]);
    member("txtName", m_txtName);
    member("txtDetail", m_txtDetail);
    member("bg_textprize", m_bgTextprize);
    member("cmdEnter", m_cmdEnter);
    member("cmdClose", m_cmdClose);
    member("downTimetext", m_downTimetext);
}

ActivityParticularUI::~ActivityParticularUI() { removeListen(); }

std::vector<std::string> ActivityParticularUI::uiTextureResList() const { return {std::string(ACTIVITY_UI_RES)}; }

ui::KvUIBase::DisplayObjectPtr ActivityParticularUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(ACTIVITY_UI_RES, child, ui::WindowKit::Size::Child, TEXTURE_SCALE);
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(ACTIVITY_UI_RES, child, TEXTURE_SCALE);
    return IconItemUIBase::getOtherComponent(child);
}

void ActivityParticularUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The slot test comes first, so a slot stays a slot even with bg_ in its name. Slots are
    // collected for getIconAnchorage; other objects with bg_ anywhere in the name move into the
    // sprite that onConstructed flattens.
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(object)) {
        m_iconAnchorList.push_back(slot);
        slot->setScaleX(SLOT_SCALE);
        slot->setScaleY(SLOT_SCALE);
    } else if (object && child.name.find("bg_") != std::string::npos) {
        m_flateenSprite->addChild(object);
    }
    IconItemUIBase::onParseUIComponent(child, object);
}

void ActivityParticularUI::onConstructed()
{
    if (m_cmdEnter)
        m_cmdEnter->setLabel(text("cmdEnter"));
    // The caption's own name contains bg_, so it belongs to the flattened sprite. Its font and
    // text are therefore set before flatten() is called.
    if (m_bgTextprize) {
        m_bgTextprize->setFontName(ui::GameFontManager::UI_FONT_NAME);
        m_bgTextprize->setText(text("textprize"));
    }
    // Scaled about their centres without moving.
    for (const auto& button : m_btnArry) {
        if (!button)
            continue;
        // At scale 1, a button 100 wide at x 40 gets pivot 50 and x 90: its left edge stays at 40
        // and later scaling grows it evenly to both sides. With the pivot alone it would jump left
        // and up by half its size.
        const double w = button->width() / 2;
        const double h = button->height() / 2;
        button->setPivotX(w);
        button->setPivotY(h);
        button->setX(button->x() + w);
        button->setY(button->y() + h);
    }
    m_flateenSprite->flatten();
    // The backdrop must not catch touches, and index 0 keeps it behind the window's other
    // children.
    m_flateenSprite->setTouchable(false);
    addChildAt(m_flateenSprite, 0);
    // The window counts down under its own code, separate from ACTIVITY_CD_TIME; onContDownCheck
    // carries the remaining time across.
    game::CountDownManager::initCDField(PARTICULAR_CD_TIME, m_downTimetext, true, true, {}, text("str"));
    if (net::GameClient* client = game::GameContext::gameClient())
        m_countDown = client->on<PlayerCountDownCheckNotify>([this](const auto&) { onContDownCheck(); });
}

// Copies what is left of the activity cooldown to this window's timer when a countdown
// notification arrives. With nothing left the timer is not touched. The 64-bit remainder is capped
// at the int32 maximum so that the narrowing cast cannot change its value.
void ActivityParticularUI::onContDownCheck()
{
    const std::int64_t left = game::CountDownManager::getItemCDLeftTime(game::CountDownCDCodeEnemy::ACTIVITY_CD_TIME);
    if (left > 0)
        game::CountDownManager::setItemCD(
            PARTICULAR_CD_TIME,
            static_cast<std::int32_t>(std::min<std::int64_t>(left, std::numeric_limits<std::int32_t>::max())), true);
}

ui::KvImageButton* ActivityParticularUI::button(std::size_t index) const
{
    return index < BUTTONS ? m_btnArry[index].get() : nullptr;
}

// An index past the listed rows reads as level 0, so callers need no range check of their own.
std::int32_t ActivityParticularUI::openLvAt(std::size_t index) const
{
    return index < m_openLvArray.size() ? m_openLvArray[index] : 0;
}

// The pointer refers into m_config and is valid only until the next setParObj. Null means that the
// row does not exist or names no awards.
const base::JsonValue* ActivityParticularUI::awardsAt(std::size_t index) const
{
    return index < m_awardArray.size() ? m_awardArray[index] : nullptr;
}

// Null replaces the item with an empty object and makes onClick return Enter::Nothing. Otherwise
// the item is copied into this document's own allocator, so the window does not read the caller's
// JSON afterwards.
void ActivityParticularUI::setParObj(const base::JsonValue* obj)
{
    m_hasConfig = obj != nullptr;
    if (obj)
        m_config.CopyFrom(*obj, m_config.GetAllocator());
    else
        m_config.SetObject();
    // The award pointers refer to nodes of the previous content, so both arrays are emptied as
    // soon as m_config has been replaced, even if the new item has no rows.
    m_openLvArray.clear();
    m_awardArray.clear();
    // One filter is built on the first call and shared by all locked buttons from then on.
    if (!m_grey) {
        m_grey = std::make_shared<scene::ColorMatrixFilter>();
        m_grey->adjustSaturation(-1);
        m_grey->cache();
    }
    const base::JsonValue* rows = base::JSONUtil::getObject(&m_config, {"monsterLevelList"});
    if (!rows || !rows->IsArray())
        return;
    const std::int32_t level = playerLevel();
    std::size_t i = 0;
    for (const auto& row : rows->GetArray()) {
        if (i >= BUTTONS)
            break;
        const std::int32_t at = base::JSONUtil::getInt(row, {"atPlayerLevel"}, 0);
        m_openLvArray.push_back(at);
        m_awardArray.push_back(base::JSONUtil::getObject(row, {"showAwardItems"}));
        // Passing null takes off the grey left by an earlier item. With rows at 10, 20 and 30 and
        // a player level of 25, only the third button turns grey. The locks are worked out here
        // alone, so they follow a level change only at the next setParObj.
        if (ui::KvImageButton* b = button(i))
            b->setFilter(level < at ? m_grey : nullptr);
        ++i;
    }
}

void ActivityParticularUI::onShowUI()
{
    const base::JsonValue* rows = base::JSONUtil::getObject(&m_config, {"monsterLevelList"});
    const std::size_t count = rows && rows->IsArray() ? rows->Size() : 0;
    // Buttons without a row are hidden: three rows leave btn_Item3 and btn_Item4 invisible.
    for (std::size_t i = 0; i < BUTTONS; ++i)
        if (m_btnArry[i])
            m_btnArry[i]->setVisible(i < count);
    IconItemUIBase::onShowUI();
    if (m_downTimetext)
        m_downTimetext->setVisible(m_model.remainTimes() >= 1);
    // The highest row the player reaches; row 0 whatever the level.
    std::size_t chosen = 0;
    const std::int32_t level = playerLevel();
    // Walks from the last row down to row 1 and stops at the first one reached. With 10, 20 and 30
    // and level 25, index 2 fails and index 1 is chosen. This relies on rows listed in ascending
    // level order. An empty list ends the loop at once and leaves row 0, for which openLvAt gives
    // 0 and awardsAt gives null.
    for (std::size_t n = m_openLvArray.size(); n-- > 1;)
        if (level >= m_openLvArray[n]) {
            chosen = n;
            break;
        }
    m_agoImageBut = button(chosen);
    showMaxTween(m_agoImageBut, true);
    showParData(openLvAt(chosen), awardsAt(chosen));
    addListen();
}

// Makes one row the current one. The level goes to m_openLv and to the model together, so the
// request that handOff builds matches the row on display.
void ActivityParticularUI::showParData(std::int32_t openLv, const base::JsonValue* awardCode)
{
    m_openLv = openLv;
    m_model.setActivityDifficulty(base::JSONUtil::getStr(&m_config, {"actId"}), openLv);
    if (m_txtName)
        m_txtName->setText(base::JSONUtil::getStr(&m_config, {"actName"}));
    if (m_txtDetail)
        m_txtDetail->setText(base::JSONUtil::getStr(&m_config, {"detail"}));
    // Cleared before the award check, so a row without an award list shows empty slots instead of
    // the previous row's icons.
    for (const auto& slot : m_bagArr)
        if (slot)
            slot->clearIcon(true);
    if (!awardCode || !awardCode->IsArray())
        return;
    std::size_t i = 0;
    for (const auto& code : awardCode->GetArray()) {
        if (i >= SLOTS)
            break;
        // A code that yields no icon does not use up a slot: if the second of three codes gives
        // none, the first and third land in slots 0 and 1.
        auto icon = game::GameItemManager::getGameItemIcon(base::JSONUtil::toText(code));
        if (!icon || !m_bagArr[i])
            continue;
        m_bagArr[i]->addIcon(icon);
        ++i;
    }
}

void ActivityParticularUI::showMaxTween(ui::KvImageButton* targetButt, bool max)
{
    if (!targetButt)
        return;
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    // The reference into the map serves twice: to take the button's running tween off the juggler
    // and to store its successor. Without the removal, two quick taps could leave two tweens
    // driving the same scale towards different targets.
    auto& tween = m_tweens[targetButt];
    if (juggler && tween)
        juggler->remove(tween);
    const double scale = max ? MAX_SCALE : 1.0;
    // Without a juggler nothing would advance a tween, so the final scale is set at once.
    if (!juggler) {
        targetButt->setScaleX(scale);
        targetButt->setScaleY(scale);
        return;
    }
    auto target = std::static_pointer_cast<scene::DisplayObject>(targetButt->shared_from_this());
    tween = std::make_shared<scene::Tween>(target, TWEEN_SECONDS, scene::Transitions::EASE_IN_OUT);
    tween->animate("scaleX", scale);
    tween->animate("scaleY", scale);
    juggler->add(tween);
}

void ActivityParticularUI::onClickItemBtn(std::size_t index)
{
    ui::KvImageButton* tapped = button(index);
    const std::int32_t level = openLvAt(index);
    // A locked row is refused before anything changes, so the earlier choice keeps its size, its
    // awards and its stored level.
    if (!game::LocalPlayerManager::localPlayerInfo() || playerLevel() < level) {
        levelToast(level);
        return;
    }
    showParData(level, awardsAt(index));
    showMaxTween(tapped, true);
    // Tapping the chosen button again must not shrink it, hence the comparison. m_agoImageBut is
    // updated last because it still names the previous button here.
    if (m_agoImageBut && m_agoImageBut != tapped)
        showMaxTween(m_agoImageBut, false);
    m_agoImageBut = tapped;
}

// The first check that fails decides the result and the later ones do not run. The level tested
// here is the item's own playerLevel; the row's atPlayerLevel was tested when the row was tapped.
// A new check belongs above the cooldown branch, since the confirmation goes on to handOff without
// repeating the checks made here.
ActivityParticularUI::Enter ActivityParticularUI::onClick()
{
    if (!m_hasConfig)
        return Enter::Nothing;
    const std::int32_t need = base::JSONUtil::getInt(&m_config, {"playerLevel"}, 0);
    if (!game::LocalPlayerManager::localPlayerInfo() || playerLevel() < need) {
        levelToast(need);
        return Enter::LevelToast;
    }
    if (m_model.remainTimes() <= 0) {
        ui::MessageManager::showMessageBox(text("noTimes"), "", {}, {}, true, false);
        return Enter::NoTimesBox;
    }
    if (!game::LocalPlayerManager::checkPlayerSp(base::JSONUtil::getInt(&m_config, {"spCost"}, 0), true))
        return Enter::StaminaOffer;
    const game::ConditionResult result =
        game::ConditionManager::checkConditionMap(base::JSONUtil::getObject(&m_config, {"actCon"}));
    if (!result.result) {
        ui::MessageManager::showLiteMessage(result.failDetail);
        return Enter::ConditionToast;
    }
    if (!m_model.activityIsOpen(base::JSONUtil::getStr(&m_config, {"actId"})))
        return Enter::Closed;
    if (game::CountDownManager::getItemCDLeftTime(game::CountDownCDCodeEnemy::ACTIVITY_CD_TIME) >= 1) {
        // The box may be answered after the window is gone, so the callback holds a weak pointer
        // and does nothing once it has expired.
        std::weak_ptr<ui::KvUIBase> weak = std::static_pointer_cast<ui::KvUIBase>(shared_from_this());
        ui::MessageManager::showConfirmMessage(
            text("clearCdTime", std::vector<std::string>{std::to_string(m_model.clearCdTimeCost())}), "",
            [weak](ui::ConfirmBoxReturnInfo& info) {
                if (auto self = std::static_pointer_cast<ActivityParticularUI>(weak.lock()))
                    self->clearCdTime(info.confirm);
            },
            {}, true, false);
        return Enter::CooldownConfirm;
    }
    handOff(false);
    return Enter::HandedOff;
}

void ActivityParticularUI::clearCdTime(bool confirm)
{
    if (!confirm)
        return;
    // The price is read from the model again at the moment of the answer, not carried over from
    // the text of the box.
    if (!game::LocalPlayerManager::checkPlayerMoney(m_model.clearCdTimeCost(), true))
        return;
    handOff(true);
}

// Builds the request from the row last passed to showParData. The clamp keeps the level within 0
// to 255 before the unsigned cast, so 300 is sent as 255 and -1 as 0. The model learns the
// activity code first, so it is in place when startChallenge runs.
void ActivityParticularUI::handOff(bool isSpend)
{
    auto request = std::make_shared<ActivityChallengeRequest>();
    request->activityCode = base::JSONUtil::getStr(&m_config, {"actId"});
    request->atPlayerLevel = static_cast<std::uint32_t>(std::clamp(m_openLv, 0, 255));
    request->isSpend = isSpend;
    m_model.setActivityCode(request->activityCode);
    m_environment.startChallenge(request);
}

void ActivityParticularUI::onClickIcon(const IconPtr& icon, std::int32_t)
{
    if (std::dynamic_pointer_cast<ui::IconItem>(icon))
        ui::GameTipsUI::showItemTips(icon);
}

void ActivityParticularUI::setpopUpBGEvent()
{
    // Has an effect only once the window has its mask, which is why ActivityUI calls it after
    // centerShowUI. The held subscription turns repeated calls into no-ops until onCloseUI
    // releases it.
    if (m_maskTap || !popUpBG())
        return;
    m_maskTap = popUpBG()->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& e) {
        auto* touch = dynamic_cast<scene::TouchEvent*>(&e);
        if (touch && popUpBG() && touch->getTouch(popUpBG(), scene::TouchPhase::ENDED))
            onClose();
    });
}

void ActivityParticularUI::addListen()
{
    // Old subscriptions go first, so showing the window twice does not make one tap run its
    // handler twice.
    removeListen();
    for (std::size_t i = 0; i < BUTTONS; ++i)
        if (m_btnArry[i])
            m_taps.push_back(
                m_btnArry[i]->subscribe(scene::Event::TRIGGERED, [this, i](scene::Event&) { onClickItemBtn(i); }));
    if (m_cmdEnter)
        m_taps.push_back(m_cmdEnter->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClick(); }));
    if (m_cmdClose)
        m_taps.push_back(m_cmdClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClose(); }));
}

void ActivityParticularUI::removeListen() { m_taps.clear(); }

void ActivityParticularUI::onClose()
{
    // shared_from_this() requires the window to be owned by a shared_ptr.
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, false, false);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

void ActivityParticularUI::onCloseUI()
{
    // Every button returns to normal size, so the next onShowUI starts with only its chosen row
    // enlarged. Missing buttons are passed as null, which showMaxTween ignores.
    for (const auto& button : m_btnArry)
        showMaxTween(button.get(), false);
    m_maskTap.reset();
    removeListen();
    IconItemUIBase::onCloseUI();
}

void ActivityParticularUI::destory()
{
    removeListen();
    m_maskTap.reset();
    m_countDown = {};
    // The juggler is not owned by this window, so tweens still on it are taken off before the map
    // is dropped. An entry can be null when showMaxTween ran without a juggler.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        for (const auto& [button, tween] : m_tweens)
            if (tween)
                juggler->remove(tween);
    m_tweens.clear();
    IconItemUIBase::destory();
}

} // namespace kv::events
