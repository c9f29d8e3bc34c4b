/*
 * Runs the campaign map screen: it lays out the header controls, shows a level map's pieces over
 * its picture, and stands or walks the player's role on the right stage. Stage results from the
 * server go to StagePassFlow, which is given this window to act through, while notices about the
 * player refresh the header, the role or the chest button here. Construction binds the layout's
 * children and listeners, onConstructed builds the map layers, and onShowUI brings them up to date
 * on each showing. The piece map, the picture and the role follow the model's player stage, and
 * m_roleAtPieceCode remembers the stage the role was last put on. Timed work runs on the UI
 * clock's juggler, which may be null and is tested before each add or remove.
 */
#include "world/ActMapUI.h"

#include <cmath>

#include "base/DateUtil.h"
#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/res/PreloadedBag.h"
#include "engine/basic/KvEng.h"
#include "engine/core/KvActDirDisplay.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "engine/map/KvMapDisplay.h"
#include "engine/sound/GameSoundManager.h"
#include "engine/texture/KvTextureManager.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/macro/ClientActionMacro.h"
#include "game/map/ActMapManager.h"
#include "game/map/ActMapTypeEnum.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "kit/ProgressBar.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/TouchTipsManager.h"
#include "world/ActLevelMapPassUI.h"
#include "world/ActMapNameBar.h"
#include "world/ActMapStagePath.h"
#include "world/ActMapUIInternal.h"
#include "world/ActShowMessUI.h"
#include "world/ChestMapUI.h"
#include "world/VoskWorldMapUI.h"
#include "world/arena/ArenaUI.h"

namespace kv::world {

using base::JSONUtil;
using ui::DiversityManager;
using namespace net::messages;

namespace {

constexpr std::string_view kArtBag = "#ActMapUI";

// The screen's atlas, fetched once when the run makes the screen: nothing else loads it.
void preloadArt()
{
    // The picture and its .xml are both named from UI_RES, the same name the frame lookups use, so
    // the two have to be loaded as a pair.
    base::preloadBag(kArtBag, {std::string(ActMapUI::UI_RES), std::string(ActMapUI::UI_RES) + ".xml"},
                     base::PreloadedArt::InMemory, "campaign");
}

// Width of the running engine's scene, or the design width GAME_SIZE while no engine exists, so
// layout sums have a usable figure either way.
double sceneWidth()
{
    const engine::KvEng* eng = engine::KvEng::current();
    return eng ? eng->sceneWidth() : ActMapUI::GAME_SIZE;
}

// Same fallback as the width. The value also sets the dividing line in onParseUIComponent, and so
// decides which controls follow the top edge of the view.
double sceneHeight()
{
    const engine::KvEng* eng = engine::KvEng::current();
    return eng ? eng->sceneHeight() : ActMapUI::GAME_HEIGHT;
}

// Running time of an effect, or 0 when there is none to wait for. The cast gives null both for a
// null pointer and for an object that is not a KvEffect, so one test covers the two cases.
double effectLength(const std::shared_ptr<scene::DisplayObject>& effect)
{
    if (const auto* kv = dynamic_cast<const engine::KvEffect*>(effect.get()))
        return kv->effectTimeLimit();
    return 0;
}

} // namespace

// Binds layout children to fields by name, and the later code tests those fields before using
// them. The client may be null: no listener is then registered, and commands from the flow are
// dropped.
ActMapUI::ActMapUI(game::CampaignModel& model, ActMapSurroundings& surroundings, net::GameClient* client,
                   StagePassClocks clocks)
    : KvUIBase(LAYOUT)
    , m_model(model)
    , m_surroundings(surroundings)
    , m_clocks(clocks)
    , m_actMapTextureManager(std::make_unique<engine::KvTextureManager>(0))
    , m_spCycleStart(base::Environment::getTimer())
    , m_uiSprivate(std::make_shared<scene::Sprite>())
{
    preloadArt();
    // The flow has to exist before addListener runs, because the message handlers call it without
    // a null test. Its sender keeps the plain client pointer, so the client must outlive any
    // command the flow sends.
    m_flow = std::make_unique<StagePassFlow>(model, *this, surroundings, clocks,
                                             [client](std::shared_ptr<net::NetCommand> command) {
                                                 if (client)
                                                     client->sendNetComamnd(std::move(command));
                                             });
    member("goButton", m_goButton);
    member("worldButton", m_worldButton);
    member("backButton", m_backButton);
    member("spButton", m_spButton);
    member("button_addGold", m_buttonAddGold);
    member("but_expTips", m_butExpTips);
    member("expBar", m_expBar);
    member("imageGold", m_imageGold);
    member("imageLevelStar", m_imageLevelStar);
    member("areaName", m_areaName);
    member("txtfightingNum", m_txtfightingNum);
    member("txtGold", m_txtGold);
    member("txtSP", m_txtSP);
    member("txtPlayerLevel", m_txtPlayerLevel);
    member("txtExpBarTips", m_txtExpBarTips);
    member("funcAdvance0", m_funcAdvance0);
    member("funcAdvance1", m_funcAdvance1);
    member("funcAdvance2", m_funcAdvance2);
    member("pointPrompt", m_pointPrompt);
    member("chestButton", m_chestButton);
    if (client)
        addListener(*client);
    // The guide's macros may call these two by name.
    game::ClientActionMacro::regMacroMethod(REG_UI_NAME, "closeCheckHas4Mer", [this](const std::vector<std::string>&) {
        closeCheckHas4Mer();
        return true;
    });
    game::ClientActionMacro::regMacroMethod(REG_UI_NAME, "closeCheckhas4Mer1", [this](const std::vector<std::string>&) {
        closeCheckhas4Mer1();
        return true;
    });
}

// Detaches whatever could still call into the window once it is gone: macros, tweens, the
// per-frame ticker and the side menu.
ActMapUI::~ActMapUI()
{
    // Both macros capture this window, and they are taken out together under the name they were
    // registered with.
    game::ClientActionMacro::unregMacroMethods(REG_UI_NAME);
    for (const auto& tween : {m_tween0, m_tween1, m_tween2, m_levelStarIconTween, m_goldIconTween})
        if (tween && m_clocks.ui)
            m_clocks.ui->remove(tween);
    // This tween calls onRoleMoving and onRoleMoveDone on the window, so left on the juggler it
    // would reach a destroyed object.
    if (m_roleMoveTween && m_clocks.ui)
        m_clocks.ui->remove(m_roleMoveTween);
    // The ticker holds a bare reference to the window, so it may not stay on the juggler any
    // longer than the window lives.
    if (m_friendsTicker && m_clocks.ui)
        m_clocks.ui->remove(m_friendsTicker);
    // The menu hears the client and the prompt timer: it stops with the screen that carried it.
    if (m_right)
        m_right->destory();
}

namespace {

// Puts the screen's per-frame step on a juggler without making the window an animatable itself.
class FriendsTicker : public scene::IAnimatable {
public:
    explicit FriendsTicker(ActMapUI& screen)
        : m_screen(screen)
    {
    }
    void advanceTime(double time) override { m_screen.advanceTime(time); }

private:
    // Not owned. The window holds the ticker and takes it off the juggler both on closing and on
    // destruction, which keeps this reference valid.
    ActMapUI& m_screen;
};

} // namespace

// Makes the object for a layout child according to its kind, or returns null for a kind not
// handled here. Location points are tested first, so their base is not looked at: one called
// "imageGold" becomes an Image with an empty texture to be filled later, while one called
// "pointPrompt" becomes a bare Sprite that can hold children.
ui::KvUIBase::DisplayObjectPtr ActMapUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name.starts_with("image"))
            return std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
        return std::make_shared<scene::Sprite>();
    }
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child, act_map_ui::FRAME_SCALE);
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child, ui::WindowKit::Size::Frame, act_map_ui::FRAME_SCALE);
    return nullptr;
}

