/*
 * Shows the four attributes with their cap and turns taps, held presses and the reset button into
 * requests to the world. Notices land in m_playerAttPoint and showPercent draws from that record;
 * a request never changes it locally, so new values show with the next notice. Notices can come
 * before the layout is built, so the drawing code skips missing controls and onConstructed draws
 * the kept record at its end. A press on an add button starts a one-shot timer that is armed again
 * tick by tick until the finger lifts or the free points run out.
 */
#include "game/player/ui/PlayerAttributePointUI.h"
#include "game/player/ui/PlayerScreensArt.h"

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvProgressBar.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::game {

using net::messages::PlayerAttributePointCheckNotify;

namespace {

// Index 0 to 3 is strength, vitality, wisdom, agility in these arrays, in ICONS, in valueOf and in
// sendPoints. An entry moved in one place alone would draw one attribute's value on another's bar.
constexpr std::array<std::string_view, 4> kAddButtons = {"strengthadd", "vitalityadd", "wisdomadd", "agilityadd"};
constexpr std::array<std::string_view, 4> kTexts = {"textstrength", "textvitality", "textwisdom", "textagility"};
constexpr std::array<std::string_view, 4> kBars = {"attrBarImageStrength", "attrBarImageVitality", "attrBarImageWisdom",
                                                   "attrBarImageAgility"};
constexpr std::array<std::string_view, 4> kIntros = {"strengthintro", "vitalityintro", "wisdomintro", "agilityintro"};
// The language pack's attribute names, in the order of the icons.
constexpr std::array<std::string_view, 4> kNames = {"txtStrength", "txtVitality", "txtWisdom", "txtAgility"};
// Up to this level a reset is free; above it the gold is checked.
constexpr std::uint32_t kFreeResetLevel = 30;

std::shared_ptr<scene::Texture> frame(std::string_view name)
{
    return ui::WindowKit::frame(PlayerAttributePointUI::UI_RES, name);
}

void toast(std::string_view key)
{
    ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("MessageTitle", key));
}

std::int32_t playerLevel()
{
    const auto& player = LocalPlayerManager::localPlayerInfo();
    return player ? static_cast<std::int32_t>(player->level) : 0;
}

} // namespace

PlayerAttributePointIconUI::PlayerAttributePointIconUI(std::string selectAtt)
    : m_selectAtt(std::move(selectAtt))
{
}

// Kept out of the constructor because shared_from_this needs a shared_ptr that already owns the
// icon. Children are added back to front: background, mark, picture.
void PlayerAttributePointIconUI::init()
{
    m_background = std::make_shared<scene::Image>(frame("pointbackground"));
    addChild(m_background);
    m_haveAtt = std::make_shared<scene::Image>(frame("havepoint"));
    addChild(m_haveAtt);
    // The picture's frame is the icon's name without its last two letters: strengthbg gives
    // strength. A name of two letters or fewer is used whole.
    const std::string picture = m_selectAtt.size() > 2 ? m_selectAtt.substr(0, m_selectAtt.size() - 2) : m_selectAtt;
    m_picture = std::make_shared<scene::Image>(frame(picture));
    addChild(m_picture);
    // The anchors come from the icon's own layout, fetched when it has not arrived yet.
    std::weak_ptr<scene::DisplayObject> weak = shared_from_this();
    // The weak pointer covers a layout that arrives after the icon is gone. A failed load leaves
    // the mark and the picture where they were made.
    ui::LayoutLibrary::load(LAYOUT, [weak](bool loaded) {
        auto self = std::static_pointer_cast<PlayerAttributePointIconUI>(weak.lock());
        if (self && loaded)
            self->place(ui::LayoutLibrary::find(LAYOUT).get());
    });
    m_touch = subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
        auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
        if (!touch || !touch->getTouch(this, scene::TouchPhase::ENDED))
            return;
        auto window = std::dynamic_pointer_cast<PlayerAttributePointUI>(
            ui::KvUIManager::getRegedUIInstance(PlayerAttributePointUI::REG_UI_NAME));
        if (!window)
            return;
        // The window first puts out the icon chosen before, then this one lights itself. In the
        // other order a second tap on the chosen icon would put out its own light.
        window->setSelectedWeaponId(m_selectAtt);
        showSelected("select");
    });
}

