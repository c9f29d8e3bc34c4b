/*
 * Lets the player arrange a formation before a fight and holds the battle request back until the
 * server has accepted the changes. Showing the screen or switching tabs picks a formation kind,
 * makes an edit copy through ContinualSkillManager and redraws. Fight, back and tab switches check
 * whether the formation was changed and, if so, send a save and note it in m_pendingSave. The
 * answer handler uses that note to store the formation, release the held request and close the
 * screen. Closing drops the held request, so it has to be handed over again for the next opening.
 */
#include "battle/formation/ContinualSkill.h"

#include <algorithm>
#include <cmath>

#include "base/Debugger.h"
#include "battle/formation/ContinualSkillInternal.h"
#include "battle/formation/DetilSkillPageUI.h"
#include "battle/formation/FormationArt.h"
#include "battle/formation/FormationRows.h"
#include "battle/formation/HeadBar.h"
#include "battle/formation/HeadNumBarUI.h"
#include "battle/formation/MartixUI.h"
#include "battle/formation/MatrixEem.h"
#include "battle/formation/SkillDetilBar.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "kit/TabBar.h"
#include "net/GameClient.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/map/actMap.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::battle {

using M = ContinualSkillManager;
using game::MercenaryManager;
using namespace net::messages;

namespace {

// Without a connection the command is dropped with a log line and the caller gets no sign of it,
// so the code after a call runs either way.
void send(const net::NetCommandPtr& cmd)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(cmd);
    else
        base::Debugger::log("ContinualSkill: no game connection to send on");
}

} // namespace

ContinualSkill::ContinualSkill()
    : KvUIBase(LAYOUT)
    , m_flattenSp(std::make_shared<scene::Sprite>())
{
    // A layout may lack some of these named children, so the methods below test the pointers
    // before they use them.
    member("tabBar", m_tabBar);
    member("btn_bettle", m_btnBettle);
    member("goBlack", m_goBlack);
    member("btn_ask", m_btnAsk);
    member("imgShowDetil", m_imgShowDetil);
    member("numMask", m_numMask);
    member("masterSkillIcon", m_masterSkillIcon);
    member("txtLeader", m_txtLeader);
    member("txtOn", m_txtOn);
    member("txtOff", m_txtOff);
    member("matrixPoint", m_matrixPoint);
    member("detilSp", m_detilSp);
    member("headPoint", m_headPoint);
    member("numHeadPoint", m_numHeadPoint);
}

ContinualSkill::~ContinualSkill() = default;

ui::KvUIBase::DisplayObjectPtr ContinualSkill::getOtherComponent(const ui::LayoutChild& child)
{
    auto converted = FormationArt::convert(child, 0.8);
    // The leader's slot shows a head-sized picture at the slot's smaller size.
    if (converted && child.base == ui::LayoutBase::IconAnchorage) {
        converted->setScaleX(0.64);
        converted->setScaleY(0.64);
    }
    return converted;
}

// Gathers the background parts in one sprite, which onConstructed puts at index 0, behind the
// other children, and flattens.
void ContinualSkill::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && FormationArt::isBackground(child.name))
        m_flattenSp->addChild(object);
}

void ContinualSkill::onConstructed()
{
    addChildAt(m_flattenSp, 0);
    m_flattenSp->flatten();
    init();
}

