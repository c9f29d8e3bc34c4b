/*
 * Draws the bar at the top of the view: coin, diamond and fighting figures, plus one slot that
 * shows either SP or a second currency such as beer. The name of the window being opened picks the
 * slot's state through typeShowFor, and updateText applies it and records it in m_commonState,
 * which decides whose later notifications may write there. Server notifications refresh the
 * figures, and a change in coins or diamonds also sends a short animated number out from its
 * field. When a window leaves the layer, ManageHead looks for the topmost known window still there
 * and restores the state that goes with it. SP recovery is counted on the local timer by SpRegen
 * and only feeds the tooltip text.
 */
#include "hud/top/CommonTopSprite.h"

#include <cstdio>

#include "base/DateUtil.h"
#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "hud/HudArt.h"
#include "hud/HudServices.h"
#include "hud/right/RightShowUI.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/KvUiEvent.h"
#include "ui/WindowName.h"
#include "ui/box/BoxSupport.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/TouchTipsManager.h"

namespace kv::hud {

using namespace net::messages;

// Regeneration.

std::int64_t SpRegen::nextPointMs(std::int64_t now)
{
    std::int64_t elapsed = now - m_start;
    // A timer reading earlier than the start begins a new period at that reading, so the answer is
    // one full period and never more than one.
    if (elapsed < 0) {
        m_start = now;
        elapsed = 0;
    }
    // With a period P, a start of 0 and now at 2.5 P, the start moves to 2 P and 0.5 P is
    // returned. Moving it by whole periods only keeps the part already earned, so calling again
    // with the same time gives the same answer.
    if (elapsed >= PERIOD_MS) {
        // Whole periods passed: the point now being earned began at the last whole period.
        m_start += (elapsed / PERIOD_MS) * PERIOD_MS;
        // The remainder is below PERIOD_MS, so the result lies between 1 and PERIOD_MS; exactly on
        // a boundary it is a full period, not 0.
        elapsed %= PERIOD_MS;
    }
    return PERIOD_MS - elapsed;
}

// Only the first missing point is partly earned; the others cost a full period each. At 7 of 10
// that is the rest of the current period plus 2 whole ones. The count is widened to 64 bits before
// the multiplication so that a large gap cannot overflow 32 bits.
std::int64_t SpRegen::fullMs(std::int64_t now, std::int32_t sp, std::int32_t maxSp)
{
    if (sp >= maxSp)
        return 0;
    return nextPointMs(now) + static_cast<std::int64_t>(maxSp - sp - 1) * PERIOD_MS;
}

// The bar.

CommonTopSprite* CommonTopSprite::inc()
{
    // The bar is looked up on each call instead of being kept in a pointer here. The cast gives
    // null both when nothing is registered and when the instance is of another class.
    auto* bar = dynamic_cast<CommonTopSprite*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
    // The menu is the last part the layout builds.
    return bar && bar->m_right ? bar : nullptr;
}

// Values up to and including 100000 are written in full. Above that the number is cut, not
// rounded, to whole ten thousands: 100001 gives 10 and 129999 gives 12, each followed by the
// translated unit. Negative values take the full form.
std::string CommonTopSprite::formatCurrency(std::int64_t value)
{
    if (value == 0)
        return "0";
    if (value <= 100000)
        return std::to_string(value);
    return std::to_string(value / 10000) + ui::DiversityManager::getString("Common", "wan");
}

// Hours are not wrapped into days, so 90061000 ms reads 25:01:01. Part seconds are dropped, so
// 59999 ms reads 00:00:59, and negative input counts as zero. Even the largest 64-bit input gives
// 13 hour digits, which fits the buffer.
std::string CommonTopSprite::timeConversion(std::int64_t ms)
{
    if (ms < 0)
        ms = 0;
    const std::int64_t seconds = ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>((seconds / 60) % 60), static_cast<long long>(seconds % 60));
    return text;
}