// Gathers the built children into one interface layer and notes those in the upper half, which
// onConstructed later moves with the top of the view. The test is strict: in a scene 640 high, a
// child at y 319 is noted and one at y 320 is not.
void ActMapUI::onParseUIComponent(const ui::LayoutChild& /*child*/, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    m_uiSprivate->addChild(object);
    if (object->y() < sceneHeight() / 2)
        m_topUIList.push_back(object);
}

// Finishes the window once its children are known: fits the controls to the view, builds the map
// layers under them, then wires buttons and tips. The piece map must be in place before the
// picture, which copies its scale and position.
void ActMapUI::onConstructed()
{
    if (m_txtfightingNum)
        m_txtfightingNum->setFontName(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT);
    if (m_txtfightingNum) // shrinks to fit rather than dropping the last digits
        m_txtfightingNum->setAutoScale(true);
    addChild(m_uiSprivate);
    // The view's offset moves controls out to the real edges: the upper ones add view.y, the back
    // button adds view.x and the go button subtracts it. With view.x at -40, a back button at 20
    // goes to -20 and a go button at 900 goes to 940.
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    for (const auto& top : m_topUIList)
        top->setY(top->y() + view.y);
    if (m_backButton)
        m_backButton->setX(m_backButton->x() + view.x);
    if (m_worldButton) {
        m_worldButton->setY(m_worldButton->y() - view.y);
        m_worldButton->setX(m_worldButton->x() + view.x);
        m_worldButton->setY(m_worldButton->y() - m_worldButton->height());
    }
    if (m_goButton) {
        m_goButton->setX(m_goButton->x() - view.x);
        m_goButton->setY(m_goButton->y() - view.y);
    }
    if (m_pointPrompt)
        m_pointPrompt->setX(m_pointPrompt->x() + view.x);

    // What the piece map needs for drawing: frames from this screen's atlas at the shared scale,
    // effects parented to the container it names, an empty texture and the juggler, which can be
    // null.
    PieceArt art;
    art.frame = [](std::string_view frame) {
        return ui::UITextureCache::getSubUITextureByRes(UI_RES, frame, act_map_ui::FRAME_SCALE);
    };
    art.effect = [](std::string_view code, std::int32_t loop, scene::DisplayObjectContainer* at) {
        return ui::KvUIManager::showUIEffect(code, 0, 0, nullptr, loop, {}, at);
    };
    art.empty = [] { return ui::UITextureCache::emptyTexture(); };
    art.juggler = m_clocks.ui;
    // The piece map's way back into this window. putRoleOnPlayerStage passes false, so the role is
    // set down on the player's stage instead of walking there, and friends are added when the map
    // reports itself revealed.
    ActMapPieceMap::Screen screen;
    screen.checkActMap = [this] { m_flow->checkActMap(false); };
    screen.putRoleOnPlayerStage = [this] { setRolePiece(m_model.playerAtActMapCode(), false); };
    screen.revealed = [this] { addMapFriends(); };
    screen.plotPlaying = [this] { return m_surroundings.plotPlaying(); };
    m_pieceMap = std::make_shared<ActMapPieceMap>(m_model, art, sceneWidth(), sceneHeight(), screen);
    addChildAt(m_pieceMap, 0);
    // The larger of the two ratios is used, so the map covers the view both ways and overhangs in
    // one direction. For a 960 by 640 scene in a 1136 by 640 view the ratios are about 1.18 and 1,
    // which makes the map 1136 wide and about 757 high.
    const double scale = view.width / sceneWidth() > view.height / sceneHeight() ? view.width / sceneWidth()
                                                                                 : view.height / sceneHeight();
    // An empty view would scale the map down to nothing, so in that case it keeps its own scale
    // and position.
    if (view.width > 0 && view.height > 0) {
        m_pieceMap->setScaleX(scale);
        m_pieceMap->setScaleY(scale);
        m_pieceMap->setX(std::min(view.x, view.y));
        m_pieceMap->setY(std::min(view.x, view.y));
    }
    m_bgImg = std::make_shared<engine::KvMapDisplay>("", m_actMapTextureManager.get());
    m_bgImg->setTouchable(false);
    // Scale and position are copied from the piece map so that the picture and the stages drawn on
    // it line up. A change to one has to be made to the other.
    m_bgImg->setScaleX(m_pieceMap->scaleX());
    m_bgImg->setScaleY(m_pieceMap->scaleY());
    m_bgImg->setX(m_pieceMap->x());
    m_bgImg->setY(m_pieceMap->y());
    // Inserted at index 0 after the piece map took that place, which gives the order from the
    // back: picture, pieces, interface.
    addChildAt(m_bgImg, 0);
    // Moves each icon's pivot to its middle and shifts its position by the same amount, so it
    // looks unmoved but swells around its centre. Halves are cut to whole pixels: a width of 45.6
    // becomes 45, then 22.5, then 22.
    for (scene::DisplayObject* icon : {m_imageGold.get(), m_imageLevelStar.get()}) {
        if (!icon)
            continue;
        const double w = std::floor(std::trunc(icon->width()) / 2), h = std::floor(std::trunc(icon->height()) / 2);
        icon->setPivotX(w);
        icon->setX(icon->x() + w);
        icon->setPivotY(h);
        icon->setY(icon->y() + h);
    }
    if (m_imageLevelStar) {
        // Read after the pivot shift, so the point is the icon's centre and not its corner. The
        // tween is only created here and is not yet on the juggler.
        m_effExpPoint = {m_imageLevelStar->x(), m_imageLevelStar->y()};
        m_levelStarIconTween = std::make_shared<scene::Tween>(m_imageLevelStar, SWELL_TIME);
    }
    if (m_imageGold) {
        m_effGoldPoint = {m_imageGold->x(), m_imageGold->y()};
        m_goldIconTween = std::make_shared<scene::Tween>(m_imageGold, SWELL_TIME);
    }
    // Stays hidden until refreshCanFetchAward finds a chest that can be opened.
    if (m_chestButton)
        m_chestButton->setVisible(false);
    m_mapNameBar = std::make_shared<ActMapNameBar>(m_model, ui::WindowKit::image(UI_RES, "mapNameBorder"), m_clocks.ui);
    if (m_txtExpBarTips)
        m_txtExpBarTips->setVisible(false);
    // Ties a button's trigger to a method of this window. A button missing from the layout is
    // passed over, and what subscribe returns is kept in m_buttons.
    const auto on = [this](const auto& button, void (ActMapUI::*fn)()) {
        if (button)
            m_buttons.push_back(
                button->subscribe(scene::Event::TRIGGERED, [this, fn](scene::Event&) { (this->*fn)(); }));
    };
    on(m_buttonAddGold, &ActMapUI::onClickOpenCoinToDiamond);
    on(m_spButton, &ActMapUI::onClickSp);
    on(m_goButton, &ActMapUI::onClickGO);
    on(m_backButton, &ActMapUI::onClickClose);
    on(m_worldButton, &ActMapUI::onClickSelectAct);
    on(m_chestButton, &ActMapUI::onClickChest);
    // The tips read the figures when they open; the window outlives the registration.
    if (m_butExpTips)
        ui::TouchTipsManager::regTouchTips(m_butExpTips, "", [this] { return expTipsFun(); });
    if (m_spButton)
        ui::TouchTipsManager::regTouchTips(m_spButton, "", [this] { return spFun(); });
    for (const auto& point : {m_funcAdvance0, m_funcAdvance1, m_funcAdvance2})
        if (point)
            point->setX(point->x() - view.x);
    // The surroundings may supply no menu, hence the test here and wherever m_right is used. When
    // there is one it shares the row of the sp button, or sits at 0 without that button, and
    // follows the view's right edge as the go button does.
    m_right = m_surroundings.makeRightMenu();
    if (m_right) {
        m_right->setX(GAME_SIZE - view.x - RIGHT_MENU_INSET);
        m_right->setY(m_spButton ? m_spButton->y() : 0);
        m_uiSprivate->addChild(m_right);
    }
}

