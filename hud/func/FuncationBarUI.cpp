/*
 * Runs a row of feature buttons with a stamina bar, badges and a gear that folds eight of the
 * buttons away. The layout's children come first, some through getOtherComponent, which also notes
 * the sizes two anchors ask for; onConstructed then fills gaps, builds the bar and gear, attaches
 * listeners and spaces the row. After that net messages, a timer and touches call the refresh and
 * click methods, which read the current state afresh. Fold and unfold share two flags: m_isMoveing
 * bars a second move while one runs, and m_isVisable tells which way the next one goes.
 */
#include "hud/func/FuncationBarUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "base/TimeZone.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/debug/GmconsoleUI.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "hud/HudArt.h"
#include "hud/HudGates.h"
#include "hud/HudServices.h"
#include "hud/prompt/FetchSpWindows.h"
#include "hud/prompt/FuncationPromptUI.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friendNew.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "scene_events/KeyboardEvent.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::hud {

using namespace net::messages;

namespace {

constexpr std::string_view kOpenSound = ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES;
constexpr std::string_view kClickSound = "effectSound/ui/clickButton.mp3";

// The eight buttons that fold, in the bar's order from the role button on.
constexpr std::string_view kFolding[] = {"roleButton", "weaponButton",   "fragmentButton", "partnerButton",
                                         "soulButton", "activityButton", "taskButton",     "moreButton"};
constexpr std::string_view kButtons[] = {"fightButton",   "roleButton",  "weaponButton",     "fragmentButton",
                                         "partnerButton", "soulButton",  "activityButton",   "taskButton",
                                         "moreButton",    "frendButton", "battleNewsButton", "buttonSpPresent",
                                         "btnFetchSp",    "btt_praise",  "btt_rob",          "bonusButton"};

// The prompt strip's buttons, which the bar holds where and as the strip had them.
bool isStripButton(std::string_view name)
{
    // Decides whether getOtherComponent leaves an image button at its drawn size: these four skip
    // fitTo, the others are scaled to their layout box.
    return name == "btnFetchSp" || name == "bonusButton" || name == "btt_rob" || name == "btt_praise";
}

// Scales an object to a box of the layout; an empty box or object keeps its size.
void fitTo(scene::DisplayObject& object, double width, double height)
{
    // Each axis is scaled by itself, so a box of other proportions stretches the picture: a 48 by
    // 50 object in a 60 by 50 box gets scaleX 1.25 and scaleY 1. The test on the object's own size
    // also keeps a zero out of the division.
    if (width > 0 && object.width() > 0)
        object.setScaleX(width / object.width());
    if (height > 0 && object.height() > 0)
        object.setScaleY(height / object.height());
}

// The open sound plays only when a window opened.
void showUI(std::string_view name, bool popup, bool sound = true)
{
    // The window call stands first in the condition, so it runs even when sound is false; the flag
    // decides about the sound alone.
    if (ui::KvUIManager::showUI(name, popup, false) && sound)
        engine::GameSoundManager::playEffectSound(kOpenSound);
}

void centerShowUI(std::string_view name, bool popup, bool sound = true)
{
    if (ui::KvUIManager::centerShowUI(name, popup) && sound)
        engine::GameSoundManager::playEffectSound(kOpenSound);
}

} // namespace

FuncationBarUI::FuncationBarUI()
    : KvUIBase(LAYOUT)
{
    // Each name gets an empty slot in m_buttons, handed to member under that name. A std::map
    // keeps references to its values valid while more are added, so the slots handed over early in
    // the loop stay good. onConstructed looks for slots that are still empty.
    for (const std::string_view name : kButtons)
        member(name, m_buttons[std::string(name)]);
    member("txtcount", m_txtcount);
    member("txtbattleNews", m_txtbattleNews);
    member("txtPresentSpCount", m_txtPresentSpCount);
    member("countBgpoint", m_countBgpoint);
    member("pointPresentSpBg", m_pointPresentSpBg);
    member("spBarImage", m_spBarImage);
    member("gearPoint", m_gearPoint);
    // The message type is registered with the client here; its handler follows in addListener,
    // which runs from onConstructed. Without a client the step is skipped.
    if (net::GameClient* client = game::GameContext::gameClient())
        client->regNetCommand<BattleBonusTimesCheckNotify>();
}