// Maps a window name to the slot's state. State 0 means the SP group, an empty state means "leave
// the slot as it is", and `remembered` says whether ManageHead may later return to this window.
CommonTopSprite::TypeShow CommonTopSprite::typeShowFor(std::string_view type, std::optional<std::int32_t> shopType)
{
    struct Row {
        std::string_view name;
        std::int32_t state;
    };
    static constexpr Row kRows[] = {
        {ui::WindowName::headUI, 0},
        {"integralShop", INTEGRAL_SHOP},
        {ui::WindowName::weaponBoxUI, 0},
        {ui::WindowName::soulUI, SOUR},
        {ui::WindowName::gemBoxUI, 0},
        {ui::WindowName::ArenaUI, INTEGRAL_SHOP},
        {ui::WindowName::HeroChallengeUI, SOUR},
        {ui::WindowName::mercenaryNewUI, 0},
        {ui::WindowName::weaponEquipUI, 0},
        {ui::WindowName::taskUI, 0},
        {ui::WindowName::playerSpUI, 0},
        {ui::WindowName::merAnalyzeUI, BEER_SHOP},
        {ui::WindowName::mercenaryNewInfoUI, 0},
        {ui::WindowName::FriendNewUI, 0},
        {ui::WindowName::ContinualSkill, 0},
        {ui::WindowName::eliteUI, 0},
        {ui::WindowName::MercenaryCopyDetailUI, 0},
        {ui::WindowName::MercenaryCopyUI, 0},
    };
    // The random shop has no fixed state, as its currency depends on the shop open inside it: type
    // 2 gives BEER_SHOP, while type 1 gives 0 because coins already have their own field. A
    // missing or out-of-range type must not index the table; it leaves the slot alone, yet the
    // window is still remembered.
    if (type == ui::WindowName::shopRandomUI) {
        // INTEGRAL 0, COIN 1, BEER 2, EXPEDITION 3.
        static constexpr std::int32_t kByShop[] = {INTEGRAL_SHOP, 0, BEER_SHOP, EXP_SHOP};
        if (shopType && *shopType >= 0 && *shopType < 4)
            return {kByShop[*shopType], true};
        return {std::nullopt, true};
    }
    for (const Row& row : kRows)
        if (row.name == type)
            return {row.state, true};
    // An unlisted window gets the SP group but is not remembered, so ManageHead passes over it
    // when it looks for a window to restore.
    return {0, false};
}

CommonTopSprite::CommonTopSprite()
    : KvUIBase(LAYOUT)
    , m_flattenSprite(std::make_shared<scene::Sprite>())
{
    member("txtdiamond", m_txtdiamond);
    member("txtCoin", m_txtCoin);
    member("txtfightingNum", m_txtfightingNum);
    member("txtComonm", m_txtComonm);
    member("txtSP", m_txtSP);
    // Layout names are case-sensitive here: button_Coin and button_Diamond are the buttons that
    // take the tap, while button_coin and button_diamond, bound further down, are the plus marks
    // drawn over them.
    member("button_Coin", m_buttonCoin);
    member("button_Diamond", m_buttonDiamond);
    member("spButton", m_spButton);
    member("comtxtBg1", m_comtxtBg1);
    member("locationPiont", m_locationPiont);
    member("bg_spBg", m_bgSpBg);
    member("bd_addSp", m_bdAddSp);
    member("button_coin", m_plusCoin);
    member("button_diamond", m_plusDiamond);
    member("bg_textspBg", m_bgTextspBg);
    if (net::GameClient* client = game::GameContext::gameClient())
        client->regNetCommand<PlayerGoldCheckNotify, PlayerMoneyChangeNotify, PlayerAttributeCheckNotify,
                              PlayerScoreChangeNotify, PlayerSpCheckNotify, PlayerLevelUpNotify>();
}

// Counterpart of fillTopBar in onConstructed. It also runs for a bar destroyed before reaching
// that call, so emptyTopBar can be handed a bar that was never filled in.
CommonTopSprite::~CommonTopSprite()
{
    if (HudServices* hud = HudServices::current())
        hud->emptyTopBar(this);
}

// The location point becomes an empty sprite, which updateText later uses as the holder for the
// second currency's icon.
ui::KvUIBase::DisplayObjectPtr CommonTopSprite::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

