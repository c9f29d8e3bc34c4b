/*
 * Shows one area's elite stages as a list below a row of up to five area pictures, and pages
 * between areas. A page starts in dealLeft (forward) or dealRight (back), which check it and hand
 * over to moveEffect; that slides the pictures and, after PAGE_TIME, calls setArea, which rebuilds
 * pictures and rows for the new area. Meanwhile onUpData scrolls the background strips each frame
 * according to m_state: 0 still, 1 forward, 2 back. Swipes are held off until m_state, m_moveTime
 * and m_isMoveed are all clear. Server notices enter through onEliteActNotify and the counter and
 * countdown handlers.
 */
#include "world/VoskWorldMapUI.h"

#include <cmath>
#include <numbers>

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "engine/texture/KvTextureManager.h"
#include "game/macro/ClientActionMacro.h"
#include "game/map/ActMapManager.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/Scale9Image.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "world/EliteBar.h"
#include "world/EliteSurroundings.h"
#include "world/MapText.h"
#include "world/VoskTollGate.h"
#include "world/WorldMapAreaPicture.h"

namespace kv::world {

using base::JSONUtil;

VoskWorldMapUI::VoskWorldMapUI(game::CampaignModel& model, net::GameClient* client, EliteSurroundings& surroundings,
                               scene::Juggler* juggler)
    : KvUIBase(LAYOUT)
    , m_model(model)
    , m_client(client)
    , m_surroundings(surroundings)
    , m_juggler(juggler)
    , m_tManager(std::make_unique<engine::KvTextureManager>(TEXTURE_BUFFER))
{
    member("cmdClose", m_cmdClose);
    member("pointList", m_pointList);
    member("pointPre", m_pointPre);
    member("pointPre2", m_pointPre2);
    member("pointListBg", m_pointListBg);
    member("pointListBg2", m_pointListBg2);
    member("numBg", m_numBg);
    member("titleBg", m_titleBg);
    member("leftImg", m_leftImg);
    member("rightImg", m_rightImg);
    member("areaName", m_areaName);
    member("txtNum", m_txtNum);
    // An item source's macros open the map at the source's area and point at its stage.
    game::ClientActionMacro::regMacroMethod(REG_UI_NAME, "setArea", [this](const std::vector<std::string>& args) {
        // One to three arguments are accepted, but only the first two are used; without a second
        // one the map does not page on by itself.
        if (args.empty() || args.size() > 3)
            return false;
        setArea(args[0], args.size() > 1 ? args[1] : "false");
        return true;
    });
    game::ClientActionMacro::regMacroMethod(REG_UI_NAME, "actLaction", [this](const std::vector<std::string>& args) {
        if (args.size() != 1)
            return false;
        actLaction(args[0]);
        return true;
    });
}

VoskWorldMapUI::~VoskWorldMapUI()
{
    // The registered macros capture this window, so they are withdrawn before anything else is
    // taken down.
    game::ClientActionMacro::unregMacroMethods(REG_UI_NAME);
    clear();
    if (m_juggler) {
        // The title tweens are removed here because clear() stops only the four page tweens.
        m_juggler->remove(m_titleTween1);
        m_juggler->remove(m_titleTween2);
    }
    if (m_listActMapGate)
        m_listActMapGate->destroy();
}

// The three arena points are kept as plain coordinates, because the pictures that use them are
// rebuilt on each setArea. Any other location point becomes an empty sprite, which can give a
// position or carry children.
ui::KvUIBase::DisplayObjectPtr VoskWorldMapUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind != ui::ChildKind::LocationPoint)
        return nullptr;
    // The three picture slots are read, not shown.
    if (child.name == "pointNextArena") {
        m_pointNextArena = {child.x, child.y};
        return nullptr;
    }
    if (child.name == "pointCurrArena") {
        m_pointCurrArena = {child.x, child.y};
        return nullptr;
    }
    if (child.name == "pointNext2Arena") {
        m_pointNext2Arena = {child.x, child.y};
        return nullptr;
    }
    return std::make_shared<scene::Sprite>();
}

void VoskWorldMapUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Scale9 pictures are gathered in m_bg, so onConstructed can order them, switch off their
    // touch and flatten them as one.
    if (object && child.base == ui::LayoutBase::Scale9Image)
        m_bg->addChild(object);
}

