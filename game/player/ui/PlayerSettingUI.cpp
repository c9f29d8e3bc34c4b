/*
 * Shows the player's name, level, experience and head, switches the sound and leads to further
 * windows. onShowUI rereads the player record and the sound switch and subscribes the buttons;
 * onClickClose drops the subscriptions. The head picker and the settings panel share m_infoSprite,
 * a layer behind the window's own children that slides sideways, so one of them is out at a time.
 * A pick changes only the head shown here until onClickClose sends it.
 */
#include "game/player/ui/PlayerSettingUI.h"
#include "game/player/ui/PlayerScreensArt.h"

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/ui/HeadManager.h"
#include "game/player/ui/HeadSetting.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/BoxSupport.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/SlideTween.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::game {

namespace {

constexpr std::string_view kSection = "playerSetting";

std::string text(std::string_view key, std::span<const std::string> args = {})
{
    return ui::DiversityManager::getString(kSection, key, args);
}

// The stored key reads backwards: isVoiceOpen true means that the sound is off. A missing key
// counts as false, so the sound starts on.
bool voiceOff() { return base::JSONUtil::getBoolean(&GameContext::userConfig(), {"isVoiceOpen"}, false); }

void setVoiceOff(bool off)
{
    rapidjson::Document& record = GameContext::userConfig();
    if (!record.IsObject())
        record.SetObject();
    // The key is looked up first because AddMember does not check for an existing name and would
    // leave it in the record twice.
    if (auto it = record.FindMember("isVoiceOpen"); it != record.MemberEnd())
        it->value.SetBool(off);
    else
        record.AddMember("isVoiceOpen", off, record.GetAllocator());
}

} // namespace

// The background sprite is made here and not in init, because onParseUIComponent fills it while
// the layout is being built, before init runs.
PlayerSettingUI::PlayerSettingUI()
    : KvUIBase(LAYOUT)
    , m_infoSprite(std::make_shared<scene::Sprite>())
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    PlayerScreensArt::preload();
    member("btnSetting", m_btnSetting);
    member("btnChange", m_btnChange);
    member("btnCDK", m_btnCDK);
    member("btnBgvoice", m_btnBgvoice);
    member("btnUserCenter", m_btnUserCenter);
    member("btn_Customer", m_btnCustomer);
    member("buttonClose", m_buttonClose);
    member("btnVoice", m_btnVoice);
    member("btnBlacklist", m_btnBlacklist);
    member("txt_level", m_txtLevel);
    member("txt_exp", m_txtExp);
    member("txt_levelLimit", m_txtLevelLimit);
    member("txt_title", m_txtTitle);
    member("txt_name", m_txtName);
    member("txt_voice", m_txtVoice);
    member("txt_blacklist", m_txtBlacklist);
    member("bg_blacklist", m_bgBlacklist);
    member("pointHead", m_pointHead);
    member("btnAttribute", m_btnAttribute);
}

PlayerSettingUI::~PlayerSettingUI() = default;

PlayerSettingUI* PlayerSettingUI::inc()
{
    return dynamic_cast<PlayerSettingUI*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
}

ui::KvUIBase::DisplayObjectPtr PlayerSettingUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    // Without its picture a button is still there to show the switch's state, drawn blank.
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child);
    if (child.base == ui::LayoutBase::Image) {
        if (auto texture =
                ui::UITextureCache::getSubUITextureByRes(UI_RES, ui::KvUIImageBase::of(child).imageName.value_or("")))
            return std::make_shared<scene::Image>(texture);
    }
    return nullptr;
}

// Gathers the background pieces in one sprite for init to flatten. The match is case-sensitive and
// can be anywhere in the name: bg_blacklist goes in, btnBgvoice does not.
void PlayerSettingUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && child.name.find("bg") != std::string::npos)
        m_flateenSprite->addChild(object);
    KvUIBase::onParseUIComponent(child, object);
}

void PlayerSettingUI::onConstructed() { init(); }

void PlayerSettingUI::init()
{
    if (m_btnVoice) {
        m_btnVoice->setIsSelected(voiceOff());
        // The selected look borrows the pressed picture, so the switch appears pressed while the
        // sound is off.
        m_btnVoice->setDefaultSelectedSkin(m_btnVoice->downSkin());
        // Only shows the switch: the button behind it takes the touch.
        m_btnVoice->setTouchable(false);
    }
    if (m_txtTitle)
        m_txtTitle->setText(text("setting"));
    if (m_txtBlacklist)
        m_txtBlacklist->setText(text("blackList"));
    ui::BoxSupport::flattenBackground(*m_flateenSprite);
    addChildAt(m_flateenSprite, 0);
    // The settings button is hidden but still needed: addAttributeButton copies its size and
    // position. The casts give the list one element type.
    for (scene::DisplayObject* hidden : {static_cast<scene::DisplayObject*>(m_btnBlacklist.get()),
                                         static_cast<scene::DisplayObject*>(m_txtBlacklist.get()),
                                         static_cast<scene::DisplayObject*>(m_btnSetting.get()), m_bgBlacklist.get()})
        if (hidden)
            hidden->setVisible(false);
    if (!m_pointHead) {
        m_pointHead = std::make_shared<scene::Sprite>();
        addChild(m_pointHead);
    }
    // Has to come before the loop below, which sets the type size of the new button too.
    addAttributeButton();
    // Four captions share the bottom row, and the head's change button is no wider: a smaller type keeps each
    // inside its button.
    for (const auto& button : {m_btnCDK, m_btnUserCenter, m_btnCustomer, m_btnAttribute, m_btnChange})
        if (button)
            button->setFontSize(BOTTOM_FONT_SIZE);
}