// Sends stage results to the flow and handles the player's own changes here. Changes of figures go
// to onPlayerCMD with a number that tells them apart: 260 for level, 261 for gold, 262 for
// experience and 263 for sp. The handlers capture this window and stay registered while it is
// closed.
void ActMapUI::addListener(net::GameClient& client)
{
    auto& c = m_commands;
    c.push_back(client.on<ActMapPassCheckNotify>([this](const ActMapPassCheckNotify& m) { m_flow->onActMapCheck(m); }));
    c.push_back(client.on<PassActMapAnswer>([this](const PassActMapAnswer& m) { m_flow->onActMapPassAnswer(m); }));
    c.push_back(
        client.on<ActLevelMapPassNotify>([this](const ActLevelMapPassNotify& m) { m_flow->onActLevelMapPass(m); }));
    c.push_back(client.on<PlayerLevelUpNotify>([this](const PlayerLevelUpNotify&) { onPlayerCMD(260); }));
    c.push_back(client.on<PlayerExpCheckNotify>([this](const PlayerExpCheckNotify&) { onPlayerCMD(262); }));
    c.push_back(client.on<PlayerSpCheckNotify>([this](const PlayerSpCheckNotify&) { onPlayerCMD(263); }));
    c.push_back(client.on<PlayerGoldCheckNotify>([this](const PlayerGoldCheckNotify&) { onPlayerCMD(261); }));
    c.push_back(client.on<PlayerCounterCheckNotify>([](const PlayerCounterCheckNotify&) {}));
    // The role is built afresh, since buildRole is where the soul equip code is read and applied.
    c.push_back(client.on<UseWeaponNotify>([this](const UseWeaponNotify&) { checkPieceRole(); }));
    c.push_back(client.on<PlayerGoldCheckNotify>([](const PlayerGoldCheckNotify&) {}));
    c.push_back(client.on<PlayerLevelUpNotify>([](const PlayerLevelUpNotify&) {}));
    c.push_back(client.on<UpgradeWeaponAnswer>([](const UpgradeWeaponAnswer&) {}));
    c.push_back(client.on<WeaponCheckNotify>([](const WeaponCheckNotify&) {}));
    c.push_back(client.on<UpgradeWeaponSlotAnswer>([](const UpgradeWeaponSlotAnswer&) {}));
    c.push_back(client.on<ActMapFriendsNotify>([this](const ActMapFriendsNotify&) { onFriendsNotify(); }));
    c.push_back(client.on<PlayerScoreChangeNotify>([this](const PlayerScoreChangeNotify&) {
        if (m_txtfightingNum)
            m_txtfightingNum->setText(std::to_string(game::LocalPlayerManager::fightingNum()));
    }));
    // Updates the icon on the existing role. Nothing is lost when there is no role yet, because
    // buildRole reads the VIP level itself.
    c.push_back(client.on<PlayerVipCheckNotify>([this](const PlayerVipCheckNotify&) {
        if (const auto& player = game::LocalPlayerManager::localPlayerInfo(); m_role && player)
            m_role->setAndShowVipIcon(static_cast<std::int32_t>(player->vipLevel));
    }));
    // Uses the id carried by the notice instead of asking the surroundings. Before the first role
    // exists the notice is passed over, and the next showing builds the role for the leader known
    // then.
    c.push_back(client.on<PlayerLeaderChangeNotify>([this](const PlayerLeaderChangeNotify& m) {
        if (m_role && !m.leaderMerId.empty())
            buildRole(m.leaderMerId);
    }));
    // After the model's own listener: the marker reads the lists it has just kept.
    c.push_back(
        client.on<FetchLevleMapAwardNotify>([this](const FetchLevleMapAwardNotify&) { refreshCanFetchAward(); }));
    c.push_back(client.on<ActMapInfoCheckNotify>([this](const ActMapInfoCheckNotify&) { refreshCanFetchAward(); }));
    c.push_back(client.on<EnterWorldAnswer>([this](const EnterWorldAnswer& m) { onWordConfig(m.clientConfig); }));
}