// Background parts are gathered in one sprite so they can be flattened together. The two SP
// backgrounds are left out because they must appear and vanish with the SP group. The match is on
// "bg_" anywhere in the name, so a new part whose name contains it joins the flattened sprite too.
void CommonTopSprite::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && child.name.find("bg_") != std::string::npos && child.name != "bg_spBg" && child.name != "bg_textspBg")
        m_flattenSprite->addChild(object);
    KvUIBase::onParseUIComponent(child, object);
}

void CommonTopSprite::onConstructed()
{
    setName(std::string(REG_UI_NAME));
    // The total is refreshed even when the reported change is 0; only the floating tip needs a
    // real difference.
    m_listeners.on<PlayerGoldCheckNotify>([this](const PlayerGoldCheckNotify& notify) {
        refreshCoin();
        if (notify.goldChange != 0)
            onGoldTips(notify.goldChange);
    });
    m_listeners.on<PlayerMoneyChangeNotify>([this](const PlayerMoneyChangeNotify& notify) {
        refreshDiamond();
        if (notify.moneyChanged != 0)
            onDiamondTips(notify.moneyChanged);
    });
    // This listener takes its value from the player record as it stands when the notification
    // arrives, whereas the next one, for the same message, reads the values out of the message
    // itself.
    m_listeners.on<PlayerAttributeCheckNotify>([this](const PlayerAttributeCheckNotify&) {
        if (const auto& player = game::LocalPlayerManager::localPlayerInfo())
            refreshExtra(INTEGRAL_SHOP, player->lotteryIntegral);
    });
    m_listeners.on<PlayerAttributeCheckNotify>(
        [this](const PlayerAttributeCheckNotify& notify) { onBeerCheck(notify); });
    m_listeners.onAny<PlayerScoreChangeNotify>([this] { refreshFightting(); });
    m_listeners.onAny<PlayerSpCheckNotify>([this] { refreshSp(); });
    // After the player state's: the bag is current when the soul-experience items are counted again.
    m_listeners.onAny<PlayerBagItemCheckNotify>(
        [this] { refreshExtra(SOUR, m_counts ? m_counts->soulExpItemCount() : 0); });

    if (m_txtfightingNum) {
        m_txtfightingNum->setFontName(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT);
        // A figure wider than its field shrinks rather than losing its last digits (484 for 4840).
        m_txtfightingNum->setAutoScale(true);
    }
    // The fallback square means the result is never null. The scaling of m_beerBg below relies on
    // that, and so does updateText, which takes a null icon to mean that the slot shows no second
    // currency.
    const auto icon = [](std::string_view name) -> std::shared_ptr<scene::DisplayObject> {
        if (auto image = ui::CommonAtlas::getCommonImage(name))
            return image;
        return std::make_shared<scene::Quad>(32, 32, 0xC8A040);
    };
    m_integralBg = icon("integral");
    m_sourlBg = icon("wingIcon");
    m_beerBg = icon("beer");
    m_beerBg->setScaleX(0.8);
    m_beerBg->setScaleY(0.8);
    m_expeBg = icon("expedition");
    // The marks only show where to tap: the tap goes through them to the button beneath.
    for (const auto& plus : {m_plusCoin, m_plusDiamond})
        if (plus)
            plus->setTouchable(false);
    // The handler keeps a view of the window name, not a copy, so only names that outlive the
    // button may be passed in.
    auto opens = [](std::string_view window) {
        return [window](scene::Event&) {
            if (ui::KvUIManager::centerShowUI(window, true))
                return;
            ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("Common", "notOpenYet"));
        };
    };
    if (m_buttonCoin)
        m_buttonCoin->addEventListener(scene::Event::TRIGGERED, opens(ui::WindowName::coinToDiamondUI));
    if (m_buttonDiamond)
        m_buttonDiamond->addEventListener(scene::Event::TRIGGERED, opens(ui::WindowName::VipChargeUI));
    if (m_spButton)
        m_spButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onSpTriggered(); });
    if (scene::Sprite* layer = ui::KvUIManager::uiSprite())
        m_removedUI = layer->subscribe(ui::KvUiEvent::ONREMOVEDUI, [this](scene::Event&) { ManageHead(); });

    m_spSprite = std::make_shared<scene::Sprite>();
    // The parts are cast to one common pointer type because a braced list in a range-for needs all
    // its elements to have the same type. Grouping them lets updateText swap SP and second
    // currency with one visibility change each.
    for (const auto& part : {m_bgTextspBg, m_bgSpBg, m_bdAddSp, std::static_pointer_cast<scene::DisplayObject>(m_txtSP),
                             std::static_pointer_cast<scene::DisplayObject>(m_spButton)})
        if (part)
            m_spSprite->addChild(part);
    m_comSp = std::make_shared<scene::Sprite>();
    for (const auto& part : {m_comtxtBg1, std::static_pointer_cast<scene::DisplayObject>(m_txtComonm),
                             std::static_pointer_cast<scene::DisplayObject>(m_locationPiont)})
        if (part)
            m_comSp->addChild(part);
    addChild(m_spSprite);
    addChild(m_comSp);
    ui::BoxSupport::flattenBackground(*m_flattenSprite);
    // Index 0 puts the backgrounds behind everything added so far.
    addChildAt(m_flattenSprite, 0);

    m_right = ui::KvUIBase::create<RightShowUI>();
    addChild(m_right);
    // Whole now: app/ reaches the bar through the run's HUD from here on.
    if (HudServices* hud = HudServices::current())
        hud->fillTopBar(this);

    // The tooltip gets a callback instead of a finished text, so the countdown is worked out when
    // the text is asked for.
    if (m_spButton)
        ui::TouchTipsManager::regTouchTips(m_spButton, "", [this] { return spFun(); });
    m_spriteGold = std::make_shared<scene::Sprite>();
    m_spriteDiamond = std::make_shared<scene::Sprite>();
    // Both tip holders go in at index 0 and push the flattened background up, so the tips lie
    // beneath it and slide out from behind the bar.
    addChildAt(m_spriteGold, 0);
    addChildAt(m_spriteDiamond, 0);
    m_spriteGold->setTouchable(false);
    m_spriteDiamond->setTouchable(false);
    // Until the server sends a recovery time, the countdown is measured from this moment.
    m_regen.restart(base::Environment::getTimer());
}