FuncationBarUI::~FuncationBarUI() = default;

ui::KvButton* FuncationBarUI::button(std::string_view name) const { return find<ui::KvButton>(name); }

// Makes the children that the bar draws itself: image buttons, the two badge backgrounds, and bare
// sprites that mark a place. The gear and stamina sprites are filled later by onConstructed, so
// their layout heights are stored here, while the child record is at hand. Null means that nothing
// was made for the child.
ui::KvUIBase::DisplayObjectPtr FuncationBarUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::ImageButton) {
        auto made = HudArt::imageButton(UI_RES, child, TEXTURE_SCALE);
        // The bar's own buttons keep to their layout box, so that the row stays on the road below the town's
        // buildings; the prompt buttons draw as the strip drew them.
        if (!isStripButton(child.name))
            fitTo(*made, child.width, child.height);
        return made;
    }
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name == "countBgpoint" || child.name == "pointPresentSpBg")
            return HudArt::image(UI_RES, "countBg", 36, 36, 0x8A1C1C, TEXTURE_SCALE);
        if (child.name == "gearPoint")
            m_gearSize = child.height;
        else if (child.name == "spBarImage")
            m_spBarHeight = child.height;
        return std::make_shared<scene::Sprite>();
    }
    return nullptr;
}

void FuncationBarUI::onConstructed()
{
    for (auto& [name, slot] : m_buttons) {
        if (!slot) {
            // A layout without the child still gives the bar all its buttons (hidden, out of the way).
            platform::logWarning("function bar: the layout has no \"" + name + "\"");
            slot = std::make_shared<ui::KvButton>();
            slot->setVisible(false);
        }
    }
    // A layout without the anchor still gets a holder. With no anchor read, m_spBarHeight stays 0
    // and the bar keeps the picture's own size.
    if (!m_spBarImage) {
        m_spBarImage = std::make_shared<scene::Sprite>();
        addChild(m_spBarImage);
    }
    auto* barHolder = dynamic_cast<scene::DisplayObjectContainer*>(m_spBarImage.get());
    m_spBarTexture = ui::UITextureCache::getSubUITextureByRes(UI_RES, "spBar", false, TEXTURE_SCALE);
    m_spPinkBarTexture = ui::UITextureCache::getSubUITextureByRes(UI_RES, "spBar", false, TEXTURE_SCALE);
    if (m_spBarTexture && m_spPinkBarTexture && barHolder) {
        // The holder scales the bar to its anchor's height; the fill is computed in the picture's own size.
        if (m_spBarHeight > 0 && m_spBarTexture->height() > 0) {
            // One ratio, taken from the height, serves both axes, so the picture keeps its
            // proportions: an anchor 90 high over a texture 120 high scales the holder by 0.75.
            // Scaling the holder and not the images leaves refreshSp free to work in texture
            // units.
            m_spBarImage->setScaleX(m_spBarHeight / m_spBarTexture->height());
            m_spBarImage->setScaleY(m_spBarHeight / m_spBarTexture->height());
        }
        m_spImage = std::make_shared<scene::Image>(m_spBarTexture);
        m_spImage->setTouchable(false);
        barHolder->addChild(m_spImage);
        // refreshSp measures from this resting y each time, so its shifts do not add up from one
        // refresh to the next.
        m_spInitY = m_spImage->y();
        // Added after the plain bar and so drawn over it; it shows the share above 100 percent.
        m_spPinkImage = std::make_shared<scene::Image>(m_spPinkBarTexture);
        m_spPinkImage->setVisible(false);
        m_spPinkImage->setTouchable(false);
        barHolder->addChild(m_spPinkImage);
    } else {
        platform::logWarning("function bar: no stamina bar picture in " + std::string(UI_RES));
    }
    // Untouchable, so that a tap on a badge is not caught by the badge itself.
    for (auto* object : {m_countBgpoint.get(), m_pointPresentSpBg.get()})
        if (object)
            object->setTouchable(false);
    if (m_txtPresentSpCount) {
        m_txtPresentSpCount->setTouchable(false);
        m_txtPresentSpCount->setVisible(false);
    }
    if (m_pointPresentSpBg)
        m_pointPresentSpBg->setVisible(false);
    button("buttonSpPresent")->setVisible(false);
    button("btnFetchSp")->setVisible(false);
    if (m_txtbattleNews)
        m_txtbattleNews->setTouchable(false);
    addListener();

    // The gap between the first two buttons spaces the whole row, whatever x the layout gives the
    // rest: with the role button at 100 and the weapon button at 160 the step is 60, and
    // moreButton, at index 7, lands on 520. m_buttonList and m_positionArr are filled together and
    // must keep the same index for the same button, because moveRightObject and recoveryToInit
    // pair them.
    const double roleX = button("roleButton")->x();
    const double step = button("weaponButton")->x() - roleX;
    for (std::size_t i = 0; i < std::size(kFolding); ++i) {
        auto& slot = m_buttons[std::string(kFolding[i])];
        slot->setX(roleX + static_cast<double>(i) * step);
        m_buttonList.push_back(slot);
        m_positionArr.push_back(slot->x());
    }
    // This shows the bonus button, not the bar as a whole.
    isShow(true);
    button("btt_rob")->setVisible(false);
    button("btt_praise")->setVisible(false);
    refreshInviteBattleNews();

    // The gear turns the fold: the layout gives its place, no child of its own.
    if (auto* gearHolder = dynamic_cast<scene::DisplayObjectContainer*>(m_gearPoint.get())) {
        m_gearImage = HudArt::image(UI_RES, "gear", 52, 52, 0x9A8A6A, TEXTURE_SCALE);
        // A pivot in the middle makes the gear spin on the spot. Half the size is read before
        // fitTo alters the scale, while the width is still that of the picture as made.
        m_gearImage->setPivotX(m_gearImage->width() / 2);
        m_gearImage->setPivotY(m_gearImage->height() / 2);
        if (m_gearSize > 0)
            fitTo(*m_gearImage, m_gearSize, m_gearSize);
        gearHolder->addChild(m_gearImage);
        // Acts on the ENDED phase alone, so a press folds the bar when it is released and not at
        // each phase of the touch.
        m_gearTouch = m_gearImage->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
            auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
            if (touch && touch->getTouch(m_gearImage.get(), scene::TouchPhase::ENDED))
                onClickMenu();
        });
    }
    // Both members hold the same gear, which is what makes rotationMenuGear leave it alone;
    // otherwise onClickMenu would start two tweens on one object.
    m_menuGearImage = m_gearImage;
}