void PlayerSettingUI::addAttributeButton()
{
    // Nothing else opens the attribute points: their button takes the hidden push-settings button's place.
    m_btnAttribute = std::make_shared<ui::KvButton>();
    m_btnAttribute->setLabel(text("attrPoint"));
    m_btnAttribute->add("redButton");
    if (m_btnSetting) {
        m_btnAttribute->setWidth(m_btnSetting->width());
        m_btnAttribute->setHeight(m_btnSetting->height());
        m_btnAttribute->setX(m_btnSetting->x());
        m_btnAttribute->setY(m_btnSetting->y());
    }
    m_btnAttribute->setName("btnAttribute");
    addChild(m_btnAttribute);
}

void PlayerSettingUI::onShowUI()
{
    if (m_btnVoice)
        m_btnVoice->setIsSelected(voiceOff());
    addListen();
    freshTxt();
    const auto& player = LocalPlayerManager::localPlayerInfo();
    // Goes back to the head on the player's record, which removes the preview of an earlier pick.
    // Without a player the index is -1.
    fresh(player ? player->currHeadIndex : -1);
    KvUIBase::onShowUI();
}

void PlayerSettingUI::addListen()
{
    // Cleared first, so that a second show without a close in between does not subscribe the
    // buttons twice and run each click twice.
    m_listen.clear();
    const auto on = [this](const std::shared_ptr<ui::KvButton>& button, void (PlayerSettingUI::*fn)()) {
        if (button)
            m_listen.push_back(
                button->subscribe(scene::Event::TRIGGERED, [this, fn](scene::Event&) { (this->*fn)(); }));
    };
    on(m_btnSetting, &PlayerSettingUI::onClickSetting);
    on(m_btnChange, &PlayerSettingUI::onClickChange);
    on(m_buttonClose, &PlayerSettingUI::onClickClose);
    on(m_btnBgvoice, &PlayerSettingUI::onClickVoice);
    // The handler keeps the name as a view, so pass only text that outlives the subscription, such
    // as the constants used below.
    const auto open = [this](const std::shared_ptr<ui::KvButton>& button, std::string_view name, bool centre) {
        if (button)
            m_listen.push_back(button->subscribe(scene::Event::TRIGGERED, [name, centre](scene::Event&) {
                if (centre)
                    ui::KvUIManager::centerShowUI(name, true);
                else
                    ui::KvUIManager::showUI(name, true, true);
            }));
    };
    open(m_btnCDK, ui::WindowName::cdKeyUI, false);
    open(m_btnCustomer, ui::WindowName::CustomerServiceUI, true);
    open(m_btnAttribute, ATTRIBUTE_UI, true);
    if (m_btnUserCenter)
        m_listen.push_back(m_btnUserCenter->subscribe(scene::Event::TRIGGERED, [](scene::Event&) {
            // No store is attached: its user centre is the store's own screen.
            platform::logInfo("player settings: the store's user centre");
        }));
}

void PlayerSettingUI::removeListen() { m_listen.clear(); }

// Swaps the shown head. The old one is removed and disposed before the new one is made; if none
// comes back, the spot stays empty.
void PlayerSettingUI::fresh(std::int32_t index)
{
    if (m_headBg) {
        m_headBg->removeFromParent();
        m_headBg->dispose();
    }
    m_headBg = HeadManager::showHeadDisplay(index);
    if (m_headBg && m_pointHead) {
        // Shifted by half its size so that its middle lies on the anchor: a head 90 wide and 90
        // high goes to -45, -45.
        m_headBg->setX(-m_headBg->width() / 2);
        m_headBg->setY(-m_headBg->height() / 2);
        m_pointHead->addChild(m_headBg);
    }
}

// Without a player record the level reads 0 and the name is blank, while the experience line keeps
// the text it had.
void PlayerSettingUI::freshTxt()
{
    const auto& player = LocalPlayerManager::localPlayerInfo();
    const std::string level = player ? std::to_string(player->level) : "0";
    if (m_txtLevel)
        m_txtLevel->setText(text("merLevel") + level);
    if (m_txtExp && player)
        m_txtExp->setText(text("merExp") + std::to_string(player->exp) + "/" +
                          std::to_string(NumberSetting::getExpByLevel(static_cast<std::int32_t>(player->level))));
    if (m_txtLevelLimit)
        m_txtLevelLimit->setText(text("levelLimit") + level);
    if (m_txtVoice) {
        const std::string args[] = {voiceOff() ? "关" : "开"};
        m_txtVoice->setText(text("isVoiceOpen", args));
    }
    if (m_txtName)
        m_txtName->setText(player ? player->playerName : "");
}