void PlayerAttributePointIconUI::place(const ui::LayoutDef* layout)
{
    if (!layout)
        return;
    for (const ui::LayoutChild& child : layout->children) {
        if (child.name == "pointpoint") {
            m_haveAtt->setX(child.x);
            m_haveAtt->setY(child.y);
        } else if (child.name == "attpoint") {
            m_picture->setX(child.x);
            m_picture->setY(child.y);
        }
    }
}

void PlayerAttributePointIconUI::showSelected(std::string_view selectd)
{
    if (selectd == "select") {
        m_background->setTexture(frame("selectpoint"));
        m_lit = true;
    } else if (selectd == "background") {
        m_background->setTexture(frame("pointbackground"));
        m_lit = false;
    }
}

PlayerAttributePointUI::PlayerAttributePointUI()
    : KvUIBase(LAYOUT)
{
    PlayerScreensArt::preload();
    for (std::size_t i = 0; i < 4; ++i) {
        member(kAddButtons[i], m_add[i]);
        member(kTexts[i], m_texts[i]);
        member(kBars[i], m_bars[i]);
    }
    member("backbutton", m_backbutton);
    member("sendvalue", m_sendvalue);
    member("textdoattribute", m_textdoattribute);
    member("imageBoxBG", m_imageBoxBG);
    ui::LayoutLibrary::load(PlayerAttributePointIconUI::LAYOUT, [](bool) {});
    // From the start, not from the build at the first show: the world sends the points on world entry.
    m_commands.on<PlayerAttributePointCheckNotify>(
        [this](const PlayerAttributePointCheckNotify& notify) { showPlayerAttribute(notify); });
    m_commands.on<net::messages::PlayerLevelUpNotify>(
        [this](const net::messages::PlayerLevelUpNotify& notify) { rePlayerAttribute(notify.newLevel); });
}

PlayerAttributePointUI::~PlayerAttributePointUI() { stopTimer(); }

ui::KvUIBase::DisplayObjectPtr PlayerAttributePointUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.base == ui::LayoutBase::ImageButton) {
        const std::string name = ui::KvUIImageButtonBase::of(child).imageType.value_or("");
        return std::make_shared<ui::KvImageButton>(frame(name), frame(name + "_down"));
    }
    // The icon is filed under its layout name, the key icon() searches by, so the layout has to
    // use the names in ICONS.
    if (child.childKind == ui::ChildKind::Nested && child.kind == PlayerAttributePointIconUI::LAYOUT) {
        auto icon = std::make_shared<PlayerAttributePointIconUI>(child.name);
        icon->init();
        m_spAttbg[child.name] = icon;
        return icon;
    }
    if (child.childKind == ui::ChildKind::LocationPoint && child.name.starts_with("image"))
        return std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
    // This point yields no object, only a position, kept for onConstructed to place the
    // introduction card and the name on it.
    if (child.name == "attintropoint") {
        m_introX = child.x;
        m_introY = child.y;
    }
    return nullptr;
}