void FuncationBarUI::addListener()
{
    if (m_txtcount)
        m_txtcount->setTouchable(false);
    // Each action is stored inside its own listener and the event is dropped. The button is
    // dereferenced unchecked, so a name passed here must be one that button() finds.
    const auto on = [this](std::string_view name, std::function<void()> action) {
        button(name)->addEventListener(scene::Event::TRIGGERED,
                                       [action = std::move(action)](scene::Event&) { action(); });
    };
    on("fightButton", [] { showUI(ui::WindowName::actMapUI, false); });
    on("roleButton", [] { showUI(ui::WindowName::EquipUI, true); });
    on("weaponButton", [] { showUI(ui::WindowName::weaponBoxUI, true); });
    on("fragmentButton", [] { centerShowUI(ui::WindowName::weaponEquipUI, true); });
    on("btt_rob", [this] { onClickRob(); });
    on("btt_praise", [this] { onClickPraise(); });
    on("partnerButton", [] { showUI(ui::WindowName::BatterMatchUI, false); });
    on("activityButton", [] { centerShowUI(ui::WindowName::activityUI, true); });
    on("frendButton", [] { showUI(ui::WindowName::FriendUI, false); });
    on("soulButton", [this] { onClickSoul(); });
    // The false turns off the open sound for this window.
    on("moreButton", [] { centerShowUI(ui::WindowName::FriendNewUI, true, false); });
    on("taskButton", [this] { onClickTask(); });
    on("bonusButton", [this] { onClickBonus(); });
    on("battleNewsButton", [] { showUI(ui::WindowName::ReceiveAddFriendUI, false); });
    on("btnFetchSp", [this] { onClickFetchSp(); });
    m_listeners.on<EnterWorldAnswer>([this](const EnterWorldAnswer& answer) {
        if (answer.playerInfo)
            refreshSp();
    });
    m_listeners.on<BattleBonusTimesCheckNotify>(
        [this](const BattleBonusTimesCheckNotify& notify) { countNotify(notify); });
    // The message's contents are not needed: refreshSp reads the stamina from the local player.
    m_listeners.onAny<PlayerSpCheckNotify>([this] { refreshSp(); });
    // The friend model queues the notices ahead of these listeners; the bar reads its queues.
    m_listeners.onAny<PlayerRobedFriendSpCheckNotify>([this] { setBtt_rob(); });
    m_listeners.onAny<PlayerPraisedCheckNotify>([this] { setBtt_praise(); });
    // All these messages lead to one fresh question, whether a weapon can be upgraded, so the
    // handler need not know what changed.
    m_listeners.onAny<UseWeaponNotify, PlayerGoldCheckNotify, UpgradeWeaponAnswer, WeaponCheckNotify,
                      UpgradeWeaponSlotAnswer, PlayerLevelUpNotify>([this] { refreshButtonPrompt(); });
    on("buttonSpPresent", [] { showUI(ui::WindowName::ReceiveAddFriendUI, false); });
    if (scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph()) {
        m_keyUp = graph->stage()->subscribe(scene::KeyboardEvent::KEY_UP, [](scene::Event& event) {
            if (!game::GmconsoleUI::isOpenKey(event))
                return;
            // The run's own open-key listener may have shown it already: one console. Opened as the console
            // opens itself, a pop-up over the guide's mask and only for accounts it serves.
            const auto console = ui::KvUIManager::getRegedUIInstance(ui::WindowName::GmconsoleUI);
            if ((!console || !console->thisUiIsShow()) && game::GmconsoleUI::showGMUI())
                engine::GameSoundManager::playEffectSound(kOpenSound);
        });
    }
    initTimer();
}