void VoskWorldMapUI::onConstructed()
{
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    m_bg1Image = std::make_shared<VoskWorldMapLayer>("bg1");
    const double layerHeight = m_bg1Image->height();
    // Both strips use the factor that fits the first one to the view height: a view of 640 over a
    // strip of 320 gives 2. A strip without height keeps factor 1 and avoids the division by zero.
    const double s = layerHeight > 0 ? view.height / layerHeight : 1;
    m_bg1Image->setScaleX(s);
    m_bg1Image->setScaleY(s);
    addChildAt(m_bg1Image, 0);
    // Read after the scale is set, because onUpData compares this width with view positions to
    // decide when a strip wraps.
    m_bg1ImageW = m_bg1Image->width();
    // This speed stays as it is for the first strip. The second strip's speed is set again at the
    // start of each page.
    m_bg1Image->setSpeed(3);
    m_bg2Image = std::make_shared<VoskWorldMapLayer>("bg2");
    m_bg2Image->setScaleX(s);
    m_bg2Image->setScaleY(s);
    addChildAt(m_bg2Image, 1);
    m_bg2ImageW = m_bg2Image->width();
    m_bg2Image->setSpeed(8);
    for (const auto& arrow : {m_leftImg, m_rightImg})
        if (arrow)
            arrow->setRotation(std::numbers::pi / 2);
    // The strips stay touchable: they fill the view behind the untouchable pictures, so they are what a swipe
    // across the map lands on (untouchable, a swipe reached no part of the window and paged nothing).
    for (auto* layer : {m_bg1Image.get(), m_bg2Image.get()}) {
        layer->setX(view.x);
        layer->setY(view.y);
    }
    // Child order is drawing order: the strips at 0 and 1, then the area pictures, then the
    // flattened layout pictures over them.
    addChildAt(m_pointSprite, 2);
    addChildAt(m_bg, 3);
    m_bg->setTouchable(false);
    ui::LayoutSettings settings;
    settings.layoutAlignVertical = false;
    m_listActMapGate = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT, settings);
    if (m_pointList)
        m_pointList->addChild(m_listActMapGate);
    if (m_numBg && m_txtNum) {
        const double y = view.height - m_numBg->height() - 13;
        m_numBg->setY(y);
        m_txtNum->setY(y);
    }
    for (scene::DisplayObject* item :
         {static_cast<scene::DisplayObject*>(m_titleBg.get()), static_cast<scene::DisplayObject*>(m_areaName.get()),
          m_pointListBg2.get(), static_cast<scene::DisplayObject*>(m_txtNum.get()), m_numBg.get()})
        if (item)
            item->setTouchable(false);
    // Made once without a target and pointed at the title parts by fadeTitle. Keeping the same two
    // objects lets each fade remove the one before it.
    m_titleTween1 = std::make_shared<scene::Tween>(nullptr, 0);
    m_titleTween2 = std::make_shared<scene::Tween>(nullptr, 0);
    m_bg->flatten();
    if (m_cmdClose)
        m_listeners.push_back(m_cmdClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClose(); }));
    m_listeners.push_back(subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& e) {
        if (auto* touch = dynamic_cast<scene::TouchEvent*>(&e))
            onTouch(*touch);
    }));
    // The right arrow pages forward through dealLeft and the left arrow back through dealRight:
    // the method names follow the direction of the swipe, not the arrow.
    if (m_rightImg)
        m_listeners.push_back(m_rightImg->subscribe(
            scene::TouchEvent::TOUCH, [this](scene::Event& e) { dealLeft(dynamic_cast<scene::TouchEvent*>(&e)); }));
    if (m_leftImg)
        m_listeners.push_back(m_leftImg->subscribe(
            scene::TouchEvent::TOUCH, [this](scene::Event& e) { dealRight(dynamic_cast<scene::TouchEvent*>(&e)); }));
    // Without a client the map still opens and pages; it just gets no updates from the server.
    if (m_client) {
        using namespace net::messages;
        m_commands.push_back(
            m_client->on<EliteActInfoCheckNotify>([this](const EliteActInfoCheckNotify&) { onEliteActNotify(); }));
        m_commands.push_back(
            m_client->on<PlayerCounterCheckNotify>([this](const PlayerCounterCheckNotify&) { onCounterCheck(); }));
        // The handlers ignore what the notices carry and read the model or the countdown manager
        // again.
        m_commands.push_back(
            m_client->on<PlayerCountDownCheckNotify>([this](const PlayerCountDownCheckNotify&) { onContDownCheck(); }));
        m_commands.push_back(
            m_client->on<PlayerVipCheckNotify>([this](const PlayerVipCheckNotify&) { onCounterCheck(); }));
    }
    for (auto* item : {static_cast<scene::DisplayObject*>(m_txtNum.get()), m_numBg.get()})
        if (item)
            item->setVisible(false);
}