// An empty name leaves the bar untouched. Otherwise the slot's state is set first, then the bar is
// put into the UI layer and placed. The bar must be owned by a shared_ptr, since the layer is
// given shared_from_this.
void CommonTopSprite::addCommonTopSprite(std::string_view type)
{
    if (type.empty())
        return;
    setVisible(true);
    typeShowFun(type);
    if (scene::Sprite* layer = ui::KvUIManager::uiSprite())
        layer->addChild(shared_from_this());
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    setY(view.y);
    if (m_right) {
        m_right->setPointADP(0, 0);
        // The view's left offset is mirrored to the right side: with view.x at 0 the menu sits at
        // 1042, with view.x at -50 at 1092. onUIViewChanged repeats this formula, so the two must
        // change together.
        m_right->setX(1152 - view.x - 110);
        m_right->setY(m_spButton ? m_spButton->y() : 0);
    }
}

void CommonTopSprite::onUIViewChanged(const scene::Rectangle& before)
{
    KvUIBase::onUIViewChanged(before);
    // A bar without a parent needs no move now, because addCommonTopSprite sets both positions
    // when it is added again.
    if (!parent())
        return;
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    setY(view.y);
    if (m_right)
        m_right->setX(1152 - view.x - 110);
}

// Leaves exactly one child of the layer above the bar: among 5 children it goes to index 3. It
// does nothing unless the bar is already in the layer and has at least one sibling.
void CommonTopSprite::setCommonTopSecond()
{
    scene::Sprite* layer = ui::KvUIManager::uiSprite();
    if (!layer || parent() != layer || layer->numChildren() < 2)
        return;
    layer->setChildIndex(this, layer->numChildren() - 2);
}

void CommonTopSprite::typeShowFun(std::string_view type)
{
    const std::optional<std::int32_t> shop = HudServices::ask(&HudSources::shopRandomType, std::nullopt);
    const TypeShow show = typeShowFor(type, shop);
    if (show.state)
        updateText(*show.state);
    // Each name is stored once. This matters beyond saving space: ManageHead passes in a reference
    // to an element of this very list, and finding it here means the list does not grow, and so
    // does not move, while that name is in use.
    if (show.remembered && std::find(m_withoutArr.begin(), m_withoutArr.end(), type) == m_withoutArr.end())
        m_withoutArr.emplace_back(type);
}