// Refreshes the whole screen on each showing. The role comes before the flow's checks, which may
// move it, and the chat button comes last so that its layer order can be settled against a window
// opened at the start.
void ActMapUI::onShowUI()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    // Only a level 1 player gets this window; the end of the method keeps it above the chat
    // button.
    if (player && player->level == 1)
        ui::KvUIManager::showUI(ui::WindowName::ContinualSkill, true, false);
    // Set ahead of the flow's checks, because onStage answers false until this flag is up.
    m_isOpenUI = true;
    // The window system's own shown flag goes with it: the guide and the player's script read that one.
    KvUIBase::onShowUI();
    m_surroundings.closeTown();
    // Shown before the role existed: the walkers are built once it does.
    if (!m_role)
        m_needRefreshFriends = true;
    // Rebuilds the role on each showing if a leader is known, so a hero or soul equip changed in
    // the meantime is picked up.
    checkPieceRole();
    writeHeader();
    m_flow->checkActMap(false);
    refreshCanFetchAward();
    // A screen made after the enter-world answer builds its slots the first time it shows.
    flushAdvance();
    refreshMapFriends();
    resetFriendsWalk();
    // The flag keeps the ticker from being added twice when the window is shown again without a
    // close in between. The ticker object itself is made once and reused.
    if (m_model.isOpenFriendShow() && m_clocks.ui && !m_onUiJuggler) {
        if (!m_friendsTicker)
            m_friendsTicker = std::make_shared<FriendsTicker>(*this);
        m_clocks.ui->add(m_friendsTicker);
        m_onUiJuggler = true;
    }
    m_flow->checkActMapPass();
    // The level-up effect is held back while battle bonus times remain.
    if (m_surroundings.battleBonusTimes() < 1)
        m_flow->checkLevelUpEffect();
    // The role may have just been rebuilt, so the facing from its last move is put back on it.
    if (m_role)
        m_role->setDir(m_currentDir);
    ui::KvUIManager::showUI(ui::WindowName::ChatBtn, false, false);
    // A new player's formation screen stays over the chat button, not under it.
    auto chat = ui::KvUIManager::getRegedUIInstance(ui::WindowName::ChatBtn);
    auto formation = ui::KvUIManager::getRegedUIInstance(ui::WindowName::ContinualSkill);
    // Child indexes can be compared only inside one container, so both windows must share a
    // parent, and the formation screen must really be showing.
    if (chat && formation && chat->parent() && formation->parent() == chat->parent() && formation->thisUiIsShow()) {
        scene::DisplayObjectContainer* layer = chat->parent();
        const std::int32_t at = layer->getChildIndex(formation.get());
        // Putting the chat button at the formation screen's index pushes that screen up by one.
        // With formation at 3 and chat at 5, chat goes to 3 and formation to 4. If chat is already
        // lower, nothing moves.
        if (at >= 0 && at < layer->getChildIndex(chat.get()))
            layer->setChildIndex(chat.get(), at);
    }
}