// Positions in this result match list positions as long as each row is an EliteBar, and
// showTollGateData adds no other kind. deletFiger relies on that when it compares
// m_listActMapGateIndex with the list's selected index.
std::vector<EliteBar*> VoskWorldMapUI::bars() const
{
    std::vector<EliteBar*> out;
    if (m_listActMapGate && m_listActMapGate->list())
        for (const auto& row : *m_listActMapGate->list())
            if (auto* bar = dynamic_cast<EliteBar*>(row.get()))
                out.push_back(bar);
    return out;
}

void VoskWorldMapUI::onShowUI()
{
    KvUIBase::onShowUI();
    // Places the map on the right area before the first frame runs.
    onEliteActNotify();
    m_frame = subscribe(scene::Event::ENTER_FRAME, [this](scene::Event&) { onUpData(); });
}

void VoskWorldMapUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    // The frame handler is held only from show to close, so a closed map does no work per frame.
    m_frame = {};
}

// Acts only while an item source jump is running: it ends the jump and takes the pointing finger
// off its row.
void VoskWorldMapUI::recoveryToInit()
{
    if (!m_surroundings.isItemSourceJump())
        return;
    m_surroundings.endItemSourceJump(false);
    removePointedFinger();
}

void VoskWorldMapUI::removePointedFinger()
{
    const std::vector<EliteBar*> rows = bars();
    // The rows may have been rebuilt since the finger was set, so the stored index can lie outside
    // the current list.
    if (m_listActMapGateIndex < 0 || m_listActMapGateIndex >= static_cast<std::int32_t>(rows.size()))
        return;
    EliteBar* bar = rows[static_cast<std::size_t>(m_listActMapGateIndex)];
    if (!bar->isPlayFiger())
        return;
    bar->setIsPlayFiger(false);
    bar->figerEffectDispose();
}

void VoskWorldMapUI::clear()
{
    // Emptying the code matters to setArea: it calls showTollGateData without a forced refresh,
    // and an unchanged code there would skip the rebuilding of the rows.
    m_areaCode.clear();
    // The tweens hold the pictures they move, so they are stopped before those pictures are
    // disposed of.
    stopMoveTweens();
    for (auto* piece : {&m_pieceCurr, &m_pieceNext, &m_pieceNext2, &m_piecePre, &m_piecePre2}) {
        if (*piece)
            (*piece)->disposePiece();
        piece->reset();
    }
    m_pointSprite->removeChildren(0, -1, true);
    // Swipes are accepted again from here on; moveEffect had blocked them until the new area was
    // built.
    m_isMoveed = false;
}

// Goes further than clear(), which runs on each page: rows, pointed index, running page and texts
// go as well, so nothing of one player shows for the next.
void VoskWorldMapUI::clearPlayerState()
{
    clear();
    if (m_listActMapGate)
        m_listActMapGate->clearAll(true);
    m_tempTollGate.clear();
    m_toMaxAct = false;
    m_listActMapGateIndex = 0;
    m_state = 0;
    m_moveTime.reset();
    if (m_areaName)
        m_areaName->setText("");
    if (m_txtNum)
        m_txtNum->setText("");
}

std::shared_ptr<VoskWorldAreaMapPiece> VoskWorldMapUI::makePiece(const std::string& code, scene::Point at, double scale,
                                                                 double alpha)
{
    auto piece = std::make_shared<VoskWorldAreaMapPiece>(code, m_tManager.get(), m_juggler);
    // Named by its area, so a player script finds the picture it swipes across.
    piece->setName(code);
    m_pointSprite->addChild(piece);
    piece->setX(at.x);
    piece->setY(at.y);
    piece->setScaleX(scale);
    piece->setScaleY(scale);
    piece->setAlpha(alpha);
    piece->setTouchable(false);
    return piece;
}