std::shared_ptr<scene::DisplayObject> CommonTopSprite::extraIcon(std::int32_t state) const
{
    switch (state) {
    case INTEGRAL_SHOP:
        return m_integralBg;
    case SOUR:
        return m_sourlBg;
    case BEER_SHOP:
        return m_beerBg;
    case EXP_SHOP:
        return m_expeBg;
    default:
        return nullptr;
    }
}

// Refreshes the standing figures, then rebuilds the slot from empty, so the icon of the previous
// state never stays beside the new one.
void CommonTopSprite::updateText(std::int32_t commonData)
{
    refreshSp();
    refreshDiamond();
    refreshCoin();
    refreshFightting();
    if (m_locationPiont)
        m_locationPiont->removeChildren();
    if (m_comtxtBg1)
        m_comtxtBg1->setVisible(false);
    // Must be set before the refreshExtra calls below, which drop any value whose state differs
    // from m_commonState.
    m_commonState = commonData;
    if (m_comSp)
        m_comSp->setVisible(commonData != 0);
    if (m_spSprite)
        m_spSprite->setVisible(commonData == 0);
    const auto icon = extraIcon(commonData);
    // State 0 has no icon and ends here, with the SP group already visible and the currency
    // background hidden.
    if (!icon)
        return;
    if (m_locationPiont)
        m_locationPiont->addChild(icon);
    if (m_comtxtBg1)
        m_comtxtBg1->setVisible(true);
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    switch (commonData) {
    case INTEGRAL_SHOP:
        if (player)
            refreshExtra(INTEGRAL_SHOP, player->lotteryIntegral);
        break;
    case SOUR:
        // This figure is not a field of the player record but a count of items in the bag; without
        // a counter it shows 0.
        refreshExtra(SOUR, m_counts ? m_counts->soulExpItemCount() : 0);
        break;
    case BEER_SHOP:
        if (player)
            refreshExtra(BEER_SHOP, player->beer);
        break;
    case EXP_SHOP:
        if (player)
            refreshExtra(EXP_SHOP, player->expeGold);
        break;
    default:
        break;
    }
}

// The number is written in full, unlike coins and diamonds: 250000 stays 250000 instead of being
// shortened.
void CommonTopSprite::refreshExtra(std::int32_t state, std::int64_t value)
{
    // Another currency's notification never overwrites the value on show.
    if (m_commonState == state && m_txtComonm)
        m_txtComonm->setText(std::to_string(value));
}

// The record's names differ from the bar's: `money` is what the diamond field shows, and `gold` is
// what the coin field shows.
void CommonTopSprite::refreshDiamond()
{
    if (const auto& player = game::LocalPlayerManager::localPlayerInfo(); player && m_txtdiamond)
        m_txtdiamond->setText(formatCurrency(player->money));
}

void CommonTopSprite::refreshCoin()
{
    if (const auto& player = game::LocalPlayerManager::localPlayerInfo(); player && m_txtCoin)
        m_txtCoin->setText(formatCurrency(player->gold));
}

// Without a player the field is set to 0, whereas the coin, diamond and SP fields keep their last
// text in that case.
void CommonTopSprite::refreshFightting()
{
    if (!m_txtfightingNum)
        return;
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const std::int32_t fighting = player ? game::LocalPlayerManager::fightingNum() : 0;
    m_txtfightingNum->setText(std::to_string(fighting));
}

// Shows current SP over the configured limit, such as 35/120. The limit is read from the settings
// on every refresh, and the tooltip reads the same key, so the two agree.
void CommonTopSprite::refreshSp()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player || !m_txtSP)
        return;
    const std::int32_t initSp = base::JSONUtil::getInt(game::NumberSetting::spConfig(), {"initSp"}, 0);
    m_txtSP->setText(std::to_string(player->sp) + "/" + std::to_string(initSp));
}