void PlayerAttributePointUI::onConstructed()
{
    if (auto back = ui::CommonAtlas::getCommonImage("background")) {
        back->setScaleX(2);
        back->setScaleY(2);
        addChildAt(back, 0);
    }
    if (auto box = std::dynamic_pointer_cast<scene::Image>(m_imageBoxBG)) {
        box->setTexture(frame("background"));
        box->readjustSize();
    }
    m_attIntro = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
    m_attIntro->setX(m_introX);
    m_attIntro->setY(m_introY);
    m_attIntro->setTouchable(false);
    addChild(m_attIntro);
    // The card's band (10 to 50 of its height) would stand empty: the name reads on it.
    m_attName = std::make_shared<ui::KvTextField>(200, 36, "", ui::KvUIBase::defaultFontName(), 24, 0xFFFFFF, true);
    m_attName->setHAlign("center");
    m_attName->setVAlign("center");
    m_attName->setX(m_introX + 10);
    m_attName->setY(m_introY + 12);
    m_attName->setTouchable(false);
    addChild(m_attName);
    addListener();
    // The first attribute starts out chosen. The card has to exist by now, since
    // setSelectedWeaponId returns at once without it. The icon is lit separately, because that
    // call only puts out the previous one.
    setSelectedWeaponId(ICONS[0]);
    if (auto* strength = icon(ICONS[0]))
        strength->showSelected("select");
    for (std::size_t i = 0; i < 4; ++i) {
        if (m_texts[i])
            m_texts[i]->setTouchable(false);
        if (m_bars[i])
            m_bars[i]->setTouchable(false);
    }
    if (m_textdoattribute)
        m_textdoattribute->setTouchable(false);
    // A notice that came before the build found no fields to fill, so its record is drawn now.
    // With a cap of 0 the fields stay as built.
    if (m_playerAttPoint && m_maxAtt != 0)
        showPercent();
}

PlayerAttributePointIconUI* PlayerAttributePointUI::icon(std::string_view name) const
{
    auto it = m_spAttbg.find(name);
    return it == m_spAttbg.end() ? nullptr : it->second.get();
}

// Each add button gets two subscriptions: TOUCH drives the held press, TRIGGERED the single tap.
// They stay in m_listen for the window's lifetime.
void PlayerAttributePointUI::addListener()
{
    if (m_backbutton)
        m_listen.push_back(m_backbutton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { close(); }));
    for (std::size_t i = 0; i < 4; ++i) {
        if (!m_add[i])
            continue;
        m_listen.push_back(
            m_add[i]->subscribe(scene::TouchEvent::TOUCH, [this, i](scene::Event& event) { onTouch(i, event); }));
        m_listen.push_back(m_add[i]->subscribe(scene::Event::TRIGGERED, [this, i](scene::Event&) { onClickAdd(i); }));
    }
    if (m_sendvalue)
        m_listen.push_back(
            m_sendvalue->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { cleanPlayerAttPoint(); }));
}

// The timer stops first: a press still held while the window closes would otherwise go on sending
// points.
void PlayerAttributePointUI::close()
{
    stopTimer();
    ui::KvUIManager::closeUI(REG_UI_NAME);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
}

// Dropping the record brings back the state before the first notice, in which taps, held presses
// and the reset send nothing. The chosen icon stays chosen.
void PlayerAttributePointUI::recoveryToInit()
{
    stopTimer();
    m_playerAttPoint.reset();
    m_maxAtt = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (m_texts[i])
            m_texts[i]->setText("");
        if (m_bars[i])
            m_bars[i]->setProgress(0);
    }
    if (m_textdoattribute)
        m_textdoattribute->setText("");
}

// Moves the choice and the card but lights no icon; callers do that afterwards with showSelected.
// Before the card exists nothing happens, and the name is not stored either.
void PlayerAttributePointUI::setSelectedWeaponId(std::string_view selectAtt)
{
    if (!m_attIntro)
        return;
    if (auto* previous = icon(m_selectAtt)) {
        previous->showSelected("background");
        m_attIntro->setTexture(ui::UITextureCache::emptyTexture());
        if (m_attName)
            m_attName->setText("");
    }
    m_selectAtt = std::string(selectAtt);
    selectAttIntro();
}

void PlayerAttributePointUI::selectAttIntro()
{
    for (std::size_t i = 0; i < ICONS.size(); ++i)
        if (m_selectAtt == ICONS[i]) {
            m_attIntro->setTexture(frame(kIntros[i]));
            if (m_attName)
                m_attName->setText(ui::DiversityManager::getString("MercenaryUI", kNames[i]));
        }
    // The image takes the size of its new texture here; changing the texture alone would stretch
    // the picture over the old size.
    m_attIntro->readjustSize();
}

bool PlayerAttributePointUI::holding() const { return m_timer && m_timer->running(); }

void PlayerAttributePointUI::stopTimer()
{
    if (m_timer)
        m_timer->stop();
}

