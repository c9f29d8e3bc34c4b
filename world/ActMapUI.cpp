#include "world/ActMapUI.h"

#include <cmath>

#include "base/DateUtil.h"
#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/core/KvActDirDisplay.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/KvMapDisplay.h"
#include "engine/sound/GameSoundManager.h"
#include "engine/texture/KvTextureManager.h"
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
#include "world/ActMapNameBar.h"
#include "world/ActMapStagePath.h"

namespace kv::world {

using base::JSONUtil;
using ui::DiversityManager;
using namespace net::messages;

namespace {

ActMapUI* s_inc = nullptr;
constexpr double FRAME_SCALE = 0.8;
constexpr std::string_view kArtBag = "#ActMapUI";

// The screen's atlas, fetched once when the run makes the screen: nothing else loads it.
void preloadArt()
{
    base::ResourceManager* manager = base::ResourceManager::instance();
    if (!manager || manager->getBag(kArtBag))
        return;
    std::shared_ptr<base::ResourceBag> bag = manager->getBag(kArtBag, true);
    if (!bag)
        return;
    bag->importResourceByUrd(std::string(ActMapUI::UI_RES));
    bag->importResourceByUrd(std::string(ActMapUI::UI_RES) + ".xml");
    try {
        bag->load(2);
    } catch (const std::exception& error) {
        platform::logWarning(std::string("campaign: the screen's atlas did not start loading: ") + error.what());
    }
}

std::string pad2(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::int32_t initSp() { return JSONUtil::getInt(game::NumberSetting::spConfig(), {"initSp"}); }

double sceneWidth()
{
    const engine::KvEng* eng = engine::KvEng::current();
    return eng ? eng->sceneWidth() : ActMapUI::GAME_SIZE;
}

double sceneHeight()
{
    const engine::KvEng* eng = engine::KvEng::current();
    return eng ? eng->sceneHeight() : ActMapUI::GAME_HEIGHT;
}

double effectLength(const std::shared_ptr<scene::DisplayObject>& effect)
{
    if (const auto* kv = dynamic_cast<const engine::KvEffect*>(effect.get()))
        return kv->effectTimeLimit();
    return 0;
}

} // namespace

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
    s_inc = this;
    preloadArt();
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
    if (client)
        addListener(*client);
}

ActMapUI::~ActMapUI()
{
    if (s_inc == this)
        s_inc = nullptr;
    if (m_roleMoveTween && m_clocks.ui)
        m_clocks.ui->remove(m_roleMoveTween);
}

ActMapUI* ActMapUI::inc() { return s_inc; }

ui::KvUIBase::DisplayObjectPtr ActMapUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name.starts_with("image"))
            return std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
        return std::make_shared<scene::Sprite>();
    }
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child, FRAME_SCALE);
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child, ui::WindowKit::Size::Frame, FRAME_SCALE);
    return nullptr;
}

void ActMapUI::onParseUIComponent(const ui::LayoutChild& /*child*/, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    m_uiSprivate->addChild(object);
    if (object->y() < sceneHeight() / 2)
        m_topUIList.push_back(object);
}

