/*
 * Runs the stamina window around StaminaDeals, a snapshot of prices, counters and stamina that is
 * taken anew for each redraw and each tap. Construction gathers the background pieces into one
 * flattened layer, fills the texts, builds the reserve bar and then subscribes to taps and server
 * notices. A tap on buy or recycle takes a snapshot, runs its checks and either sends a request or
 * shows why not. Nothing is changed locally after a request; the numbers move when a notice or the
 * next show calls refresh.
 */
#include "items/PlayerSpUI.h"

#include <algorithm>
#include <cmath>

#include "base/JSONUtil.h"
#include "base/LooseJson.h"
#include "engine/sound/GameSoundManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "kit/Button.h"
#include "kit/Scale3Image.h"
#include "kit/Scale3Textures.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene/textures/Texture.h"
#include "scene_events/Event.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/TouchTipsManager.h"

namespace kv::items {

using base::JSONUtil;

namespace {

std::string text(std::string_view key, std::vector<std::string> args = {})
{
    return ui::DiversityManager::getString(PlayerSpUI::TEXTS, key, args);
}

void setText(const std::shared_ptr<scene::TextField>& field, const std::string& value)
{
    // A field the layout did not supply stays null, so its text is skipped.
    if (field)
        field->setText(value);
}

// The reserve bar's frames: the ends of each stay whole, the middle stretches.
constexpr double kBarEnd = 12;

std::shared_ptr<kit::Scale3Image> barImage(std::string_view frame, double width)
{
    auto texture = ui::WindowKit::frame(PlayerSpUI::UI_RES, frame);
    // Two ends of 12 need a frame wider than 25 to leave a middle to stretch. A missing or
    // narrower frame gives null, which buildReserveBar tests for each piece.
    if (!texture || texture->width() <= 2 * kBarEnd + 1)
        return nullptr;
    auto image = std::make_shared<kit::Scale3Image>(
        std::make_shared<kit::Scale3Textures>(texture, kBarEnd, texture->width() - 2 * kBarEnd));
    image->setWidth(width);
    return image;
}

} // namespace

StaminaDeals StaminaDeals::current()
{
    StaminaDeals deals;
    deals.buysMade = std::max(0, game::PeriodCounterManager::getCounterNumOfTiming(game::SystemCounterFlag::BUY_SP));
    deals.recyclesMade =
        std::max(0, game::PeriodCounterManager::getCounterNumOfTiming(game::SystemCounterFlag::RECYCLE_SP));
    // The price depends on how many deals are already made, so this is the cost of the next one;
    // the counters are held at 0 or above before they are used here.
    deals.buyPrice = game::NumberSetting::getBuyCostGold(deals.buysMade);
    deals.recyclePrice = game::NumberSetting::getRecycleCostGold(deals.recyclesMade);
    deals.maxBuys = game::NumberSetting::maxSpBuyTimes();
    const base::JsonValue* config = game::NumberSetting::spConfig();
    deals.initSp = JSONUtil::getInt(config, {"initSp"});
    deals.recycleSp = game::NumberSetting::recycleSp();
    // The VIP extra counts only on top of a base: 100 with an extra of 25 gives 125, while a base
    // of 0 leaves the capacity at 0 whatever the VIP level.
    if (const std::int32_t base = JSONUtil::getInt(config, {"maxSpInSlot"}); base != 0)
        deals.capacity = base + JSONUtil::getInt(game::NumberSetting::curVipLevelObj(), {"addReSpMaxValue"});
    // Before the player's record exists, both amounts stay 0.
    if (const auto& info = game::LocalPlayerManager::localPlayerInfo()) {
        deals.sp = info->sp;
        deals.spInSlot = info->spInSlot;
    }
    return deals;
}

// Never fewer than none: purchases the server counted past the allowance (or any made while the settings
// allow none) would otherwise show as a negative number left.
std::int32_t StaminaDeals::buysLeft() const { return std::max(0, maxBuys - buysMade); }

double StaminaDeals::reserveFill() const
{
    // Guards the division. Otherwise 50 held of 125 gives 0.4, and a reserve above its capacity
    // counts as full.
    if (capacity <= 0)
        return 0;
    return std::clamp(static_cast<double>(spInSlot) / capacity, 0.0, 1.0);
}

std::string StaminaDeals::halfCapacityText() const
{
    const std::string whole = std::to_string(capacity / 2);
    if (capacity % 2 == 0)
        return whole;
    // Integer division drops the half, so odd values get it back as text: 125 gives 62 and then
    // "62.5". It also drops the sign of -1, whose half is 0, hence the added minus for "-0.5"; -3
    // keeps its own sign and gives "-1.5".
    return (capacity < 0 && capacity / 2 == 0 ? "-" : "") + whole + ".5";
}

// The surroundings must not be null, since the reference is bound to the owned object here; that
// also requires m_owned to stay declared before m_surroundings. The sprite for the flattened layer
// is created here so that it is ready when onParseUIComponent adds to it.
PlayerSpUI::PlayerSpUI(net::GameClient* client, std::unique_ptr<StaminaSurroundings> surroundings)
    : ui::KvUIBase(LAYOUT)
    , m_client(client)
    , m_owned(std::move(surroundings))
    , m_surroundings(*m_owned)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("buttonClose", m_buttonClose);
    member("buttonBuy", m_buttonBuy);
    member("buttonRecycle", m_buttonRecycle);
    member("but_tips", m_butTips);
    member("txtBuyNeed", m_txtBuyNeed);
    member("txtRecycleNeed", m_txtRecycleNeed);
    member("text_add0", m_textAdd0);
    member("bg_text_1", m_bgText1);
    member("bg_text_2", m_bgText2);
    member("bg_text_3", m_bgText3);
    member("bg_text_4", m_bgText4);
    member("bg_text_5", m_bgText5);
    member("bg_text_6", m_bgText6);
    member("bg_text_2_1", m_bgText21);
    member("bg_textnum0", m_bgTextnum0);
    member("textnum100", m_textnum100);
    member("textnum200", m_textnum200);
    member("spRecoverPiont", m_spRecoverPiont);
}