std::shared_ptr<VoskWorldAreaMapPiece> VoskWorldMapUI::makePiece(const rapidjson::Value* area, scene::Point at,
                                                                 double scale, double alpha)
{
    // Past either end of the area table there is no record, and the slot simply stays empty.
    if (!area)
        return nullptr;
    return makePiece(JSONUtil::getStr(area, {"areaCode"}), at, scale, alpha);
}

void VoskWorldMapUI::fadeTitle(double alpha)
{
    if (!m_juggler)
        return;
    const std::pair<std::shared_ptr<scene::Tween>, std::shared_ptr<scene::DisplayObject>> fades[] = {
        {m_titleTween1, m_areaName}, {m_titleTween2, m_titleBg}};
    for (const auto& [tween, target] : fades) {
        // Taken out of the juggler before it is reset, since it may still be running the previous
        // fade. Without a target it stays out.
        m_juggler->remove(tween);
        if (!target)
            continue;
        tween->reset(target, TITLE_FADE, scene::Transitions::LINEAR);
        tween->fadeTo(alpha);
        m_juggler->add(tween);
    }
}

// Rebuilds the whole view for one area; an empty code means the area the player is in. For an
// unknown code the old pictures are already gone when it returns, so the picture row stays empty.
void VoskWorldMapUI::setArea(const std::string& areaCode, const std::string& move)
{
    clear();
    const std::string code = areaCode.empty() ? m_model.playerAtAreaCode() : areaCode;
    const rapidjson::Value* area = m_model.getAreaConfig(code);
    if (!area)
        return;
    if (m_areaName)
        m_areaName->setText(JSONUtil::getStr(area, {"areaName"}));
    fadeTitle(1);
    const std::int32_t i = m_model.getAreaIndex(code);
    const auto enabled = [](const rapidjson::Value* record) {
        return record && !JSONUtil::getBoolean(record, {"isDisabled"});
    };
    // Pictures are added in the order next2, next, current, pre, pre2, and later ones are drawn
    // over earlier ones. For area index 5 the slots hold 7, 6, 5, 4 and 3. The two following areas
    // are skipped when disabled, which is why dealLeft tests m_pieceNext before it pages.
    const rapidjson::Value* next2 = m_model.getAreaConfigByIndex(i + 2);
    const rapidjson::Value* next = m_model.getAreaConfigByIndex(i + 1);
    const rapidjson::Value* pre = m_model.getAreaConfigByIndex(i - 1);
    const rapidjson::Value* pre2 = m_model.getAreaConfigByIndex(i - 2);
    if (enabled(next2))
        m_pieceNext2 = makePiece(next2, m_pointNext2Arena, 0, 1);
    // Neighbours stand at a fifth of full size and half visible; the outermost pictures have scale
    // 0 and are there only to grow into view during a page. moveEffect tweens to these same slots.
    if (enabled(next))
        m_pieceNext = makePiece(next, m_pointNextArena, 0.2, 0.5);
    m_pieceCurr = makePiece(code, m_pointCurrArena, 1, 1);
    m_pieceCurr->shak(true);
    const scene::Point prePoint = m_pointPre ? scene::Point{m_pointPre->x(), m_pointPre->y()} : scene::Point{};
    const scene::Point pre2Point = m_pointPre2 ? scene::Point{m_pointPre2->x(), m_pointPre2->y()} : scene::Point{};
    m_piecePre = makePiece(pre, prePoint, 0.2, 0.5);
    m_piecePre2 = makePiece(pre2, pre2Point, 0, 0.5);
    // No forced refresh is needed, because clear() has just emptied m_areaCode.
    showTollGateData(code, false);
    checkLeftRightImg(code);
    if (move == "true" && m_juggler) {
        // The delayed call may outlive the window, so it holds the window weakly. A null event
        // makes dealLeft skip its touch checks.
        std::weak_ptr<scene::DisplayObject> self = weak_from_this();
        m_juggler->delayCall(
            [self] {
                if (auto alive = std::static_pointer_cast<VoskWorldMapUI>(self.lock()))
                    alive->dealLeft(nullptr);
            },
            AUTO_PAGE_DELAY);
    }
}