void ActMapUI::onConstructed()
{
    if (m_txtfightingNum)
        m_txtfightingNum->setFontName(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT);
    addChild(m_uiSprivate);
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

    PieceArt art;
    art.frame = [](std::string_view frame) {
        return ui::UITextureCache::getSubUITextureByRes(UI_RES, frame, FRAME_SCALE);
    };
    art.effect = [](std::string_view code, std::int32_t loop, scene::DisplayObjectContainer* at) {
        return ui::KvUIManager::showUIEffect(code, 0, 0, nullptr, loop, {}, at);
    };
    art.empty = [] { return ui::UITextureCache::emptyTexture(); };
    art.juggler = m_clocks.ui;
    ActMapStagePath::Screen screen;
    screen.checkActMap = [this] { m_flow->checkActMap(false); };
    screen.putRoleOnPlayerStage = [this] { setRolePiece(m_model.playerAtActMapCode(), false); };
    screen.revealed = [] {};
    m_pieceMap = std::make_shared<ActMapStagePath>(m_model, art, sceneWidth(), sceneHeight(), screen);
    addChildAt(m_pieceMap, 0);
    const double scale = view.width / sceneWidth() > view.height / sceneHeight() ? view.width / sceneWidth()
                                                                                 : view.height / sceneHeight();
    if (view.width > 0 && view.height > 0) {
        m_pieceMap->setScaleX(scale);
        m_pieceMap->setScaleY(scale);
        m_pieceMap->setX(std::min(view.x, view.y));
        m_pieceMap->setY(std::min(view.x, view.y));
    }
    m_bgImg = std::make_shared<engine::KvMapDisplay>("", m_actMapTextureManager.get());
    m_bgImg->setTouchable(false);
    m_bgImg->setScaleX(m_pieceMap->scaleX());
    m_bgImg->setScaleY(m_pieceMap->scaleY());
    m_bgImg->setX(m_pieceMap->x());
    m_bgImg->setY(m_pieceMap->y());
    addChildAt(m_bgImg, 0);
    for (scene::DisplayObject* icon : {m_imageGold.get(), m_imageLevelStar.get()}) {
        if (!icon)
            continue;
        const double w = std::floor(std::trunc(icon->width()) / 2), h = std::floor(std::trunc(icon->height()) / 2);
        icon->setPivotX(w);
        icon->setX(icon->x() + w);
        icon->setPivotY(h);
        icon->setY(icon->y() + h);
    }
    m_mapNameBar = std::make_shared<ActMapNameBar>(m_model, ui::WindowKit::image(UI_RES, "mapNameBorder"), m_clocks.ui);
    if (m_txtExpBarTips)
        m_txtExpBarTips->setVisible(false);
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
    // The tips read the figures when they open; the window outlives the registration.
    if (m_butExpTips)
        ui::TouchTipsManager::regTouchTips(m_butExpTips, "", [this] { return expTipsFun(); });
    if (m_spButton)
        ui::TouchTipsManager::regTouchTips(m_spButton, "", [this] { return spFun(); });
    for (const auto& point : {m_funcAdvance0, m_funcAdvance1, m_funcAdvance2})
        if (point)
            point->setX(point->x() - view.x);
}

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
    c.push_back(client.on<UseWeaponNotify>([this](const UseWeaponNotify&) { checkPieceRole(); }));
    c.push_back(client.on<PlayerGoldCheckNotify>([](const PlayerGoldCheckNotify&) {}));
    c.push_back(client.on<PlayerLevelUpNotify>([](const PlayerLevelUpNotify&) {}));
    c.push_back(client.on<UpgradeWeaponAnswer>([](const UpgradeWeaponAnswer&) {}));
    c.push_back(client.on<WeaponCheckNotify>([](const WeaponCheckNotify&) {}));
    c.push_back(client.on<UpgradeWeaponSlotAnswer>([](const UpgradeWeaponSlotAnswer&) {}));
    c.push_back(client.on<ActMapFriendsNotify>([](const ActMapFriendsNotify&) {}));
    c.push_back(client.on<PlayerScoreChangeNotify>([this](const PlayerScoreChangeNotify&) {
        if (m_txtfightingNum)
            m_txtfightingNum->setText(std::to_string(game::LocalPlayerManager::fightingNum()));
    }));
    c.push_back(client.on<PlayerVipCheckNotify>([this](const PlayerVipCheckNotify&) {
        if (const auto& player = game::LocalPlayerManager::localPlayerInfo(); m_role && player)
            m_role->setAndShowVipIcon(static_cast<std::int32_t>(player->vipLevel));
    }));
    c.push_back(client.on<PlayerLeaderChangeNotify>([this](const PlayerLeaderChangeNotify& m) {
        if (m_role && !m.leaderMerId.empty())
            buildRole(m.leaderMerId);
    }));
    c.push_back(client.on<EnterWorldAnswer>([this](const EnterWorldAnswer&) { m_isFlushAdvance = false; }));
}

void ActMapUI::onPlayerCMD(std::int32_t code)
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return;
    switch (code) {
    case 260:
        if (m_txtPlayerLevel)
            m_txtPlayerLevel->setText(std::to_string(player->level));
        m_flow->setShowLvEffect(true);
        break;
    case 262:
        if (m_expBar)
            m_expBar->setValue(
                expPercent(player->exp, game::NumberSetting::getExpByLevel(static_cast<std::int32_t>(player->level))));
        break;
    case 263:
        if (m_txtSP)
            m_txtSP->setText(std::to_string(player->sp) + "/" + std::to_string(initSp()));
        break;
    case 261:
        if (m_txtGold)
            m_txtGold->setText(goldText(player->gold));
        break;
    default:
        break;
    }
}