// The map is keyed by the attribute id as decimal text, and an id that is absent changes nothing.
// For beer and expedition gold 0 is a real amount and only negatives are ignored, while a recovery
// time of 0 is ignored. The recovery time serves only as a signal: the new period starts at the
// local timer's current reading, not at the value sent.
void CommonTopSprite::onBeerCheck(const PlayerAttributeCheckNotify& notify)
{
    const auto read = [&](std::int32_t id) -> std::optional<std::int32_t> {
        const std::int32_t* value = notify.attrMap.find(std::to_string(id));
        if (!value)
            return std::nullopt;
        return *value;
    };
    if (const auto beer = read(BEER); beer && *beer >= 0)
        refreshExtra(BEER_SHOP, *beer);
    if (const auto gold = read(EXPE_GOLD); gold && *gold >= 0)
        refreshExtra(EXP_SHOP, *gold);
    // Only a recovery time the server actually sent starts a new period.
    if (const auto recovery = read(LAST_RECOVERY_SP_TIME);
        recovery && *recovery != 0 && game::LocalPlayerManager::localPlayerInfo())
        m_regen.restart(base::Environment::getTimer());
}

std::string CommonTopSprite::spFun()
{
    using ui::DiversityManager;
    const std::string serverTime =
        base::DateUtil::getFormatTime(game::LocalPlayerManager::serverTimeMS(), "YYYY-MM-DD hh:mm:ss");
    // The date and the space after it take 11 characters, so cutting them leaves hh:mm:ss. The
    // length check is needed because substr throws when its start lies past the end of the text.
    std::string lines = DiversityManager::getString("Common", "serverTime") +
                        (serverTime.size() > 11 ? serverTime.substr(11) : serverTime) + "\n";
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const std::int32_t sp = player ? player->sp : 0;
    const std::int32_t maxSp = base::JSONUtil::getInt(game::NumberSetting::spConfig(), {"initSp"}, 0);
    std::string next;
    std::string full;
    // SP above the limit counts as full too, and so does a missing limit, which reads as 0.
    if (sp >= maxSp) {
        next = full = DiversityManager::getString("Common", "spIsFull");
    } else {
        // One reading serves both lines so that they agree: with a single point missing they show
        // the same time.
        const std::int64_t now = base::Environment::getTimer();
        next = timeConversion(m_regen.nextPointMs(now));
        full = timeConversion(m_regen.fullMs(now, sp, maxSp));
    }
    lines += DiversityManager::getString("Common", "nextResume") + next + "\n";
    lines += DiversityManager::getString("Common", "resumeAllSp") + full + "\n";
    lines += DiversityManager::getString("Common", "eachResume") + DiversityManager::getString("Common", "perTime");
    return lines;
}

// The window opens only while less than TAP_MS has passed since the tips manager's last time; at
// exactly TAP_MS the press already counts as a read.
void CommonTopSprite::onSpTriggered()
{
    // A press that showed the tooltip is a read, not a tap.
    if (ui::TouchTipsManager::lastTime() + ui::TouchTipsManager::TAP_MS <= base::Environment::getTimer())
        return;
    ui::KvUIManager::centerShowUI(ui::WindowName::playerSpUI, true);
}

void CommonTopSprite::onGoldTips(std::int32_t v)
{
    if (v != 0 && m_spriteGold)
        showTip(*m_spriteGold, m_txtCoin.get(), m_tweenGoldTips, v);
}

void CommonTopSprite::onDiamondTips(std::int32_t v)
{
    if (v != 0 && m_spriteDiamond)
        showTip(*m_spriteDiamond, m_txtdiamond.get(), m_tweenDiamondTips, v);
}