// Fills the row list for an area. The same area is skipped unless the caller forces a refresh, as
// onEliteActNotify does when only the data behind the rows has changed.
void VoskWorldMapUI::showTollGateData(const std::string& areaCode, bool refreshDirection)
{
    if (areaCode == m_areaCode && !refreshDirection)
        return;
    m_areaCode = areaCode;
    if (m_listActMapGate)
        m_listActMapGate->clearAll(true);
    const rapidjson::Value* area = m_model.getAreaConfig(areaCode);
    if (!area)
        return;
    if (!m_model.eliteAreaIsOpened(areaCode)) {
        const std::int32_t i = m_model.getAreaIndex(areaCode);
        // Picks the reason an area is closed. With open index 2 and area 4, area 3 is named as the
        // one to finish first; if the order is not the obstacle, the needed player level is shown,
        // and only when the player is known to be below it. The list has been emptied in either
        // case.
        if (m_model.openEliteAreaIndex() < i && i > 0) {
            ui::MessageManager::showLiteMessage(
                mapText("WorldMapUI", "needFinishBefore",
                        {JSONUtil::getStr(m_model.getAreaConfigByIndex(i - 1), {"areaName"})}));
        } else {
            const std::int32_t need = JSONUtil::getInt(area, {"openPlayerLevel"});
            const auto& player = game::LocalPlayerManager::localPlayerInfo();
            if (player && static_cast<std::int64_t>(player->level) < need)
                ui::MessageManager::showLiteMessage(mapText("WorldMapUI", "needLevel", {std::to_string(need)}));
        }
        return;
    }
    m_tempTollGate.clear();
    double lastWidth = 0;
    if (const rapidjson::Value* maps = JSONUtil::getObject(area, {"levelMapList"}); maps && maps->IsArray()) {
        for (const auto& map : maps->GetArray()) {
            const std::string code = JSONUtil::getStr(&map, {"eliteAct", "eliteActCode"});
            // Level maps without an elite act get no row, so the list can be shorter than
            // levelMapList.
            if (code.empty())
                continue;
            auto bar = std::make_shared<EliteBar>(m_model, code);
            lastWidth = bar->width();
            m_listActMapGate->addItem(bar);
        }
    }
    const std::string openCode = m_model.openEliteActCode();
    const std::string openArea = JSONUtil::getStr(m_model.getAreaConfigByLevelEliteMap(openCode), {"areaCode"});
    const std::int32_t n = m_model.openEliteActIndex();
    // Scrolls only when this area holds the open act and its index is at least 4. With rows 150
    // wide and index 6 the target is 116 + 2 * 150 = 416; index 3 or another area starts at 0.
    scrollListTo(openArea == areaCode && n >= 4 ? 116 + (n - 4) * lastWidth : 0);
}

void VoskWorldMapUI::scrollListTo(double x)
{
    if (m_listActMapGate)
        m_listActMapGate->scrollToPosition(x, 0, 0);
}

// Lets a page through on a touch release or when no event is given, as for a swipe or the
// automatic page. The limiter is asked last, so presses and moves never reach it.
bool VoskWorldMapUI::pageRequestPasses(scene::TouchEvent* e)
{
    if (e) {
        scene::Touch* touch = e->getTouch(this);
        if (touch && touch->phase() != scene::TouchPhase::ENDED)
            return false;
        // If the window finds no touch of its own, a release on the event's target still counts.
        if (!touch && !e->getTouch(dynamic_cast<scene::DisplayObject*>(e->target()), scene::TouchPhase::ENDED))
            return false;
    }
    return m_checkTime.checkTimeout();
}

void VoskWorldMapUI::dealLeft(scene::TouchEvent* e)
{
    if (!pageRequestPasses(e))
        return;
    const std::int32_t i = m_model.getAreaIndex(m_areaCode);
    const rapidjson::Value* next = m_model.getAreaConfigByIndex(i + 1);
    if (!next)
        return;
    // The message names the area shown now, as that is the one to finish before the next opens.
    if (!m_model.eliteAreaIsOpened(JSONUtil::getStr(next, {"areaCode"}))) {
        ui::MessageManager::showLiteMessage(mapText("WorldMapUI", "needFinishBefore",
                                                    {JSONUtil::getStr(m_model.getAreaConfigByIndex(i), {"areaName"})}));
        return;
    }
    // An open area the picture row skips has no picture to move to: the page is refused before it starts, so
    // the map never waits for an area that will not come.
    if (!m_pieceNext)
        return;
    // The second strip starts from rest on a forward page and gains speed in onUpData; dealRight
    // starts it at 16 and lets it slow down.
    if (m_bg2Image)
        m_bg2Image->setSpeed(0);
    m_state = 1;
    m_moveTime = std::make_unique<base::TimeLimiter>(FORWARD_MS);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_NEXT_LAND, 0);
    moveEffect(m_state);
}