std::optional<std::string> ActMapUI::timeConversion(double ms)
{
    if (ms < 0 || std::isnan(ms))
        return std::nullopt;
    const auto total = static_cast<std::int64_t>(ms / 1000);
    return pad2(total / 3600) + ":" + pad2((total / 60) % 60) + ":" + pad2(total % 60);
}

std::string ActMapUI::goldText(std::int32_t gold)
{
    if (gold < 100001)
        return std::to_string(gold);
    return std::to_string(gold / 10000) + DiversityManager::getString("Common", "wan");
}

double ActMapUI::expPercent(std::int32_t exp, std::int32_t need)
{
    if (need <= 0)
        return 100;
    return static_cast<double>(exp) * 100 / need;
}

std::string ActMapUI::spTipText(std::int32_t maxSp, std::int32_t sp, std::int64_t elapsedMs, std::string_view clock)
{
    const auto common = [](std::string_view key) { return DiversityManager::getString("Common", key); };
    std::string out = common("serverTime") + std::string(clock) + "\n";
    // A cycle that ran over (the tip was not opened for a while) counts from where the current one stands.
    const std::int64_t left = SP_CYCLE_MS - ((elapsedMs % SP_CYCLE_MS) + SP_CYCLE_MS) % SP_CYCLE_MS;
    const bool full = sp >= maxSp;
    out += common("nextResume") + (full ? common("spIsFull") : timeConversion(static_cast<double>(left)).value_or("")) +
           "\n";
    const std::int64_t all = left + static_cast<std::int64_t>(maxSp - sp - 1) * SP_CYCLE_MS;
    out += common("resumeAllSp") + (full ? common("spIsFull") : timeConversion(static_cast<double>(all)).value_or("")) +
           "\n";
    out += common("eachResume") + common("perTime");
    return out;
}

std::string ActMapUI::expTipText(std::int32_t exp, std::int32_t need, std::int32_t level, std::int32_t maxLevel)
{
    const auto text = [](std::string_view key) { return DiversityManager::getString("actMapUI", key); };
    const std::int32_t rest = need - exp;
    if (rest > 0)
        return text("nowExp") + std::to_string(exp) + "，" + text("needExp") + std::to_string(rest);
    return text("nowExp") + std::to_string(exp) + "，" + (level < maxLevel ? text("fullExp") : text("moreExp"));
}

std::string ActMapUI::spFun()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const std::int64_t now = base::Environment::getTimer();
    const std::int64_t elapsed = now - m_spCycleStart;
    if (elapsed >= SP_CYCLE_MS)
        m_spCycleStart = now;
    const std::string time =
        base::DateUtil::getFormatTime(game::LocalPlayerManager::serverTimeMS(), "YYYY-MM-DD hh:mm:ss");
    return spTipText(initSp(), player ? player->sp : 0, elapsed, time.size() > 11 ? time.substr(11) : time);
}

std::string ActMapUI::expTipsFun() const
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return {};
    const auto level = static_cast<std::int32_t>(player->level);
    return expTipText(player->exp, game::NumberSetting::getExpByLevel(level), level,
                      game::NumberSetting::maxRoleLevel());
}

void ActMapUI::writeHeader()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return;
    for (const std::int32_t code : {260, 262, 263, 261})
        if (code != 260)
            onPlayerCMD(code);
    if (m_txtPlayerLevel)
        m_txtPlayerLevel->setText(std::to_string(player->level));
    if (m_txtfightingNum)
        m_txtfightingNum->setText(std::to_string(game::LocalPlayerManager::fightingNum()));
}