void ContinualSkill::init()
{
    if (m_txtLeader)
        m_txtLeader->setText(text("leader"));
    if (m_txtOn)
        m_txtOn->setText(text("onBattle"));
    if (m_txtOff)
        m_txtOff->setText(text("outBattle"));
    if (m_btnBettle)
        m_btnBettle->setLabel(text("btnBattle"));
    // Reuses the registered board if there is one. The cast gives null when none is registered or
    // it has another type, and then a new board is made, so m_matrixUI can be used unchecked
    // afterwards.
    m_matrixUI = std::dynamic_pointer_cast<MartixUI>(ui::KvUIManager::getRegedUIInstance(MartixUI::REG_UI_NAME));
    if (!m_matrixUI)
        m_matrixUI = KvUIBase::create<MartixUI>();
    if (m_matrixPoint) {
        m_matrixUI->setX(m_matrixPoint->x());
        m_matrixUI->setY(m_matrixPoint->y());
    }
    addChild(m_matrixUI);
    m_detilSkillPage = KvUIBase::create<DetilSkillPageUI>();
    addChild(m_detilSkillPage);
    if (m_detilSp) {
        m_detilSkillPage->setX(m_detilSp->x());
        m_detilSkillPage->setY(m_detilSp->y());
    }
    const scene::Rectangle hidden{0, 0, 0, 0};
    // The empty clip rectangle hides the page while it stays in the display list; onTimerHander
    // enlarges it as the page slides up from here.
    m_detilSkillPage->setClipRect(&hidden);
    if (m_detilSkillPage->detilTxt())
        m_detilSkillPage->detilTxt()->setText(text("btn_condition"));
    if (m_imgShowDetil) {
        // Adding the picture after the page puts it in front, so the page does not cover it.
        addChild(m_imgShowDetil);
        // Moves the pivot to the middle and shifts the position by the same amount, so at scale 1
        // the picture stays where the layout put it. The halves are whole numbers: a picture 45
        // wide at x 100 gets pivot 22 and x 122, and its left edge is still at 100.
        const double w = static_cast<double>(static_cast<std::int32_t>(m_imgShowDetil->width()) >> 1);
        const double h = static_cast<double>(static_cast<std::int32_t>(m_imgShowDetil->height()) >> 1);
        m_imgShowDetil->setPivotX(w);
        m_imgShowDetil->setPivotY(h);
        m_imgShowDetil->setX(m_imgShowDetil->x() + w);
        m_imgShowDetil->setY(m_imgShowDetil->y() + h);
        changeRightOrLiftImg();
    }
    m_numHeadList = std::make_shared<FormationRows>(520, 118, false);
    if (m_numHeadPoint)
        m_numHeadPoint->addChild(m_numHeadList);
    if (m_numMask) {
        // Has to start hidden: onShowUI takes a visible mask as the sign that the detail page was
        // left open.
        m_numMask->setVisible(false);
        m_numMask->setTouchable(false);
    }
    // As tall as the panel under the captions: four rows show, the rest scroll.
    m_headCommlist = std::make_shared<FormationRows>(270, 436, true, 2);
    if (m_headPoint)
        m_headPoint->addChild(m_headCommlist);
    initMercenaryHeadBar();
    refushUI();
    m_askImg = FormationArt::image("ask");
    m_askImg->setX(5);
    m_askImg->setY(115);
    m_askImg->setVisible(false);
    addChild(m_askImg);
    m_askText = std::make_shared<ui::KvTextField>(380, 48, ui::DiversityManager::getString("continual", "askTip"),
                                                  ui::KvUIBase::defaultFontName(), 18, 0x4A2A10);
    m_askText->setHAlign("center");
    m_askText->setVAlign("center");
    m_askText->setX(m_askImg->x() + 20);
    m_askText->setY(m_askImg->y() + 8);
    m_askText->setTouchable(false);
    m_askText->setVisible(false);
    addChild(m_askText);
    // Runs after the count list and the help picture exist, because it uses both without a null
    // check.
    addListener();
    if (m_tabBar) {
        // The tab listener is already attached, so the flag makes it ignore this selection;
        // onShowUI picks the real kind later.
        m_inShow = true;
        m_tabBar->setSelectedIndex(0);
        m_inShow = false;
    }
}

void ContinualSkill::addListener()
{
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_client = client;
        m_commandKeys.push_back(
            client->on<MercenaryCheckNotify>([this](const MercenaryCheckNotify& notify) { onMercenaryCheck(notify); }));
        // First in the list: the answer is taken before anything else reads the formation it stores.
        m_commandKeys.push_back(client->on<PlayerChangeMatrixAnswer>(
            [this](const PlayerChangeMatrixAnswer& answer) { onChangeMatrixAnswer(answer); }, 0));
    }
    if (m_btnBettle)
        m_btnBettle->addEventListener(scene::Event::TRIGGERED, this, &ContinualSkill::onBettleHander);
    if (m_goBlack)
        m_goBlack->addEventListener(scene::Event::TRIGGERED, this, &ContinualSkill::goBlackHander);
    if (m_btnAsk)
        m_btnAsk->addEventListener(scene::Event::TRIGGERED, this, &ContinualSkill::onAsk);
    if (m_tabBar)
        m_tabBar->addEventListener(kit::KitEventType::CHANGE, this, &ContinualSkill::onTabChangeHander);
    if (m_imgShowDetil)
        m_imgShowDetil->addEventListener(scene::TouchEvent::TOUCH, this, &ContinualSkill::onShowDetilTouchHander);
    // A tap on the skill counts moves the page just as the arrow picture does; the handler tests
    // the touch against whichever of the two received it.
    m_numHeadList->addEventListener(scene::TouchEvent::TOUCH, this, &ContinualSkill::onShowDetilTouchHander);
    m_askImg->addEventListener(scene::TouchEvent::TOUCH, this, &ContinualSkill::onAskImg);
}