// Runs one tip through three tweens, each started when the one before completes: a drop, a small
// bounce and a fading rise. For a field at y 20 the holder starts at 30, drops to 80, bounces to
// 74 and back, then rises to 60 at half opacity before onClearTips removes it.
void CommonTopSprite::showTip(scene::Sprite& holder, ui::KvTextField* field, std::shared_ptr<scene::Tween>& tween,
                              std::int32_t v)
{
    // The previous tip is removed first, so quick changes replace each other instead of piling up.
    holder.removeChildren(0, -1, true);
    // Only the plus sign has to be added, as a negative number brings its own minus: 50 gives +50
    // and -50 stays -50.
    const std::string text = (v > 0 ? "+" : "") + std::to_string(v);
    auto tip = std::make_shared<ui::KvTextField>(200, 45, text, ui::GameFontManager::NORMAL_FONT_NAME, 24, 0xFFFFFF);
    tip->setTouchable(false);
    holder.addChild(tip);
    const double w = field ? field->width() : 0;
    // The pivot is a quarter of the field's width in whole pixels: a width of 90 gives 45, then
    // 22. It shifts the tip left by that much.
    holder.setPivotX(static_cast<double>(static_cast<std::int64_t>(w * 0.5) >> 1));
    holder.setX(field ? field->x() : 0);
    holder.setY((field ? field->y() : 0) + 10);
    // The last stage leaves the holder at half opacity, and the holder is reused for the next tip.
    holder.setAlpha(1);
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler)
        return;
    // A tip still moving must be stopped first, or its tween would go on changing the y of the
    // same holder.
    if (tween)
        juggler->remove(tween);
    auto target = std::static_pointer_cast<scene::Sprite>(holder.shared_from_this());
    tween = std::make_shared<scene::Tween>(target, 0.15, scene::Transitions::EASE_IN);
    tween->animate("y", holder.y() + 50);
    // `tween` refers to one of the bar's two tween members. Its address lets each later stage
    // store itself there, so the member names the stage now running and that is the one a new tip
    // or onClearTips removes.
    auto* slot = &tween;
    tween->setOnComplete([this, target, slot] {
        scene::Juggler* j = engine::JugglerManager::uiJuggler();
        if (!j)
            return;
        auto bounce = std::make_shared<scene::Tween>(target, 0.05, scene::Transitions::EASE_IN_OUT);
        bounce->animate("y", target->y() - 6);
        bounce->setReverse(true);
        bounce->setRepeatCount(2);
        bounce->setOnComplete([this, target, slot] {
            scene::Juggler* j2 = engine::JugglerManager::uiJuggler();
            if (!j2)
                return;
            auto last = std::make_shared<scene::Tween>(target, 0.3, scene::Transitions::EASE_IN);
            last->animate("y", target->y() - 20);
            last->animate("alpha", 0.5);
            last->setOnComplete([this] { onClearTips(); });
            *slot = last;
            j2->add(last);
        });
        *slot = bounce;
        j->add(bounce);
    });
    juggler->add(tween);
}

// Clears the tips of both currencies, so when one chain ends, a chain still running for the other
// ends with it. Without a juggler the holders are emptied all the same.
void CommonTopSprite::onClearTips()
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    for (auto* pair : {&m_tweenGoldTips, &m_tweenDiamondTips}) {
        if (juggler && *pair)
            juggler->remove(*pair);
    }
    for (auto* holder : {m_spriteGold.get(), m_spriteDiamond.get()})
        if (holder)
            holder->removeChildren(0, -1, true);
}

// Ends the window-removed subscription and the network listeners, whose callbacks all use this
// bar. From then on its figures no longer follow notifications.
void CommonTopSprite::detach()
{
    m_removedUI.reset();
    m_listeners.removeAll();
}

// Searches the layer from the topmost child down, and the first known window decides. If ArenaUI
// has gone and a remembered headUI lies below, the slot goes back from INTEGRAL_SHOP to SP. If
// nothing matches, the bar stays as it was.
void CommonTopSprite::ManageHead()
{
    scene::Sprite* layer = ui::KvUIManager::uiSprite();
    if (!layer)
        return;
    for (std::int32_t i = layer->numChildren() - 1; i >= 0; --i) {
        scene::DisplayObject* child = layer->getChildAt(i);
        // The map window hides the bar, even if a remembered window lies beneath it. The test on
        // `child` keeps two null pointers from counting as a match.
        if (ui::KvUIManager::getRegedUIInstance(ui::WindowName::actMapUI).get() == child && child) {
            setVisible(false);
            return;
        }
        for (const std::string& name : m_withoutArr) {
            auto window = ui::KvUIManager::getRegedUIInstance(name);
            if (window && window.get() == child) {
                setVisible(true);
                // The state is worked out afresh, not stored with the name, so coming back to the
                // random shop uses the shop type of that moment.
                typeShowFun(name);
                return;
            }
        }
    }
}

} // namespace kv::hud