void ActMapUI::onShowUI()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (player && player->level == 1)
        ui::KvUIManager::showUI(ui::WindowName::ContinualSkill, true, false);
    m_isOpenUI = true;
    // The window system's own shown flag goes with it: the guide and the player's script read that one.
    KvUIBase::onShowUI();
    m_surroundings.closeTown();
    checkPieceRole();
    writeHeader();
    m_flow->checkActMap(false);
    m_flow->checkActMapPass();
    if (m_surroundings.battleBonusTimes() < 1)
        m_flow->checkLevelUpEffect();
    if (m_role)
        m_role->setDir(m_currentDir);
    ui::KvUIManager::showUI(ui::WindowName::ChatBtn, false, false);
    // A new player's formation screen stays over the chat button, not under it.
    auto chat = ui::KvUIManager::getRegedUIInstance(ui::WindowName::ChatBtn);
    auto formation = ui::KvUIManager::getRegedUIInstance(ui::WindowName::ContinualSkill);
    if (chat && formation && chat->parent() && formation->parent() == chat->parent() && formation->thisUiIsShow()) {
        scene::DisplayObjectContainer* layer = chat->parent();
        const std::int32_t at = layer->getChildIndex(formation.get());
        if (at >= 0 && at < layer->getChildIndex(chat.get()))
            layer->setChildIndex(chat.get(), at);
    }
}

void ActMapUI::onCloseUI()
{
    m_isOpenUI = false;
    KvUIBase::onCloseUI();
}

void ActMapUI::recoveryToInit() { m_isFlushAdvance = true; }

void ActMapUI::clearPlayerState()
{
    m_flow->reset();
    if (m_pieceMap) {
        if (m_role)
            m_pieceMap->removeRoleById(std::string(ROLE_ID));
        m_pieceMap->clearPieceMap();
    }
    m_role.reset();
    m_roleAtPieceCode.clear();
    if (m_bgImg)
        m_bgImg->setDisplayByFrameUrd("", m_actMapTextureManager.get());
    for (const auto& text : {m_txtGold, m_txtSP, m_txtPlayerLevel, m_txtfightingNum, m_areaName})
        if (text)
            text->setText("");
    if (m_expBar)
        m_expBar->setValue(0);
}

std::optional<scene::Point> ActMapUI::getElementPoint(std::string_view targetName, scene::Point* resultPoint)
{
    scene::DisplayObject* target = nullptr;
    for (const std::string_view name : GUIDE_TARGETS)
        if (name == targetName)
            target = findChild(name);
    if (!target) {
        // A name only the right-side menu knows is answered by it while it is open.
        auto right = ui::KvUIManager::getRegedUIInstance(ui::WindowName::RightShowUI);
        if (right && right->thisUiIsShow())
            return right->getElementPoint(targetName, resultPoint);
        return std::nullopt;
    }
    const scene::Matrix m = target->getTransformationMatrix(this);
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

void ActMapUI::setLevelMap(const std::string& levelMapCode)
{
    if (!m_pieceMap)
        return;
    m_pieceMap->showPieceMap(levelMapCode, m_model.playerAtActMapCode(), false);
    m_pieceMap->setPassedActMapIndex(m_model.getActMapIndex(m_model.playerAtActMapCode()));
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
    if (m_mapNameBar)
        m_mapNameBar->setAndShowMapName(levelMapCode, *this, sceneWidth() * 0.5, sceneHeight() * 0.5 - 100);
}

void ActMapUI::checkPieceRole()
{
    const std::string leader = m_surroundings.leaderMerId();
    if (leader.empty())
        return;
    buildRole(leader);
}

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
    m_role->setId(std::string(ROLE_ID));
    m_pieceMap->addRoleToMap(m_role, m_model.getNowMaxActMapIndex(), false);
    if (ActMapStageMark* piece = m_pieceMap->getPieceByActMapCode(m_model.playerAtActMapCode())) {
        m_role->setX(piece->targetX());
        m_role->setY(piece->targetY());
        m_roleAtPieceCode = m_model.playerAtActMapCode();
    } else {
        m_roleAtPieceCode.clear();
    }
}