// Like the stored key, m_isVoiceOpen is true when the sound is off, here after the click has
// flipped it.
void PlayerSettingUI::onClickVoice()
{
    m_isVoiceOpen = !voiceOff();
    setVoiceOff(m_isVoiceOpen);
    if (m_btnVoice)
        m_btnVoice->setIsSelected(m_isVoiceOpen);
    // Turning the sound off zeroes the sound manager's volumes but writes just the switch to the
    // record, so the next click can read the stored levels back.
    if (m_isVoiceOpen) {
        engine::GameSoundManager::setMusicVolume(0);
        engine::GameSoundManager::setEffectVolume(0);
    } else {
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
        // The stored volumes through the one rule that reads them (clamped to 0..1).
        const auto [music, effect] = GameContext::volumes();
        engine::GameSoundManager::setMusicVolume(music);
        engine::GameSoundManager::setEffectVolume(effect);
    }
    engine::GameSoundManager::updateMusicVolume();
    GameContext::saveUserConfig();
    if (m_txtVoice) {
        const std::string args[] = {m_isVoiceOpen ? "关" : "开"};
        m_txtVoice->setText(text("isVoiceOpen", args));
    }
}

// The layer sits at child 0, so the panel comes out from behind the window. Its x goes back to 0
// first, so each call plays the slide from the start, even for a panel that is already out.
void PlayerSettingUI::slideOut(std::string_view panelName)
{
    auto panel = ui::KvUIManager::getRegedUIInstance(panelName);
    if (!panel)
        return;
    // The last argument keeps the panels from being disposed: they stay registered and are slid
    // out again later.
    m_infoSprite->removeChildren(0, -1, false);
    addChildAt(m_infoSprite, 0);
    m_infoSprite->setX(0);
    m_infoSprite->setY(SLIDE_Y);
    m_infoSprite->addChild(panel);
    ui::slideTo(m_infoUITween, m_infoSprite, SLIDE_TIME, SLIDE_X, m_infoSprite->y());
}

void PlayerSettingUI::onClickChange()
{
    // The picker is made with the registries but built from its layout on first use.
    auto panel = ui::KvUIManager::getRegedUIInstance(HeadSetting::REG_UI_NAME);
    if (!panel)
        return;
    // The layout may arrive after the window is gone, and the pick callback stays in the picker
    // long after this click. Weak pointers make both do nothing then, and keep the picker from
    // holding the window alive.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    panel->requireLayout([weak](bool built) {
        auto self = std::static_pointer_cast<PlayerSettingUI>(weak.lock());
        if (!self || !built)
            return;
        if (HeadSetting* picker = HeadSetting::inc()) {
            picker->setOnPicked([weak](std::int32_t headIndex) {
                if (auto settings = std::static_pointer_cast<PlayerSettingUI>(weak.lock()))
                    settings->fresh(headIndex);
            });
            // The grids are refreshed before the slide, so the picker comes out with its cells
            // already up to date.
            picker->freshList();
        }
        self->slideOut(HeadSetting::REG_UI_NAME);
    });
}

void PlayerSettingUI::onClickSetting()
{
    auto panel = ui::KvUIManager::getRegedUIInstance(ui::WindowName::SelectSetting);
    if (!panel)
        return;
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    panel->requireLayout([weak](bool built) {
        if (auto self = std::static_pointer_cast<PlayerSettingUI>(weak.lock()); self && built)
            self->slideOut(ui::WindowName::SelectSetting);
    });
}

void PlayerSettingUI::onClickClose()
{
    // Read before clearHeadIndex, which resets it. With head 3 on the record a pick of 5 is sent
    // and a pick of 3 is not; without a record any pick is sent.
    const std::int32_t picked = HeadSetting::HeadIndex();
    const auto& player = LocalPlayerManager::localPlayerInfo();
    // Only a head other than the one the player has is worth a request; the pick is spent once sent.
    if (picked != -1 && (!player || picked != player->currHeadIndex)) {
        if (net::GameClient* client = GameContext::gameClient()) {
            auto request = std::make_shared<net::messages::ChangeHeadIconRequest>();
            request->headIndex = picked;
            client->sendNetComamnd(request);
        }
    }
    // Cleared at every close, sent or not, so that an old pick cannot go out with a later one.
    HeadSetting::clearHeadIndex();
    // A slide still under way would go on moving the layer after the close, so it is taken out of
    // the juggler first. The reset with a null target then lets go of the sprite.
    if (m_infoUITween) {
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_infoUITween);
        m_infoUITween->reset(nullptr, 0);
    }
    m_infoSprite->removeChildren(0, -1, false);
    // The handlers go with the close; the next onShowUI makes them again.
    removeListen();
    ui::KvUIManager::closeUI(REG_UI_NAME);
}

} // namespace kv::game