// The callback holds a bare this, so the timer must not outlive the bar; the unique_ptr member
// sees to that. Without an event loop there is no periodic check of the fetch button.
void FuncationBarUI::initTimer()
{
    if (platform::EventLoop* loop = game::GameContext::loop()) {
        m_checkSpTimer = std::make_unique<platform::Timer>(*loop);
        m_checkSpTimer->startRepeating(FuncationPromptUI::CHECK_SP_MS, [this] { refreshFetchButtonShow(); });
    }
}

void FuncationBarUI::onShowUI()
{
    setFitPlace();
    KvUIBase::onShowUI();
    refreshSp();
}

void FuncationBarUI::recoveryToInit()
{
    if (!isParsed())
        return;
    // The next player starts unfolded, without this one's badges, news and fight effect.
    for (std::size_t i = 0; i < m_buttonList.size(); ++i) {
        // Tweens go first: a fold still running would go on moving the button and hide it at its
        // end.
        if (engine::JugglerManager::uiJuggler())
            engine::JugglerManager::uiJuggler()->removeTweens(m_buttonList[i].get());
        m_buttonList[i]->setX(m_positionArr[i]);
        m_buttonList[i]->setVisible(true);
    }
    // The removed tweens no longer reach the callbacks that clear m_isMoveing, so both flags are
    // set by hand. Left true, m_isMoveing would block each later fold and unfold.
    m_isMoveing = false;
    m_isVisable = true;
    // The queues are emptied before the two buttons are refreshed, or they would offer the last
    // player's notices.
    FriendPrompts::clearAll();
    setBtt_praise();
    setBtt_rob();
    setBadge(button("roleButton"), false);
    setBadge(button("weaponButton"), false);
    refreshInviteBattleNews();
    refreshPresentSpNews();
    button("btnFetchSp")->setVisible(false);
    if (m_goEffect) {
        m_goEffect->removeFromParent();
        m_goEffect->dispose();
        m_goEffect.reset();
    }
}