// Stops the per-frame step but leaves the role, the map and the listeners as they are, so notices
// are still handled while the window is hidden.
void ActMapUI::onCloseUI()
{
    m_isOpenUI = false;
    if (m_onUiJuggler && m_clocks.ui)
        m_clocks.ui->remove(m_friendsTicker);
    m_onUiJuggler = false;
    KvUIBase::onCloseUI();
}

void ActMapUI::recoveryToInit() { m_isFlushAdvance = true; }

// Empties the window of one player's data while keeping its layout, buttons and listeners, so the
// same instance can be filled again by a later showing. Anything new that is kept per player has
// to be cleared here too.
void ActMapUI::clearPlayerState()
{
    m_flow->reset();
    if (m_pieceMap) {
        // Removal goes by the id buildRole gave the role, and is done while m_role still tells
        // whether there is one on the map.
        if (m_role)
            m_pieceMap->removeRoleById(std::string(ROLE_ID));
        m_pieceMap->clearPieceMap();
    }
    m_model.setShownLevelMapCode({});
    m_role.reset();
    // Must go together with the role: setRolePiece returns at once for a code equal to this one,
    // so a leftover code would keep a new role from being placed on that stage.
    m_roleAtPieceCode.clear();
    if (m_bgImg)
        m_bgImg->setDisplayByFrameUrd("", m_actMapTextureManager.get());
    for (const auto& text : {m_txtGold, m_txtSP, m_txtPlayerLevel, m_txtfightingNum, m_areaName})
        if (text)
            text->setText("");
    if (m_expBar)
        m_expBar->setValue(0);
    m_userConfig.SetNull();
    clearFriends();
    m_needRefreshFriends = false;
    // The loop depends on removePrompt taking the named entry out of m_promptArray. The name is
    // copied first so that it does not hang on the prompt being removed.
    while (!m_promptArray.empty())
        removePrompt(std::string(m_promptArray.front()->name()));
    for (const auto& tween : {m_tween0, m_tween1, m_tween2})
        if (tween && m_clocks.ui)
            m_clocks.ui->remove(tween);
    // Only the contents go. The slots are layout children that stay in place to be filled again,
    // which the raised m_isFlushAdvance asks for.
    for (const auto& slot : {m_funcAdvance0, m_funcAdvance1, m_funcAdvance2})
        if (slot)
            slot->removeChildren(0, -1, true);
    m_funcArr.clear();
    m_funcsArr.clear();
    m_pointList.clear();
    m_isFlushAdvance = true;
    if (m_chestButton)
        m_chestButton->setVisible(false);
    if (m_spEffect) {
        m_spEffect->removeFromParent(true);
        m_spEffect.reset();
    }
}

// Gives a guide target's place in this window's coordinates. Only names listed in GUIDE_TARGETS
// are searched for among the children; a name not found goes to the side menu if that is open, and
// otherwise the answer is empty. resultPoint is optional and receives the same point when given.
std::optional<scene::Point> ActMapUI::getElementPoint(std::string_view targetName, scene::Point* resultPoint)
{
    scene::DisplayObject* target = nullptr;
    for (const std::string_view name : GUIDE_TARGETS)
        if (name == targetName)
            target = findChild(name);
    if (!target) {
        // A name only the right-side menu knows is answered by it while it is open.
        if (m_right && m_surroundings.rightMenuOpen(*m_right))
            return m_right->getElementPoint(targetName, resultPoint);
        return std::nullopt;
    }
    const scene::Matrix m = target->getTransformationMatrix(this);
    // Carries the target's local origin through its matrix to this window, so parents' offsets and
    // scales are included. The result is that origin, not the target's centre.
    const scene::Point p = m.transformPoint({0, 0});
    if (resultPoint) {
        *resultPoint = p;
        return *resultPoint;
    }
    return p;
}

std::string ActMapUI::currentPieceMapCode() const
{
    return m_pieceMap ? m_pieceMap->currentLevelMapCode() : std::string();
}