void ContinualSkill::onShowUI()
{
    KvUIBase::onShowUI();
    // An expedition has one formation kind of its own, so the tabs and the help button go away and
    // the heads keep their HP bars and death marks.
    if (M::isExpedition()) {
        M::setOpenUIEemStr(MatrixEem::EXPEDITION);
        if (m_tabBar)
            m_tabBar->setVisible(false);
        if (m_btnAsk)
            m_btnAsk->setVisible(false);
    } else {
        // Clears what an expedition may have left on the heads. onCloseUI has put the board's
        // heads back into this list, so they are reset too.
        for (const auto& head : m_headList) {
            head->setX(0);
            head->setY(0);
            for (auto* part : {head->cover(), head->deathMark(), head->bloodUp(), head->bloodDown()}) {
                if (part)
                    part->setVisible(false);
            }
            head->isDie = 1;
            head->setTouchable(true);
        }
        // Before the server has named a default kind the campaign's formation opens.
        M::setOpenUIEemStr(M::defutMatrixIndex() > 0 ? M::defutMatrixIndex() : MatrixEem::ACT_MATRIX);
        if (m_tabBar) {
            m_tabBar->setVisible(true);
            // Each kind's tab by a name of its own, as the guide and the player scripts find it.
            for (std::int32_t i = 0; i < m_tabBar->numTabs(); ++i)
                m_tabBar->getTabAt(i)->setName("tab" + std::to_string(i));
            // The tab follows the kind; the edit copy is made below, so the change is not a tab switch.
            m_inShow = true;
            m_tabBar->setSelectedIndex(M::openUIEemStr() - 1);
            m_inShow = false;
        }
        if (m_btnAsk)
            m_btnAsk->setVisible(true);
    }
    m_currSelectMartix = M::openUIEemStr() - 1;
    M::setConUIIsOpen(true);
    engine::GameSoundManager::playEffectSound(COMMON_UI_OPEN_SOUND_RES);
    // The kind must be set before this, since the edit copy is made for the open kind.
    M::creatMatrixClone();
    refushUI();
    checkMoreSkills();
    // The page was left open at the last closing, so it is snapped shut without a slide. Flipping
    // both flags makes the next tap open it again.
    if (m_numMask && m_numMask->visible()) {
        const scene::Rectangle hidden{0, 0, 0, 0};
        m_detilSkillPage->setClipRect(&hidden);
        if (m_detilSp)
            m_detilSkillPage->setY(m_detilSp->y());
        m_numMask->setVisible(false);
        m_timerIn = !m_timerIn;
        m_isShowSkill = !m_isShowSkill;
        changeRightOrLiftImg();
        if (m_imgShowDetil)
            m_imgShowDetil->setVisible(true);
    }
}

void ContinualSkill::onCloseUI()
{
    KvUIBase::onCloseUI();
    // The board's heads go back to the roster list, which then holds them all for the next
    // opening. m_pendingSave is left alone, so an answer that arrives after closing can still
    // store its formation.
    for (const auto& head : m_matrixHeadList)
        m_headList.push_back(head);
    m_matrixHeadList.clear();
    M::setConUIIsOpen(false);
    M::setBarMove(false);
    m_cmd = nullptr;
    if (m_askImg)
        m_askImg->setVisible(false);
    if (m_askText)
        m_askText->setVisible(false);
}

void ContinualSkill::recoveryToInit()
{
    // A new login: nothing of the last player's formations or heroes stays.
    M::clearAll();
    MercenaryManager::clearAll();
    // With no pending save, a late answer to the last player's request stores nothing.
    m_pendingSave.reset();
    m_inBattle = false;
    m_cmd = nullptr;
    initMercenaryHeadBar();
}