void VoskWorldMapUI::dealRight(scene::TouchEvent* e)
{
    if (!pageRequestPasses(e))
        return;
    const std::int32_t i = m_model.getAreaIndex(m_areaCode);
    // At index 0 there is no earlier area and nothing happens, not even a message. An earlier area
    // is not tested for being open.
    if (!m_model.getAreaConfigByIndex(i - 1))
        return;
    if (m_bg2Image)
        m_bg2Image->setSpeed(16);
    m_state = 2;
    m_moveTime = std::make_unique<base::TimeLimiter>(BACKWARD_MS);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_NEXT_LAND, 0);
    moveEffect(m_state);
}

std::shared_ptr<scene::Tween> VoskWorldMapUI::moveTween(const std::shared_ptr<VoskWorldAreaMapPiece>& piece,
                                                        scene::Point to, double scale, double alpha,
                                                        std::string_view transition)
{
    // A missing picture or juggler gives no tween, so moveEffect can pass in slots that are empty
    // at the ends of the table.
    if (!piece || !m_juggler)
        return nullptr;
    auto tween = std::make_shared<scene::Tween>(piece, PAGE_TIME, transition);
    tween->moveTo(to.x, to.y);
    tween->scaleTo(scale);
    tween->fadeTo(alpha);
    m_juggler->add(tween);
    return tween;
}

void VoskWorldMapUI::stopMoveTweens()
{
    for (auto* tween : {&m_move1Tween, &m_move2Tween, &m_move3Tween, &m_move4Tween}) {
        if (*tween && m_juggler)
            m_juggler->remove(*tween);
        tween->reset();
    }
}

// Moves each picture one slot along. Forward from area 5, picture 6 grows into the centre, 5
// shrinks towards the previous slot and fades out, 4 shrinks away and 7 moves up to the next slot.
// Backward mirrors this, with 4 coming to the centre.
void VoskWorldMapUI::moveEffect(std::int32_t direction)
{
    if (direction != 1 && direction != 2)
        return;
    // Blocks swipes until setArea has run and clear() lifts the block.
    m_isMoveed = true;
    fadeTitle(0);
    stopMoveTweens();
    const scene::Point prePoint = m_pointPre ? scene::Point{m_pointPre->x(), m_pointPre->y()} : scene::Point{};
    const scene::Point pre2Point = m_pointPre2 ? scene::Point{m_pointPre2->x(), m_pointPre2->y()} : scene::Point{};
    std::string target;
    if (direction == 2) {
        if (!m_piecePre)
            return;
        const std::string_view ease = scene::Transitions::EASE_OUT;
        m_move4Tween = moveTween(m_piecePre2, prePoint, 0.2, 0.5, ease);
        m_piecePre->setVisible(true);
        m_move1Tween = moveTween(m_piecePre, m_pointCurrArena, 1, 1, ease);
        m_move2Tween = moveTween(m_pieceCurr, m_pointNextArena, 0.2, 0.5, ease);
        m_move3Tween = moveTween(m_pieceNext, m_pointNext2Arena, 0, 0.5, ease);
        target = m_piecePre->areaCode();
    } else {
        if (!m_pieceNext)
            return;
        const std::string_view ease = scene::Transitions::EASE_IN;
        if (m_piecePre)
            m_piecePre->setVisible(true);
        m_move1Tween = moveTween(m_piecePre, pre2Point, 0, 0.5, ease);
        m_move3Tween = moveTween(m_pieceNext, m_pointCurrArena, 1, 1, ease);
        m_move2Tween = moveTween(m_pieceCurr, prePoint, 0.2, 0, ease);
        m_move4Tween = moveTween(m_pieceNext2, m_pointNextArena, 0.2, 0.5, ease);
        target = m_pieceNext->areaCode();
    }
    // The shake goes off because the picture is leaving the centre; setArea turns it on for the
    // new one.
    if (m_pieceCurr)
        m_pieceCurr->shak(false);
    // The picture's code is the table's area code, or the first area's when the table names another.
    const std::int32_t i = m_model.getAreaIndex(m_areaCode);
    // The code is worked out now and copied into the delayed call, which therefore does not depend
    // on m_areaCode at the time it runs.
    const rapidjson::Value* area = m_model.getAreaConfigByIndex(direction == 1 ? i + 1 : i - 1);
    const std::string areaCode = area ? JSONUtil::getStr(area, {"areaCode"}) : target;
    if (!m_juggler)
        return;
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    // The delay equals the length of the tweens, so the pictures are rebuilt when they have
    // reached the slots that setArea gives them.
    m_juggler->delayCall(
        [self, areaCode] {
            if (auto alive = std::static_pointer_cast<VoskWorldMapUI>(self.lock()))
                alive->setArea(areaCode, "false");
        },
        PAGE_TIME);
}