// Switches the screen to a level map: the pieces first, then the picture, the area's name and the
// name bar. Does nothing before onConstructed has built the piece map.
void ActMapUI::setLevelMap(const std::string& levelMapCode)
{
    if (!m_pieceMap)
        return;
    m_pieceMap->showPieceMap(levelMapCode, m_model.playerAtActMapCode(), false);
    // The model is told the code the piece map reports, not the one asked for, so it records what
    // is really on show.
    m_model.setShownLevelMapCode(m_pieceMap->currentLevelMapCode());
    m_pieceMap->setPassedActMapIndex(m_model.getActMapIndex(m_model.playerAtActMapCode()));
    // The picture and the names come from this record; the pieces were switched above without it.
    const rapidjson::Value* record = m_model.getLevelMapConfig(levelMapCode);
    if (!record)
        return;
    const std::string res = JSONUtil::getStr(record, {"mapRes"});
    // The picture's name comes with the content: one that could leave the content folder is not loaded.
    if (platform::FileRoot::isSafe(res) && m_bgImg)
        m_bgImg->setDisplayByFrameUrd(res, m_actMapTextureManager.get());
    else if (!res.empty())
        platform::logWarning("campaign: level map " + levelMapCode + " names an unsafe picture; none is shown");
    if (m_areaName)
        m_areaName->setText(JSONUtil::getStr(record, {"levelMapName"}));
    // Placed at the middle of the scene and 100 higher: for 960 by 640 that is 480, 220.
    if (m_mapNameBar)
        m_mapNameBar->setAndShowMapName(levelMapCode, *this, sceneWidth() * 0.5, sceneHeight() * 0.5 - 100);
}

// Builds the role for the current leader. With no leader known, m_role stays as it was and may be
// null, so a caller has to test it afterwards.
void ActMapUI::checkPieceRole()
{
    const std::string leader = m_surroundings.leaderMerId();
    if (leader.empty())
        return;
    buildRole(leader);
}

// Replaces the role on the map with one for the given hero. The old role leaves before the new one
// arrives because both carry the same id. A hero without configuration leaves the map with no role
// and m_role null.
void ActMapUI::buildRole(const std::string& leaderId)
{
    if (!m_pieceMap)
        return;
    if (m_role)
        m_pieceMap->removeRoleById(m_role->id());
    m_role = game::GameMercenary::create(leaderId);
    if (!m_role) {
        platform::logWarning("campaign: no hero configuration for the leader " + leaderId);
        return;
    }
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (const std::string soul = m_surroundings.usedSoulEquipCode(); !soul.empty())
        m_role->setSoulEquip(soul);
    if (player) {
        m_role->setAndShowLabel(player->playerName, false);
        m_role->setAndShowVipIcon(static_cast<std::int32_t>(player->vipLevel));
    }
    // The id has to be set before the role joins the map, since later removal finds it by that id.
    m_role->setId(std::string(ROLE_ID));
    m_pieceMap->addRoleToMap(m_role, m_model.getNowMaxActMapIndex(), false);
    // A role belongs on the player's stage only if the shown map has a piece for it. Otherwise the
    // remembered code is cleared, so that the next setRolePiece call is not taken for a repeat.
    if (ActMapPiece* piece = m_pieceMap->getPieceByActMapCode(m_model.playerAtActMapCode())) {
        m_role->setX(piece->targetX());
        m_role->setY(piece->targetY());
        m_roleAtPieceCode = m_model.playerAtActMapCode();
    } else {
        m_roleAtPieceCode.clear();
    }
}

// Puts the role on a stage's piece, walking there if showMove is set and a UI juggler exists, or
// at once if not. A repeat of the last code returns immediately, so calling again does not restart
// a walk.
void ActMapUI::setRolePiece(const std::string& code, bool showMove)
{
    if (code == m_roleAtPieceCode || !m_pieceMap)
        return;
    ActMapPiece* piece = m_pieceMap->getPieceByActMapCode(code);
    if (!piece) {
        // The shown map has no such piece. The code is not recorded, so a later call with it will
        // try again once the piece is there.
        m_pieceMap->checkNextPath(m_model.playerAtActMapCode());
        return;
    }
    if (!m_role)
        checkPieceRole();
    if (!m_role) {
        // There is no role to move, but the stage is remembered. When a role can be built,
        // buildRole sets it on the player's stage itself.
        m_roleAtPieceCode = code;
        return;
    }
    // Taken before anything moves, because the direct placement below overwrites x and the facing
    // is worked out from the starting point.
    const double fromX = m_role->x();
    if (m_roleMoveTween && m_clocks.ui)
        m_clocks.ui->remove(m_roleMoveTween);
    // A walk still under way is dropped first, so that two tweens do not pull the role towards
    // different pieces.
    m_roleMoveTween.reset();
    if (showMove && m_clocks.ui) {
        m_roleMoveTween = std::make_shared<scene::Tween>(std::static_pointer_cast<scene::DisplayObject>(m_role),
                                                         StagePassFlow::ROLE_MOVE_TIME, scene::Transitions::LINEAR);
        m_roleMoveTween->moveTo(piece->targetX(), piece->targetY());
        m_roleMoveTween->setOnUpdate([this] { onRoleMoving(); });
        m_roleMoveTween->setOnComplete([this] { onRoleMoveDone(); });
        m_clocks.ui->add(m_roleMoveTween);
        // The walking action goes on until onRoleMoveDone brings back the default one.
        m_role->doAction(game::RoleAction::WALK, m_role->getActionDefaultTime(game::RoleAction::WALK), -1);
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::ACT_MAP_GO_WALK_SOUND_RES);
    } else {
        m_role->setX(piece->targetX());
        m_role->setY(piece->targetY());
    }
    // Compares the piece's x with the starting x, and a tie faces right: from 300, a piece at 300
    // gives right and one at 299 gives left. The result is kept for onShowUI to put on a rebuilt
    // role.
    m_currentDir = piece->x() >= fromX ? engine::KvActDirDisplay::DIR_RIGHT : engine::KvActDirDisplay::DIR_LEFT;
    m_role->setDir(m_currentDir);
    // For a direct placement this centres on the target. For a walk it centres on the start, and
    // onRoleMoving follows from there.
    m_pieceMap->setViewCenter(static_cast<std::int32_t>(m_role->x()), static_cast<std::int32_t>(m_role->y()));
    // Recorded when a walk begins and not when it ends, so the same request during the walk counts
    // as already met.
    m_roleAtPieceCode = code;
}