void PlayerAttributePointUI::onTouch(std::size_t attribute, scene::Event& event)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
    if (!touch)
        return;
    // Any touch event of the hold, a moving finger too, starts its acceleration over.
    m_spcount = 0;
    // For example, a finger that moves after eight ticks (1600 ms, 2 points a tick) drops back to
    // 1 point at the next tick, while the timer itself keeps running.
    m_count = 1;
    if (touch->getTouch(m_add[attribute].get(), scene::TouchPhase::BEGAN)) {
        setSelectedWeaponId(ICONS[attribute]);
        if (auto* chosen = icon(ICONS[attribute]))
            chosen->showSelected("select");
        addAttPointtimer();
    } else if (touch->getTouch(m_add[attribute].get(), scene::TouchPhase::ENDED) && holding()) {
        stopTimer();
    }
}

// The timer fires once, so a held press continues only because buttonIsEnabled calls here again.
// Without an event loop nothing repeats, but taps still work through onClickAdd.
void PlayerAttributePointUI::addAttPointtimer()
{
    platform::EventLoop* loop = GameContext::loop();
    if (!loop)
        return;
    m_timer = std::make_unique<platform::Timer>(*loop);
    m_timer->startOnce(static_cast<platform::TimeMs>(m_time), [this] { buttonIsEnabled(); });
}

void PlayerAttributePointUI::buttonIsEnabled()
{
    // The length of the press is counted in ticks of 200 ms. Ticks 1 to 4 (200 to 800) give 1
    // point each, ticks 5 to 10 (1000 to 2000) give 2, and from tick 11 (2200) on each gives 4.
    const double held = m_time * m_count;
    m_spcount = held <= 800 ? 1 : held <= 2000 ? 2 : 4;
    // Nothing to add to before the world has told the points.
    if (!m_playerAttPoint) {
        stopTimer();
        return;
    }
    if (m_playerAttPoint->freePoint == 0) {
        toast("freeplayerPoint");
        stopTimer();
        return;
    }
    // The button in the down state decides which attribute grows. A tick that finds none down
    // sends nothing, yet the ticking goes on.
    for (std::size_t i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<ui::KvImageButton*>(m_add[i].get());
        if (!button || button->buttonState() != "down")
            continue;
        if (static_cast<std::int32_t>(valueOf(i)) >= m_maxAtt)
            toast("maxpalyerPoint");
        else
            sendPoints(i, m_spcount);
        break;
    }
    // The next tick is armed only when no timer is running, which keeps a press to one chain of
    // ticks.
    if (!holding()) {
        m_count += 1;
        addAttPointtimer();
    }
}

// Sends a single point for a tap. A press let go before the first tick at 200 ms has sent nothing
// through the timer, so its point comes from here.
void PlayerAttributePointUI::onClickAdd(std::size_t attribute)
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    if (!m_playerAttPoint)
        return;
    if (m_playerAttPoint->freePoint == 0) {
        toast("freeplayerPoint");
        return;
    }
    if (static_cast<std::int32_t>(valueOf(attribute)) < m_maxAtt)
        sendPoints(attribute, 1);
    else
        toast("maxpalyerPoint");
}

// The index must be 0 to 3 and is not checked. Without a record every attribute counts as 0.
std::uint32_t PlayerAttributePointUI::valueOf(std::size_t attribute) const
{
    if (!m_playerAttPoint)
        return 0;
    const std::uint32_t values[] = {m_playerAttPoint->strength, m_playerAttPoint->vitality, m_playerAttPoint->wisdom,
                                    m_playerAttPoint->agility};
    return values[attribute];
}

// The numbers are amounts to add, not new totals: attribute 2 with 4 points goes out as 0, 0, 4,
// 0.
void PlayerAttributePointUI::sendPoints(std::size_t attribute, std::int32_t points)
{
    std::int32_t values[4] = {0, 0, 0, 0};
    values[attribute] = points;
    sendPlayerAttribute(values[0], values[1], values[2], values[3]);
}