void FuncationBarUI::onUIViewChanged(const scene::Rectangle& before)
{
    KvUIBase::onUIViewChanged(before);
    // A hidden bar skips the placing, because onShowUI does it when the bar is shown again.
    if (thisUiIsShow())
        setFitPlace();
}

// The strip's buttons stand in the bar; a layout without one leaves it out rather than failing.
PromptButtons FuncationBarUI::buttons() const
{
    // Built afresh at each call from borrowed pointers, so the result must not be kept beyond the
    // bar's life. The order matters: four buttons, then the count text and its background.
    return {button("btnFetchSp"),  button("btt_praise"), button("btt_rob"),
            button("bonusButton"), m_txtcount.get(),     m_countBgpoint.get()};
}

void FuncationBarUI::setFitPlace() { buttons().place(*this); }

void FuncationBarUI::refreshSp()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return;
    const std::int32_t initSp = base::JSONUtil::getInt(game::NumberSetting::spConfig(), {"initSp"}, 0);
    // A whole percentage, rounded toward zero: 45 stamina of 60 gives 75, and 80 of 60 gives 133.
    // The cast to 64 bits comes before the multiplication, since sp * 100 can pass the 32-bit
    // range. An initSp of 0, which is also the fallback, gives 0 and avoids the division.
    const std::int64_t pct = initSp == 0 ? 0 : static_cast<std::int64_t>(player->sp) * 100 / initSp;
    // Each pass above 100 percent makes a new filter, so the last one is disposed before it is
    // dropped.
    if (m_spPinkImage && m_spPinkImage->filter()) {
        m_spPinkImage->filter()->dispose();
        m_spPinkImage->setFilter(nullptr);
    }
    // The bar fills from the bottom up: a strip of the picture as high as the share.
    const auto fill = [this](scene::Image& image, const std::shared_ptr<scene::Texture>& texture, double share) {
        const double w = texture->width();
        const double h = texture->height();
        // The y axis points down, so the strip starts at h - h * share. With h 120 and share 0.75
        // it begins at 30 and is 90 high, and the image moves down by the same 30, which keeps its
        // foot in place.
        const scene::Rectangle region{0, h - h * share, w, h * share};
        // A strip of no height is not cut: at share 0 the old texture stays and the image is
        // hidden below.
        if (share > 0) {
            image.setTexture(scene::Texture::fromTexture(texture, &region));
            image.setVisible(true);
        }
        image.setY(m_spInitY + h - h * share);
        image.readjustSize();
        if (share <= 0)
            image.setVisible(false);
    };
    if (m_spImage && m_spPinkImage) {
        // Up to 100 the plain bar carries the share and the pink one hides. Above that the pink
        // bar shows the excess alone, capped at one full bar: 133 fills it to 0.33, and 250 is cut
        // from 150 to 100.
        if (pct <= 100) {
            m_spPinkImage->setVisible(false);
            fill(*m_spImage, m_spBarTexture, static_cast<double>(std::max<std::int64_t>(pct, 0)) / 100);
        } else {
            m_spPinkImage->setVisible(true);
            fill(*m_spPinkImage, m_spPinkBarTexture, static_cast<double>(std::min<std::int64_t>(pct - 100, 100)) / 100);
            // Both bars are cut from the same spBar picture, so the change of hue and brightness
            // is what tells the excess from the plain bar.
            auto filter = std::make_shared<scene::ColorMatrixFilter>();
            filter->adjustHue(1);
            filter->adjustBrightness(-0.05);
            filter->cache();
            m_spPinkImage->setFilter(filter);
        }
    }
    const std::int32_t cost = HudServices::ask(&HudSources::spCost, 0);
    // The two branches keep at most one effect alive: it is made when the stamina covers the cost
    // and none is there, and taken down when the stamina falls short. If showUIEffect returns
    // null, m_goEffect stays empty and the next refresh tries again.
    const bool enough = static_cast<std::int64_t>(player->sp) >= cost;
    if (!enough && m_goEffect) {
        m_goEffect->removeFromParent();
        m_goEffect->dispose();
        m_goEffect.reset();
    } else if (enough && !m_goEffect) {
        ui::KvButton* fight = button("fightButton");
        // The middle of the button plus an offset: at x 400 and 80 wide, the effect goes to 400 +
        // 40 + 13 = 453.
        const auto x = base::toInt32(fight->x() + fight->width() * 0.5 + 13);
        const auto y = base::toInt32(fight->y() + fight->height() * 0.5 + 8);
        m_goEffect = ui::KvUIManager::showUIEffect(FUNCTION_VS_EFFECT, x, y, this, -1);
        if (m_goEffect)
            m_goEffect->setTouchable(false);
    }
}