void ActMapUI::onRoleMoving()
{
    if (m_role && m_pieceMap)
        m_pieceMap->setViewCenter(static_cast<std::int32_t>(m_role->x()), static_cast<std::int32_t>(m_role->y()));
}

// Centres the view once more on the final position, then lets go of the tween and ends the walking
// action.
void ActMapUI::onRoleMoveDone()
{
    onRoleMoving();
    m_roleMoveTween.reset();
    if (m_role)
        m_role->doDefaultAction();
}

void ActMapUI::onClickGO() { m_flow->onClickGO(); }

void ActMapUI::onClickClose()
{
    // Counterpart of closeTown in onShowUI: the town is brought back before this window goes.
    m_surroundings.showTown();
    ui::KvUIManager::closeUI(REG_UI_NAME);
}

void ActMapUI::onClickSelectAct()
{
    // From here the map opens on the highest open elite area.
    if (auto map =
            std::dynamic_pointer_cast<VoskWorldMapUI>(ui::KvUIManager::getRegedUIInstance(VoskWorldMapUI::REG_UI_NAME)))
        map->setToMaxAct(true);
    ui::KvUIManager::showUI(ui::WindowName::VoskWorldMapUI, false, false);
}

void ActMapUI::onClickSp()
{
    // The button carries a touch tip as well, so the sp window opens only for a press that counts
    // as a tap.
    if (ui::TouchTipsManager::isTap(base::Environment::getTimer()))
        ui::KvUIManager::centerShowUI(ui::WindowName::playerSpUI, true);
}

void ActMapUI::onClickOpenCoinToDiamond() { ui::KvUIManager::centerShowUI(ui::WindowName::coinToDiamondUI, true); }

// Reads 0 while no player is loaded, as playerLevel does, so callers need no null test of their
// own.
std::int32_t ActMapUI::playerSp() const
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    return player ? player->sp : 0;
}

std::int32_t ActMapUI::playerLevel() const
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    return player ? static_cast<std::int32_t>(player->level) : 0;
}

// Needs both the open flag and a place in the display tree, as either can hold without the other.
bool ActMapUI::onStage() const { return m_isOpenUI && stage() != nullptr; }

bool ActMapUI::isCreatePath() const { return m_pieceMap && m_pieceMap->isCreatePath(); }

void ActMapUI::playSound(std::string_view res) { engine::GameSoundManager::playEffectSound(res); }

// Turns a request for a box into the matching message with its localised text. args is read at
// once, while onConfirm is copied into the callbacks because they run after this method has
// returned. Only BagLimit and AreaTimesFull use onConfirm.
void ActMapUI::showBox(Box box, std::vector<std::string> args, std::function<void()> onConfirm)
{
    const auto text = [&args](std::string_view section, std::string_view key) {
        return DiversityManager::getString(section, key, args);
    };
    ui::MessageBoxUI::Callback confirm;
    if (onConfirm)
        confirm = [onConfirm](const std::any&) { onConfirm(); };
    switch (box) {
    case Box::LiteNoSp:
        ui::MessageManager::showLiteMessage(text("MessageTitle", "figSpIsNull"));
        break;
    case Box::MustFightMercenary:
        ui::MessageManager::showMessageBox(
            text("actMapUI", "mustFightMercenary"), "",
            [](const std::any&) { ui::KvUIManager::showUI(ui::WindowName::mercenaryNewUI); }, {}, true);
        break;
    case Box::LevelNotEnough:
        ui::MessageManager::showMessageBox(text("actMapUI", "levelNotEnough"));
        break;
    case Box::BagLimit:
        ui::MessageManager::showMessageBox(text("actMapUI", "bagLimit"), "", confirm);
        break;
    case Box::AreaTimesFull:
        // This box can be answered either way, so the action runs only when the answer confirms.
        // The BagLimit callback runs it without looking at the answer.
        ui::MessageManager::showConfirmMessage(
            text("actMapUI", "areaTimesFull"), "",
            [onConfirm](ui::ConfirmBoxReturnInfo& answer) {
                if (answer.confirm && onConfirm)
                    onConfirm();
            },
            {}, true);
        break;
    }
}

// Opens a window by name and tells whether it is there. The arena goes through openArena, which
// also leaves it a way back to this window; an unregistered name gives false.
bool ActMapUI::openWindow(std::string_view name)
{
    if (name == ui::WindowName::ArenaUI && ui::KvUIManager::isRegUI(name)) {
        openArena();
        return true;
    }
    if (!ui::KvUIManager::isRegUI(name)) {
        ui::KvUIManager::showUI(name, true, true); // logs the missing window once
        return false;
    }
    return ui::KvUIManager::showUI(name, true, true) != nullptr;
}

void ActMapUI::closeWindow(std::string_view name) { ui::KvUIManager::closeUI(name); }

void ActMapUI::checkNextPath(const std::string& code)
{
    if (m_pieceMap)
        m_pieceMap->checkNextPath(code);
}

void ActMapUI::setPassedActMapIndex(std::int32_t index)
{
    if (m_pieceMap)
        m_pieceMap->setPassedActMapIndex(index);
}