void PlayerAttributePointUI::sendPlayerAttribute(std::int32_t strength, std::int32_t vitality, std::int32_t wisdom,
                                                 std::int32_t agility)
{
    net::GameClient* client = GameContext::gameClient();
    if (!client)
        return;
    auto request = std::make_shared<net::messages::PlayerAttributePointSetReq>();
    request->strength = static_cast<std::uint32_t>(strength);
    request->vitality = static_cast<std::uint32_t>(vitality);
    request->wisdom = static_cast<std::uint32_t>(wisdom);
    request->agility = static_cast<std::uint32_t>(agility);
    client->sendNetComamnd(request);
}

// The cap is the starting value plus the value per level times the level: a start of 10 and 2 per
// level would give 50 at level 20. Both settings default to 0.
std::int32_t PlayerAttributePointUI::capAt(double level) const
{
    const base::JsonValue* config = NumberSetting::configObj();
    return base::toInt32(base::JSONUtil::getNumber(config, {"attrPoint", "startMaxPoint"}, 0) +
                         base::JSONUtil::getNumber(config, {"attrPoint", "maxPointEachLevel"}, 0) * level);
}

// The record is overwritten in place only while this window is its sole owner. Otherwise a new one
// is made, so another holder's values do not change under it.
void PlayerAttributePointUI::showPlayerAttribute(const PlayerAttributePointCheckNotify& notify)
{
    // Each notice is copied into the record of the last (one arrives after every battle).
    if (m_playerAttPoint && m_playerAttPoint.use_count() == 1)
        *m_playerAttPoint = notify;
    else
        m_playerAttPoint = std::make_shared<PlayerAttributePointCheckNotify>(notify);
    m_maxAtt = capAt(playerLevel());
    if (m_maxAtt != 0)
        showPercent();
}

// The cap comes from the level in the message, so it does not matter whether the local player's
// record has been updated yet.
void PlayerAttributePointUI::rePlayerAttribute(std::uint32_t newLevel)
{
    m_maxAtt = capAt(newLevel);
    // A level-up before the first notification has no values to show.
    if (m_playerAttPoint)
        showPercent();
}

void PlayerAttributePointUI::showPercent()
{
    if (!m_playerAttPoint)
        return;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t value = valueOf(i);
        if (m_texts[i])
            m_texts[i]->setText(std::to_string(value) + "/" + std::to_string(m_maxAtt));
        // Whole percent, rounded down: 35 of 70 gives 50 and 69 of 70 gives 98, so a bar below the
        // cap does not read full. The zero test guards the division for rePlayerAttribute, which
        // comes here without checking the cap.
        if (m_bars[i])
            m_bars[i]->setProgress(
                m_maxAtt == 0 ? 0 : static_cast<std::int32_t>(value * 100 / static_cast<std::uint32_t>(m_maxAtt)));
    }
    if (m_textdoattribute)
        m_textdoattribute->setText(std::to_string(m_playerAttPoint->freePoint));
}

// Clears nothing itself: it asks the world for a reset, and the old points stay on screen until
// the notice comes.
void PlayerAttributePointUI::cleanPlayerAttPoint()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    if (!m_playerAttPoint)
        return;
    const auto& player = LocalPlayerManager::localPlayerInfo();
    const std::int32_t gold = player ? player->gold : 0;
    const std::int32_t cost =
        base::toInt32(base::JSONUtil::getNumber(NumberSetting::configObj(), {"spSetting", "resetSpCost"}, 0));
    // With no points spent there is nothing to give back, so no request is sent and no message
    // shown.
    if (m_playerAttPoint->strength + m_playerAttPoint->vitality + m_playerAttPoint->wisdom +
            m_playerAttPoint->agility ==
        0)
        return;
    // Level 30 passes without a look at the gold. At level 31 with 50 gold and a cost of 100 the
    // player gets the message and no request goes out. The gold is only compared here, not
    // deducted.
    if (static_cast<std::uint32_t>(playerLevel()) > kFreeResetLevel && gold < cost) {
        toast("gold");
        return;
    }
    if (net::GameClient* client = GameContext::gameClient())
        client->sendNetComamnd(std::make_shared<net::messages::PlayerAttributePointResetReq>());
}

} // namespace kv::game