void ActMapUI::setRolePiece(const std::string& code, bool showMove)
{
    if (code == m_roleAtPieceCode || !m_pieceMap)
        return;
    ActMapStageMark* piece = m_pieceMap->getPieceByActMapCode(code);
    if (!piece) {
        m_pieceMap->checkNextPath(m_model.playerAtActMapCode());
        return;
    }
    if (!m_role)
        checkPieceRole();
    if (!m_role) {
        m_roleAtPieceCode = code;
        return;
    }
    const double fromX = m_role->x();
    if (m_roleMoveTween && m_clocks.ui)
        m_clocks.ui->remove(m_roleMoveTween);
    m_roleMoveTween.reset();
    if (showMove && m_clocks.ui) {
        m_roleMoveTween = std::make_shared<scene::Tween>(std::static_pointer_cast<scene::DisplayObject>(m_role),
                                                         StagePassFlow::ROLE_MOVE_TIME, scene::Transitions::LINEAR);
        m_roleMoveTween->moveTo(piece->targetX(), piece->targetY());
        m_roleMoveTween->setOnUpdate([this] { onRoleMoving(); });
        m_roleMoveTween->setOnComplete([this] { onRoleMoveDone(); });
        m_clocks.ui->add(m_roleMoveTween);
        m_role->doAction(game::RoleAction::WALK, m_role->getActionDefaultTime(game::RoleAction::WALK), -1);
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::ACT_MAP_GO_WALK_SOUND_RES);
    } else {
        m_role->setX(piece->targetX());
        m_role->setY(piece->targetY());
    }
    m_currentDir = piece->x() >= fromX ? engine::KvActDirDisplay::DIR_RIGHT : engine::KvActDirDisplay::DIR_LEFT;
    m_role->setDir(m_currentDir);
    m_pieceMap->setViewCenter(static_cast<std::int32_t>(m_role->x()), static_cast<std::int32_t>(m_role->y()));
    m_roleAtPieceCode = code;
}

void ActMapUI::onRoleMoving()
{
    if (m_role && m_pieceMap)
        m_pieceMap->setViewCenter(static_cast<std::int32_t>(m_role->x()), static_cast<std::int32_t>(m_role->y()));
}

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
    m_surroundings.showTown();
    ui::KvUIManager::closeUI(REG_UI_NAME);
}

void ActMapUI::onClickSelectAct() { ui::KvUIManager::showUI(ui::WindowName::VoskWorldMapUI, false, false); }

void ActMapUI::onClickSp()
{
    if (ui::TouchTipsManager::isTap(base::Environment::getTimer()))
        ui::KvUIManager::centerShowUI(ui::WindowName::playerSpUI, true);
}

void ActMapUI::onClickOpenCoinToDiamond() { ui::KvUIManager::centerShowUI(ui::WindowName::coinToDiamondUI, true); }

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

bool ActMapUI::onStage() const { return m_isOpenUI && stage() != nullptr; }

bool ActMapUI::isCreatePath() const { return m_pieceMap && m_pieceMap->isCreatePath(); }

void ActMapUI::playSound(std::string_view res) { engine::GameSoundManager::playEffectSound(res); }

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

bool ActMapUI::openWindow(std::string_view name)
{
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

double ActMapUI::showEntryEffect(std::int32_t actType)
{
    const std::string* code = game::ActMapTypeEnum::getActMapTypeShowEffectCode(actType);
    if (!code || code->empty())
        return 0;
    return effectLength(ui::KvUIManager::showUIEffect(*code, static_cast<std::int32_t>(sceneWidth() / 2),
                                                      static_cast<std::int32_t>(sceneHeight() / 2), this, 1));
}

void ActMapUI::showAddExpEffect(std::int32_t /*exp*/) { writeHeader(); }

void ActMapUI::showAddGoldEffect(std::int32_t /*gold*/) { writeHeader(); }

void ActMapUI::showGains(const Gains& gains)
{
    // The gains panel is a later window; until it exists the gains show as one toast.
    static constexpr std::array<std::string_view, 4> KEYS{"gainExp", "gainGold", "gainSp", "gainArena"};
    std::string line;
    for (std::size_t i = 0; i < gains.size(); ++i)
        if (gains[i] != 0)
            line += (line.empty() ? "" : "  ") + DiversityManager::getString("actMapUI", KEYS[i]) + " +" +
                    std::to_string(gains[i]);
    if (!line.empty())
        ui::MessageManager::showLiteMessage(line);
}

void ActMapUI::showLevelUpEffect()
{
    if (m_role && m_pieceMap)
        ui::KvUIManager::showUIEffect(LEVEL_UP_EFFECT, static_cast<std::int32_t>(m_role->x()),
                                      static_cast<std::int32_t>(m_role->y()), nullptr, 1, {}, m_pieceMap.get());
}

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