PlayerSpUI::~PlayerSpUI()
{
    // The tip's callback captures this window, so it must not outlive it, even when destory was
    // not called.
    if (m_butTips)
        ui::TouchTipsManager::unregTouchTips(m_butTips.get());
}

ui::KvUIBase::DisplayObjectPtr PlayerSpUI::getOtherComponent(const ui::LayoutChild& child)
{
    // Location points become empty sprites, to which content can be added later.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child);
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child);
    return nullptr;
}

void PlayerSpUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The static texts stay out of the flattened layer: the language pack fills them after the build.
    if (object && child.name.find("bg_") != std::string::npos && !dynamic_cast<scene::TextField*>(object.get()) &&
        !dynamic_cast<ui::KvSTLTextField*>(object.get()))
        m_flateenSprite->addChild(object);
    KvUIBase::onParseUIComponent(child, object);
}

void PlayerSpUI::onConstructed()
{
    // Flattening comes after the pieces are collected, and index 0 puts the layer behind the other
    // children.
    ui::BoxSupport::flattenBackground(*m_flateenSprite);
    addChildAt(m_flateenSprite, 0);
    const base::JsonValue* config = game::NumberSetting::spConfig();
    if (m_buttonBuy)
        m_buttonBuy->setLabel(text("buttonBuy"));
    if (m_buttonRecycle)
        m_buttonRecycle->setLabel(text("buttonRecycle"));
    setText(m_bgText1, text("bg_text_1"));
    setText(m_bgText3, text("bg_text_3"));
    setText(m_bgText4, text("bg_text_4"));
    setText(m_bgText6, text("bg_text_6"));
    setText(m_bgText2, text("bg_text_2_2", {std::to_string(game::NumberSetting::buyGainSp())}));
    if (m_bgText21) {
        std::int32_t firstCount = 0;
        // Shows the amount of the first listed item only: with entries of 5 and 2 the text says 5.
        // Without any entry it says 0.
        if (const base::JsonValue* items = JSONUtil::getObject(config, {"buySpMacro", "receiveItems"});
            items && items->IsObject() && items->MemberCount() > 0)
            firstCount = base::loose::toInt(&items->MemberBegin()->value);
        m_bgText21->setText(text("bg_text_2_3", {std::to_string(firstCount)}));
    }
    // The text key bg_text_2_1 closes this sentence after the number. The layout child of the same
    // name is a different thing and gets bg_text_2_3 above.
    setText(m_bgText5, text("bg_text_5") + std::to_string(game::NumberSetting::recycleSp()) + text("bg_text_2_1"));
    // Starting marks of the scale. The refresh below replaces 100 and 200 once there is a
    // capacity; the 0 stays.
    setText(m_bgTextnum0, "0");
    setText(m_textnum100, "100");
    setText(m_textnum200, "200");
    // Must come before the refresh at the end, which multiplies by the full fill width set here.
    buildReserveBar();
    if (m_buttonClose)
        m_listeners.push_back(m_buttonClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { closeUI(); }));
    if (m_buttonBuy)
        m_listeners.push_back(m_buttonBuy->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onBuy(); }));
    if (m_buttonRecycle)
        m_listeners.push_back(
            m_buttonRecycle->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onRecycle(); }));
    // The text is given as a callback, so the tip reads the reserve when asked rather than the
    // amount at construction.
    if (m_butTips)
        ui::TouchTipsManager::regTouchTips(m_butTips, "", [this] { return tipText(); });
    // Without a client the window still works, but is redrawn only here and on each show.
    if (m_client) {
        using namespace net::messages;
        m_commands.push_back(m_client->on<PlayerSpCheckNotify>([this](const PlayerSpCheckNotify&) { refresh(); }));
        m_commands.push_back(
            m_client->on<PlayerCounterCheckNotify>([this](const PlayerCounterCheckNotify&) { refresh(); }));
        m_commands.push_back(m_client->on<PlayerVipCheckNotify>([this](const PlayerVipCheckNotify&) { refresh(); }));
    }
    refresh();
}