void ContinualSkill::closeSelf()
{
    // The check makes a second call harmless: the back path closes at once, and the answer to its
    // save calls this again.
    if (thisUiIsShow())
        ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

bool ContinualSkill::sendSave(SaveCause cause)
{
    auto request = M::changeMatrixRequest(m_detilSkillPage ? m_detilSkillPage->getNumOfSkill() : 0);
    // Site 0 is the leader's. Just a fight insists on one; back and tab saves go out without a
    // leader.
    if (cause == BATTLE && !request->matrix.contains("0")) {
        ui::MessageManager::showLiteMessage(text("cupnull"));
        return false;
    }
    // Keeps what was sent, not a reference to the edit copy, because a tab switch replaces that
    // copy before the answer comes. It is noted before sending, so the answer handler finds it.
    PendingSave pending;
    pending.kind = M::openUIEemStr();
    pending.cause = cause;
    for (const auto& [site, type] : request->matrix)
        pending.types[std::stoi(site)] = static_cast<std::int32_t>(type);
    m_pendingSave = std::move(pending);
    send(request);
    return true;
}

void ContinualSkill::onTabChangeHander()
{
    if (m_inShow || !m_tabBar)
        return;
    const std::int32_t selected = m_tabBar->selectedIndex();
    if (selected == m_currSelectMartix || selected < 0)
        return;
    m_currSaveMartixType = TAB;
    // The save has to go out before tabChangeFun, which changes the open kind and replaces the
    // edit copy that sendSave reads. The switch itself does not wait for the answer.
    if (M::checkMatrixIsChanged())
        sendSave(TAB);
    tabChangeFun(selected);
}

void ContinualSkill::tabChangeFun(std::int32_t value)
{
    // The formation left is stored when the server takes its save, not before: a refusal keeps the old one.
    M::setOpenUIEemStr(value + 1);
    m_currSelectMartix = value;
    M::creatMatrixClone();
    refushUI();
    checkMoreSkills();
}

void ContinualSkill::onBettleHander()
{
    // Checked before anything is sent, so a fight without a leader changes neither the default
    // kind nor the stored formation.
    if (M::getSiteMarId(0, M::getOneMatrix(M::openUIEemStr(), true)).empty()) {
        ui::MessageManager::showLiteMessage(text("cupnull"));
        return;
    }
    if (M::openUIEemStr() != M::defutMatrixIndex() && !M::isExpedition()) {
        auto request = std::make_shared<SetDefaultMatrixRequest>();
        request->matrixIndex = static_cast<std::uint32_t>(M::openUIEemStr());
        send(request);
    }
    m_currSaveMartixType = BATTLE;
    // A changed formation keeps the screen and the request waiting: m_inBattle tells the answer
    // handler to send the request. An unchanged one has nothing to wait for, so the request goes
    // out at once.
    if (M::checkMatrixIsChanged()) {
        if (sendSave(BATTLE))
            m_inBattle = true;
        return;
    }
    if (m_cmd)
        send(m_cmd);
    m_cmd = nullptr;
    closeSelf();
}

void ContinualSkill::onChangeMatrixAnswer(const PlayerChangeMatrixAnswer& answer)
{
    const std::optional<PendingSave> pending = std::move(m_pendingSave);
    // A moved-from optional still counts as holding a value, so it is reset explicitly; otherwise
    // isWaitingForSave would stay true.
    m_pendingSave.reset();
    // Without a noted save, the reason for the last attempt decides what happens next.
    const SaveCause cause = pending ? pending->cause : m_currSaveMartixType;
    if (!answer.isSuccessed) {
        // The stored formation stays; a battle save keeps the screen open with its request for another try.
        m_inBattle = false;
        ui::MessageManager::showLiteMessage(text("saveFail"));
        return;
    }
    // An answer to a tab save must not release the request, since the player may still be editing
    // another kind.
    if (m_cmd && m_inBattle && cause != TAB) {
        send(m_cmd);
        m_cmd = nullptr;
    }
    m_inBattle = false;
    if (pending) {
        // Stores the types that were sent, under the kind they were sent for; by now another tab
        // and another edit copy may be open.
        const Formation saved = M::formationOfTypes(pending->types);
        M::saveOneMatrix(pending->kind, &saved);
    }
    if (cause == BATTLE && !M::isExpedition()) {
        // Comes after the store, so the refreshed heroes can follow the new formation.
        M::refreshTownHeroes();
        M::refreshCampaignRole();
    }
    if (cause != TAB)
        closeSelf();
}

void ContinualSkill::onMercenaryCheck(const MercenaryCheckNotify&) { refueshHead(); }

void ContinualSkill::goBlackHander()
{
    ui::KvUIManager::closeUI(ui::GameTipsUI::REG_UI_NAME);
    m_currSaveMartixType = BACK;
    // The screen closes below without waiting for this save; its answer still stores the formation
    // through m_pendingSave.
    if (M::checkMatrixIsChanged())
        sendSave(BACK);
    // A level-map selection starts no battle: it goes ahead though the player backed out.
    if (std::dynamic_pointer_cast<ActLevelMapSelectRequest>(m_cmd))
        send(m_cmd);
    // Cleared so that the late answer to the save finds no request to send.
    m_cmd = nullptr;
    closeSelf();
    // The expedition's role steps back from the target the player did not fight.
    if (M::isExpedition())
        if (auto expedition = ui::KvUIManager::getRegedUIInstance(ui::WindowName::ExpeditionUI))
            expedition->dispatchEventWith("expeditionStepBack");
}

void ContinualSkill::onAsk()
{
    if (m_askImg)
        m_askImg->setVisible(true);
    if (m_askText)
        m_askText->setVisible(true);
}

void ContinualSkill::onAskImg(scene::TouchEvent& event)
{
    if (event.getTouch(m_askImg.get(), scene::TouchPhase::ENDED)) {
        m_askImg->setVisible(false);
        if (m_askText)
            m_askText->setVisible(false);
    }
}

void ContinualSkill::changeRightOrLiftImg()
{
    // The frame follows m_isShowSkill, so call this after each change of that flag.
    FormationArt::setFrame(m_imgShowDetil.get(), m_isShowSkill ? "m_down" : "m_up");
}

void ContinualSkill::onShowDetilTouchHander(scene::TouchEvent& event)
{
    auto* target = dynamic_cast<scene::DisplayObject*>(event.currentTarget());
    // Taps during a slide are ignored, so the direction in m_timerIn cannot change halfway.
    if (!target || !event.getTouch(target, scene::TouchPhase::ENDED) || sliding())
        return;
    if (m_imgShowDetil)
        m_imgShowDetil->setVisible(false);
    platform::EventLoop* loop = game::GameContext::loop();
    if (!loop)
        return;
    // Made at the first tap and reused for later slides.
    if (!m_timer)
        m_timer = std::make_unique<platform::Timer>(*loop);
    m_timer->startRepeating(50, [this] { onTimerHander(); });
}

// One tick of the slide. m_timerIn is the direction: true moves the page up into view, false back
// down. The page rests at l when closed and at l - 472 when open.
void ContinualSkill::onTimerHander()
{
    const double p = m_detilSkillPage->y();
    const double l = m_detilSp ? m_detilSp->y() : 0;
    // Reached one tick after the page has passed its end, which then snaps it to the exact place.
    // Opening moves 119 a tick to 119, 238, 357 and 476 above l; 476 is past 472, so the fifth
    // tick sets 472 and stops. Closing goes from 472 to 353, 234, 115 and then 4 below l, and the
    // fifth tick sets l.
    if (p < l - DETAIL_HEIGHT || p > l) {
        if (m_timerIn) {
            const scene::Rectangle open{0, 0, DETAIL_WIDTH, DETAIL_HEIGHT};
            m_detilSkillPage->setClipRect(&open);
            m_detilSkillPage->setY(l - DETAIL_HEIGHT);
            if (m_numMask)
                m_numMask->setVisible(true);
        } else {
            const scene::Rectangle hidden{0, 0, 0, 0};
            m_detilSkillPage->setClipRect(&hidden);
            m_detilSkillPage->setY(l);
            if (m_numMask)
                m_numMask->setVisible(false);
        }
        // Turns the direction round for the next tap.
        m_timerIn = !m_timerIn;
        m_timer->stop();
        m_isShowSkill = !m_isShowSkill;
        changeRightOrLiftImg();
        if (m_imgShowDetil)
            m_imgShowDetil->setVisible(true);
        return;
    }
    const double y = m_timerIn ? p - DETAIL_STEP : p + DETAIL_STEP;
    m_detilSkillPage->setY(y);
    // The clip is as high as the page has risen above l, so the page seems to come out from behind
    // that line. When the last closing step ends 4 below l, the height would be -4 and is held at
    // 0.
    const scene::Rectangle visible{0, 0, DETAIL_WIDTH, std::max(l - y, 0.0)};
    m_detilSkillPage->setClipRect(&visible);
}

} // namespace kv::battle