// Plays the effect for a stage type at the middle of the scene and returns its length for the
// caller to wait on. The length is 0 when the type has no effect code or no effect came up, so
// nothing is waited for.
double ActMapUI::showEntryEffect(std::int32_t actType)
{
    const std::string* code = game::ActMapTypeEnum::getActMapTypeShowEffectCode(actType);
    if (!code || code->empty())
        return 0;
    return effectLength(ui::KvUIManager::showUIEffect(*code, static_cast<std::int32_t>(sceneWidth() / 2),
                                                      static_cast<std::int32_t>(sceneHeight() / 2), this, 1));
}

// Shows the gains 100 above the middle of the scene. The width is cut to a whole number before it
// is halved, so 961 gives 480. If no window of the expected type comes back, nothing is done.
void ActMapUI::showGains(const Gains& gains)
{
    auto window = std::dynamic_pointer_cast<ActShowMessUI>(ui::KvUIManager::showUI(ActShowMessUI::REG_UI_NAME));
    if (!window)
        return;
    window->showData(std::vector<std::int32_t>(gains.begin(), gains.end()));
    window->setX(static_cast<std::int32_t>(sceneWidth()) / 2);
    window->setY(static_cast<std::int32_t>(sceneHeight()) / 2 - 100);
}

void ActMapUI::showLevelMapPass(const std::string& actMapCode, const std::string& levelMapCode)
{
    auto window = std::dynamic_pointer_cast<ActLevelMapPassUI>(
        ui::KvUIManager::showUI(ActLevelMapPassUI::REG_UI_NAME, true, true, ui::KvUIManager::UI_LIST_1));
    if (window)
        window->setAtActMapCode(actMapCode, levelMapCode);
}

// Picks the level map whose chest the button opens, or an empty code for none. The player's own
// map comes first, then the first listed map not yet fetched: with nothing on the player's map and
// a list of A, fetched, and B, not fetched, the answer is B. The button's visibility and its click
// both ask here, so they agree.
std::string ActMapUI::waitingChest() const
{
    if (m_model.canFetchLevelMap(m_model.playerAtLevelMapCode()))
        return m_model.playerAtLevelMapCode();
    // A chest left behind when the player led on stays reachable: the world map has no rows to open it from.
    for (const std::string& code : m_model.canFetchLevelMaps())
        if (!m_model.hasFetchedLevelMap(code))
            return code;
    return {};
}

void ActMapUI::refreshCanFetchAward()
{
    if (m_chestButton)
        m_chestButton->setVisible(!waitingChest().empty());
}

void ActMapUI::onClickArena()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const std::int32_t open = m_surroundings.openArenaLevel();
    // The opening level itself is enough: with 20 required, level 20 goes in and level 19 gets the
    // message.
    if (player && static_cast<std::int32_t>(player->level) < open) {
        const std::vector<std::string> args{std::to_string(open)};
        ui::MessageManager::showLiteMessage(DiversityManager::getString("Condition", "playerLevelGE", args));
        return;
    }
    openArena();
}

// Both ways into the arena, onClickArena and openWindow, pass through here, so backUIName is set
// whichever is used. It is written after the window is shown and skipped if the instance is not an
// ArenaUI.
void ActMapUI::openArena()
{
    ui::KvUIManager::centerShowUI(ui::WindowName::ArenaUI, true);
    if (auto* arena = dynamic_cast<ArenaUI*>(ui::KvUIManager::getRegedUIInstance(ui::WindowName::ArenaUI).get()))
        arena->backUIName = std::string(REG_UI_NAME);
}

void ActMapUI::onClickChest()
{
    // Asked again at the click instead of being kept from when the button appeared, as the award
    // may have been fetched since.
    const std::string code = waitingChest();
    if (code.empty())
        return;
    auto window = std::dynamic_pointer_cast<ChestMapUI>(ui::KvUIManager::showUI(ChestMapUI::REG_UI_NAME, true, true));
    if (window)
        window->showChest(code);
}

// The effect is parented to the piece map and placed at the role's coordinates, so it takes on the
// map's scale. Without a role there is no place for it and nothing plays.
void ActMapUI::showLevelUpEffect()
{
    if (m_role && m_pieceMap)
        ui::KvUIManager::showUIEffect(LEVEL_UP_EFFECT, static_cast<std::int32_t>(m_role->x()),
                                      static_cast<std::int32_t>(m_role->y()), nullptr, 1, {}, m_pieceMap.get());
}

// Starts both teleport effects on the role and returns their lengths in order, so the caller can
// time what follows. An effect that did not start counts as 0, and so do both when there is no
// role.
std::array<double, 2> ActMapUI::showTeleport()
{
    if (!m_role)
        return {0, 0};
    const auto first = engine::KvEffectManager::showEffectOn(PASS_MAP_TELEPORT_EFF_1, m_role.get(), 0, 0, 1, 0, 0, 3,
                                                             ui::KvUIManager::uiEffectTextureManager());
    const auto second = engine::KvEffectManager::showEffectOn(PASS_MAP_TELEPORT_EFF_2, m_role.get(), 1, 0, 1, 0, 0, 3,
                                                              ui::KvUIManager::uiEffectTextureManager());
    return {first ? static_cast<double>(first->effectTimeLimit()) : 0.0,
            second ? static_cast<double>(second->effectTimeLimit()) : 0.0};
}

void ActMapUI::hideExpBarTip()
{
    if (m_txtExpBarTips)
        m_txtExpBarTips->setVisible(false);
}

} // namespace kv::world