void PlayerSpUI::buildReserveBar()
{
    if (!m_spRecoverPiont)
        return;
    // The frame, the fill seen through a clip as wide as the reserve held, and the highlight over both.
    m_bgSp = barImage("bgSp", BAR_WIDTH);
    m_spRecover = barImage("spRecover", BAR_WIDTH - 8);
    m_spBright = barImage("spBright", BAR_WIDTH - 8);
    m_fillClip = std::make_shared<scene::Sprite>();
    if (m_bgSp)
        m_spRecoverPiont->addChild(m_bgSp);
    m_spRecoverPiont->addChild(m_fillClip);
    if (m_spRecover) {
        m_spRecover->setX(4);
        m_spRecover->setY(4);
        m_fillClip->addChild(m_spRecover);
        m_sRecoverInitWidth = m_spRecover->width();
    } else {
        // Without its frame the fill draws nothing, but the scale keeps its width.
        m_sRecoverInitWidth = BAR_WIDTH - 8;
    }
    if (m_spBright) {
        m_spBright->setX(4);
        m_spBright->setY(4);
        // Keeps the highlight, which lies on top, from taking touches.
        m_spBright->setTouchable(false);
        m_spRecoverPiont->addChild(m_spBright);
    }
}

void PlayerSpUI::refresh()
{
    const StaminaDeals deals = StaminaDeals::current();
    setText(m_txtBuyNeed, std::to_string(deals.buyPrice));
    setText(m_txtRecycleNeed, std::to_string(deals.recyclePrice));
    // With no capacity there is no scale to draw against, so the bar and its marks keep what they
    // last showed.
    if (deals.capacity != 0) {
        // For 50 held of 125 this is 208 * 0.4 = 83.2.
        m_fillShown = m_sRecoverInitWidth * deals.reserveFill();
        if (m_fillClip && m_spRecover) {
            // The clip starts at x 4, where the fill starts, so its width is exactly the part of
            // the fill seen. The extra 8 in height covers the fill's offset of 4 and as much below
            // it.
            const scene::Rectangle clip{4, 0, m_fillShown, m_spRecover->height() + 8};
            m_fillClip->setClipRect(&clip);
        }
        setText(m_textnum200, std::to_string(deals.capacity));
        setText(m_textnum100, deals.halfCapacityText());
    }
    // Reads as left/allowed: 2 bought of 5 gives "3/5". Both numbers stop at 0, so a negative
    // allowance reads "0/0".
    setText(m_textAdd0,
            text("bg_text_add") + std::to_string(deals.buysLeft()) + "/" + std::to_string(std::max(0, deals.maxBuys)));
}