void VoskWorldMapUI::onUpData()
{
    // The end of the page time stops the strips. The second strip keeps its last speed, which does
    // no harm because the next page sets it again.
    if (m_moveTime && m_moveTime->checkTimeout()) {
        m_moveTime.reset();
        m_state = 0;
    }
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    const std::pair<VoskWorldMapLayer*, double> layers[] = {{m_bg1Image.get(), m_bg1ImageW},
                                                            {m_bg2Image.get(), m_bg2ImageW}};
    if (m_state == 1) {
        for (const auto& [layer, w] : layers) {
            layer->setX(layer->x() + layer->speed());
            // Wraps back by half a strip, halved in whole numbers: a width of 2001 gives 1000, so
            // the strip jumps to -1000.
            if (layer->x() >= view.x)
                layer->setX(-std::floor(static_cast<double>(static_cast<std::int64_t>(w) / 2)));
        }
        // One more per frame from 0, so after four frames the strip has moved 0 + 1 + 2 + 3 = 6.
        m_bg2Image->setSpeed(m_bg2Image->speed() + 1);
    } else if (m_state == 2) {
        for (const auto& [layer, w] : layers) {
            layer->setX(layer->x() - layer->speed());
            // The mirror of the forward wrap: with a view 1000 wide and a strip of 2000, reaching
            // -1000 puts the strip back at 0.
            if (layer->x() <= view.width - w)
                layer->setX(view.width - std::floor(static_cast<double>(static_cast<std::int64_t>(w) / 2)));
        }
        // From 16 this reaches 0 after 40 frames.
        m_bg2Image->setSpeed(m_bg2Image->speed() - 0.4);
    }
}

// Points the finger at the row with this code and keeps its index for removePointedFinger. The
// rows must already be there, so the area has to be set before this is called.
void VoskWorldMapUI::actLaction(const std::string& address)
{
    const std::vector<EliteBar*> rows = bars();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->code() != address)
            continue;
        rows[i]->playFigerEffect();
        rows[i]->setIsPlayFiger(true);
        m_listActMapGateIndex = static_cast<std::int32_t>(i);
    }
    if (m_listActMapGateIndex >= 4 && !rows.empty()) {
        const double w = rows[0]->width();
        // From the fifth row on the list scrolls. For index 5 and rows 100 wide the target is 2 *
        // 100 - 28 = 172.
        scrollListTo(w * (m_listActMapGateIndex - 3) - 0.28 * w);
    } else {
        scrollListTo(0);
    }
}

void VoskWorldMapUI::deletFiger()
{
    // The finger goes only when the row it points at is the selected one; otherwise it keeps
    // pointing.
    if (m_listActMapGate && m_listActMapGateIndex == m_listActMapGate->selectedIndex())
        removePointedFinger();
}

void VoskWorldMapUI::checkLeftRightImg(const std::string& areaCode)
{
    const std::int32_t i = m_model.getAreaIndex(areaCode);
    // The back arrow is hidden on the first area and the forward arrow on the last opened one. On
    // any other area both show.
    m_leftShown = i != 0;
    m_rightShown = i != m_model.openEliteAreaIndex();
    if (m_leftImg)
        m_leftImg->setVisible(m_leftShown);
    if (m_rightImg)
        m_rightImg->setVisible(m_rightShown);
}