void FuncationBarUI::setBadge(ui::KvButton* target, bool on)
{
    // For null or a button of another kind the cast gives null, and the call does nothing.
    auto* image = dynamic_cast<ui::KvImageButton*>(target);
    if (!image)
        return;
    if (!on) {
        image->clearPromptDisplay();
        return;
    }
    // Refreshes ask again and again, so a badge already there is kept and no second picture is
    // made.
    if (image->promptDisplay())
        return;
    if (auto badge = ui::CommonAtlas::getCommonImage("prompt")) {
        badge->setPivotX(-20);
        image->setPromptDisplay(badge);
    }
}

void FuncationBarUI::refreshButtonPrompt()
{
    setBadge(button("weaponButton"), HudServices::ask(&HudSources::hasCanUpgradeWeapon, false));
}

void FuncationBarUI::refreshRole(bool wt, bool jl)
{
    // FIXME: the campaign screen's own hero button does not take this badge.
    setBadge(button("roleButton"), wt || jl);
}

void FuncationBarUI::refreshInviteBattleNews()
{
    // Before its layout has arrived the bar has no buttons: it counts when it is built.
    if (!isParsed())
        return;
    const std::int32_t n = HudServices::ask(&HudSources::inviteBattleCount, 0);
    button("battleNewsButton")->setVisible(n > 0);
    if (m_txtbattleNews) {
        // At 0 the hidden text keeps its old number; the call that shows it again also rewrites
        // it.
        m_txtbattleNews->setVisible(n > 0);
        if (n > 0)
            m_txtbattleNews->setText(std::to_string(n));
    }
}

void FuncationBarUI::refreshPresentSpNews()
{
    if (!isParsed())
        return;
    const std::int32_t n = HudServices::ask(&HudSources::presentSpCount, 0);
    button("buttonSpPresent")->setVisible(n > 0);
    if (m_pointPresentSpBg)
        m_pointPresentSpBg->setVisible(n > 0);
    if (m_txtPresentSpCount) {
        m_txtPresentSpCount->setVisible(n > 0);
        if (n > 0)
            m_txtPresentSpCount->setText(std::to_string(n));
    }
}

void FuncationBarUI::refreshFetchButtonShow() { buttons().refreshFetch(); }

// Slides the folding buttons to one shared x left of the origin, each at its own y. Without a
// juggler no tween would ever finish and clear m_isMoveing, so the method leaves before setting
// it.
void FuncationBarUI::moveLeftObject()
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (m_isMoveing || !juggler)
        return;
    m_isMoveing = true;
    for (const auto& slot : m_buttonList) {
        auto tween = std::make_shared<scene::Tween>(slot, FOLD_S, scene::Transitions::EASE_OUT_BACK);
        tween->moveTo(FOLDED_X, slot->y());
        std::weak_ptr<ui::KvButton> weak = slot;
        // The button hides on arrival, so the slide can be seen. The callback holds it weakly and
        // does not keep it alive. Each tween writes the same two flag values, so it does not
        // matter which one ends first.
        tween->setOnComplete([this, weak] {
            if (auto folded = weak.lock())
                folded->setVisible(false);
            m_isMoveing = false;
            m_isVisable = false;
        });
        juggler->add(tween);
    }
}