void PlayerSpUI::onShowUI()
{
    KvUIBase::onShowUI();
    refresh();
    m_surroundings.addCommonTopSprite(REG_UI_NAME);
}

void PlayerSpUI::refuse(StaminaDeals::Refusal refusal)
{
    switch (refusal) {
    case StaminaDeals::Refusal::NoBuysLeft:
        m_surroundings.toast(ui::DiversityManager::getString("Common", "maxBuyTimes"));
        break;
    case StaminaDeals::Refusal::SpFull:
        m_surroundings.toast(text("spIsFull"));
        break;
    case StaminaDeals::Refusal::ReserveEmpty:
        m_surroundings.toast(text("spIsNull"));
        break;
    case StaminaDeals::Refusal::ReserveShort:
        m_surroundings.toast(text("spIsNotFull"));
        break;
    // No message for money: checkPlayerMoney has already shown its own prompt.
    case StaminaDeals::Refusal::Money:
    case StaminaDeals::Refusal::None:
        break;
    }
}

void PlayerSpUI::onBuy()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // Priced from the counters and the settings of this moment, never from what a text shows.
    const StaminaDeals deals = StaminaDeals::current();
    // Money is tested first, so a player who is short gets that prompt even with no purchases left
    // or with stamina already full.
    const auto refusal = deals.buyCheck([this](std::int32_t money) { return m_surroundings.checkPlayerMoney(money); });
    if (refusal != StaminaDeals::Refusal::None)
        return refuse(refusal);
    m_surroundings.send(std::make_shared<net::messages::PlayerBuySpRequest>());
}

void PlayerSpUI::onRecycle()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    const StaminaDeals deals = StaminaDeals::current();
    // Here the reserve is tested before the money: holding 30 when a deal moves 50 is refused as
    // too little without any money prompt. Full stamina is tested last.
    const auto refusal =
        deals.recycleCheck([this](std::int32_t money) { return m_surroundings.checkPlayerMoney(money); });
    if (refusal != StaminaDeals::Refusal::None)
        return refuse(refusal);
    m_surroundings.send(std::make_shared<net::messages::PlayerRecycleSpRequest>());
}

std::string PlayerSpUI::tipText() const
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    // Without a player record the tip shows 0.
    return text("sptips", {std::to_string(info ? info->spInSlot : 0)});
}

void PlayerSpUI::closeUI()
{
    ui::KvUIManager::closeUI(REG_UI_NAME, false, false, false);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

void PlayerSpUI::destory()
{
    // The handlers capture this window, so the subscriptions and the tip go before the base class
    // tears the rest down.
    m_listeners.clear();
    m_commands.clear();
    if (m_butTips)
        ui::TouchTipsManager::unregTouchTips(m_butTips.get());
    KvUIBase::destory();
}

} // namespace kv::items