void VoskWorldMapUI::onTouch(scene::TouchEvent& e)
{
    // Touches on the row list belong to its own scrolling and must not turn the page.
    if (m_pointList && e.getTouch(m_pointList.get()))
        return;
    // A swipe during a page would start a second one before setArea has rebuilt the pictures.
    if (m_state != 0 || m_moveTime || m_isMoveed)
        return;
    if (dynamic_cast<ui::KvButton*>(e.target()))
        return;
    scene::Touch* touch = e.getTouch(this);
    if (!touch)
        return;
    if (touch->phase() == scene::TouchPhase::BEGAN) {
        m_beganX = touch->globalX();
    } else if (touch->phase() == scene::TouchPhase::ENDED) {
        // Moving left shows the next area and moving right the previous one. A tap that ends at
        // the same x does neither.
        if (m_beganX > touch->globalX())
            dealLeft(nullptr);
        else if (m_beganX < touch->globalX())
            dealRight(nullptr);
        // Comparisons with NaN are false both ways, so a later release without its own press pages
        // nothing.
        m_beganX = std::nan("");
    }
}

void VoskWorldMapUI::onEliteActNotify()
{
    // During an item source jump the map stays where the jump put it. After a won battle the
    // selected row loses its new mark, and its finger if it is the row pointed at.
    if (m_surroundings.isItemSourceJump()) {
        if (m_surroundings.lastBattleWon() && m_listActMapGate) {
            auto current = std::dynamic_pointer_cast<EliteBar>(m_listActMapGate->currentItem());
            if (!current)
                return;
            if (current->imgNew() && current->imgNew()->visible())
                current->imgNew()->setVisible(false);
            deletFiger();
        }
        return;
    }
    // m_toMaxAct asks for the furthest opened area once and is cleared right after; otherwise the
    // area of the current elite act is shown.
    const rapidjson::Value* area = m_toMaxAct ? m_model.getAreaConfigByIndex(m_model.openEliteAreaIndex())
                                              : m_model.getAreaConfigByLevelEliteMap(m_model.atEliteActCode());
    m_toMaxAct = false;
    // The fallback text is not empty on purpose of the lookup: setArea turns an empty code into
    // the player's own area, while "null" is looked up as it stands.
    const std::string code = JSONUtil::getStr(area, {"areaCode"}, "null");
    setArea(code, "false");
    showTollGateData(code, true);
}

void VoskWorldMapUI::onCounterCheck()
{
    if (m_txtNum)
        m_txtNum->setText(
            mapText("WorldMapUI", "leavingsTimes",
                    {std::to_string(m_model.remainTimes()), std::to_string(m_model.restoreTimesEachDay())}));
}

void VoskWorldMapUI::onContDownCheck()
{
    const std::int32_t areaIndex = m_model.getAreaIndex(m_areaCode);
    for (const auto& [flag, gate] : m_tempTollGate) {
        if (!gate)
            continue;
        // With less than one unit left the gate goes back to its normal look and no countdown is
        // started.
        if (game::CountDownManager::getItemCDLeftTime(flag) < 1) {
            gate->setIsHaveTime(false);
            continue;
        }
        // The flag is built from two indices: area index 2 and elite index 3 give "$eltact2-3".
        gate->setCDFlag("$eltact" + std::to_string(areaIndex) + "-" +
                        std::to_string(m_model.getLevelEliteMapAtAreaIndex(gate->levelMapCode())));
        gate->setIsHaveTime(true);
    }
}

void VoskWorldMapUI::onClose()
{
    ui::KvUIManager::closeUI(REG_UI_NAME);
    // Opened over the task screen: that screen stays, only the top bar it had comes back.
    if (const auto tasks = ui::KvUIManager::getRegedUIInstance(ui::WindowName::taskUI);
        tasks && tasks->thisUiIsShow()) {
        ui::KvUIManager::showUI(ui::WindowName::commonTopSprite);
        return;
    }
    if (m_surroundings.isItemSourceJump()) {
        // After a jump the campaign screen is not opened from here; the finger goes first and then
        // the jump is ended through the surroundings.
        removePointedFinger();
        m_surroundings.endItemSourceJump(true);
        return;
    }
    ui::KvUIManager::showUI(ui::WindowName::actMapUI);
}

} // namespace kv::world