// Undoes the fold, sending each button to the x stored under its index. The buttons are made
// visible first, since the fold hid them. m_isVisable turns true at the end of a tween, so until
// then isVisable() still reports the folded state.
void FuncationBarUI::moveRightObject()
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (m_isMoveing || !juggler)
        return;
    m_isMoveing = true;
    for (std::size_t i = 0; i < m_buttonList.size(); ++i) {
        const auto& slot = m_buttonList[i];
        slot->setVisible(true);
        auto tween = std::make_shared<scene::Tween>(slot, FOLD_S, scene::Transitions::EASE_OUT_BACK);
        tween->moveTo(m_positionArr[i], slot->y());
        tween->setOnComplete([this] {
            m_isMoveing = false;
            m_isVisable = true;
        });
        juggler->add(tween);
    }
}

void FuncationBarUI::turn(const std::shared_ptr<scene::DisplayObject>& gear)
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (m_isMoveing || !gear || !juggler)
        return;
    // Starting from 0 makes each spin a full turn; a gear left at 2 pi by the last spin would
    // already stand at its target.
    gear->setRotation(0);
    auto tween = std::make_shared<scene::Tween>(gear, FOLD_S, scene::Transitions::EASE_OUT_BACK);
    tween->animate("rotation", 2 * std::numbers::pi);
    juggler->add(tween);
}

void FuncationBarUI::rotationGear() { turn(m_gearImage); }

void FuncationBarUI::rotationMenuGear()
{
    if (m_menuGearImage != m_gearImage)
        turn(m_menuGearImage);
}

void FuncationBarUI::onClickMenu()
{
    const bool unfolded = m_isVisable;
    // The gears turn before the move starts, because the move sets m_isMoveing and turn gives up
    // when it is set. A click during a running move therefore turns and moves nothing, yet still
    // plays the click sound.
    rotationMenuGear();
    rotationGear();
    if (unfolded)
        moveLeftObject();
    else
        moveRightObject();
    engine::GameSoundManager::playEffectSound(kClickSound);
}

void FuncationBarUI::countNotify(const BattleBonusTimesCheckNotify& notify) { buttons().countNotify(notify.times); }

void FuncationBarUI::isShow(bool value) { buttons().showBonus(value); }

void FuncationBarUI::setTxtCount(std::int32_t count) { buttons().setCount(count); }

// Any other name, even an unknown one, gets the gate that always passes. Gating a further button
// takes both a case here and a check in its click handler, as onClickSoul and onClickTask have.
game::FeatureGate FuncationBarUI::gateOf(std::string_view button)
{
    if (button == "soulButton")
        return HudGates::soul();
    if (button == "taskButton")
        return HudGates::task();
    return game::FeatureGate::always();
}

void FuncationBarUI::onClickSoul()
{
    // The gate is asked at each click, and a closed one stops both the window and its sound.
    if (!gateOf("soulButton").pass())
        return;
    showUI(ui::WindowName::soulUI, true);
}

void FuncationBarUI::onClickTask()
{
    if (!gateOf("taskButton").pass())
        return;
    centerShowUI(ui::WindowName::taskUI, true);
}

void FuncationBarUI::setBtt_praise() { buttons().showPraise(); }

void FuncationBarUI::setBtt_rob() { buttons().showRob(); }

void FuncationBarUI::onClickPraise() { buttons().onClickPraise(); }

void FuncationBarUI::onClickRob() { buttons().onClickRob(); }

// The fetch and bonus clicks go to static methods and need none of the bar's pointers, unlike the
// praise and raid clicks.
void FuncationBarUI::onClickFetchSp() { PromptButtons::onClickFetchSp(); }

void FuncationBarUI::onClickBonus() { PromptButtons::onClickBonus(); }

} // namespace kv::hud
