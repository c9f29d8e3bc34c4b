#include "battle/formation/ContinualSkill.h"

#include <algorithm>
#include <cmath>

#include "base/Debugger.h"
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

std::string text(std::string_view key) { return ui::DiversityManager::getString("continual", key); }

void send(const net::NetCommandPtr& cmd)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(cmd);
    else
        base::Debugger::log("ContinualSkill: no game connection to send on");
}

// Where a display object's origin lies in another's coordinates.
scene::Point placeIn(const scene::DisplayObject* from, scene::Point local, const scene::DisplayObject* to)
{
    return to->globalToLocal(from->localToGlobal(local));
}

} // namespace

ContinualSkill::ContinualSkill()
    : KvUIBase(LAYOUT)
    , m_flattenSp(std::make_shared<scene::Sprite>())
{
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
    m_detilSkillPage->setClipRect(&hidden);
    if (m_detilSkillPage->detilTxt())
        m_detilSkillPage->detilTxt()->setText(text("btn_condition"));
    if (m_imgShowDetil) {
        addChild(m_imgShowDetil);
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
    addListener();
    if (m_tabBar) {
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
    m_numHeadList->addEventListener(scene::TouchEvent::TOUCH, this, &ContinualSkill::onShowDetilTouchHander);
    m_askImg->addEventListener(scene::TouchEvent::TOUCH, this, &ContinualSkill::onAskImg);
}

void ContinualSkill::onShowUI()
{
    KvUIBase::onShowUI();
    if (M::isExpedition()) {
        M::setOpenUIEemStr(MatrixEem::EXPEDITION);
        if (m_tabBar)
            m_tabBar->setVisible(false);
        if (m_btnAsk)
            m_btnAsk->setVisible(false);
    } else {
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
    M::creatMatrixClone();
    refushUI();
    checkMoreSkills();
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
    m_pendingSave.reset();
    m_inBattle = false;
    m_cmd = nullptr;
    initMercenaryHeadBar();
}

void ContinualSkill::closeSelf()
{
    if (thisUiIsShow())
        ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

bool ContinualSkill::sendSave(SaveCause cause)
{
    auto request = M::changeMatrixRequest(m_detilSkillPage ? m_detilSkillPage->getNumOfSkill() : 0);
    if (cause == BATTLE && !request->matrix.contains("0")) {
        ui::MessageManager::showLiteMessage(text("cupnull"));
        return false;
    }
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
    m_pendingSave.reset();
    const SaveCause cause = pending ? pending->cause : m_currSaveMartixType;
    if (!answer.isSuccessed) {
        // The stored formation stays; a battle save keeps the screen open with its request for another try.
        m_inBattle = false;
        ui::MessageManager::showLiteMessage(text("saveFail"));
        return;
    }
    if (m_cmd && m_inBattle && cause != TAB) {
        send(m_cmd);
        m_cmd = nullptr;
    }
    m_inBattle = false;
    if (pending) {
        const Formation saved = M::formationOfTypes(pending->types);
        M::saveOneMatrix(pending->kind, &saved);
    }
    if (cause == BATTLE && !M::isExpedition()) {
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
    if (M::checkMatrixIsChanged())
        sendSave(BACK);
    // A level-map selection starts no battle: it goes ahead though the player backed out.
    if (std::dynamic_pointer_cast<ActLevelMapSelectRequest>(m_cmd))
        send(m_cmd);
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
    FormationArt::setFrame(m_imgShowDetil.get(), m_isShowSkill ? "m_down" : "m_up");
}

void ContinualSkill::onShowDetilTouchHander(scene::TouchEvent& event)
{
    auto* target = dynamic_cast<scene::DisplayObject*>(event.currentTarget());
    if (!target || !event.getTouch(target, scene::TouchPhase::ENDED) || sliding())
        return;
    if (m_imgShowDetil)
        m_imgShowDetil->setVisible(false);
    platform::EventLoop* loop = game::GameContext::loop();
    if (!loop)
        return;
    if (!m_timer)
        m_timer = std::make_unique<platform::Timer>(*loop);
    m_timer->startRepeating(50, [this] { onTimerHander(); });
}

void ContinualSkill::onTimerHander()
{
    const double p = m_detilSkillPage->y();
    const double l = m_detilSp ? m_detilSp->y() : 0;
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
    const scene::Rectangle visible{0, 0, DETAIL_WIDTH, std::max(l - y, 0.0)};
    m_detilSkillPage->setClipRect(&visible);
}

void ContinualSkill::initMercenaryHeadBar()
{
    for (const auto& head : m_matrixHeadList)
        m_headList.push_back(head);
    m_matrixHeadList.clear();
    if (m_headCommlist)
        m_headCommlist->clearAll(false);
    for (const auto& head : m_headList)
        head->mdispose();
    m_headList.clear();
    for (const std::string& id : M::getAllMercenaryList()) {
        auto head = HeadBar::create();
        head->setInfo(id, false, -1);
        head->setUpCallBack([this](const std::string& merId, HeadBar& bar, bool up) { upFunc(merId, bar, up); });
        head->setMoveCallBack([this](const std::shared_ptr<HeadBar>& bar, bool remove, scene::Point point) {
            moveHeadBar(bar, remove, point);
        });
        head->setChangeMartixCallBack([this](scene::Point point, std::int32_t site) { checkMove(point, site); });
        m_headList.push_back(std::move(head));
    }
}

bool ContinualSkill::sortFun(const std::shared_ptr<HeadBar>& mA, const std::shared_ptr<HeadBar>& mB)
{
    if (mA->isDie != mB->isDie)
        return mA->isDie > mB->isDie;
    if (mA->useFul != mB->useFul)
        return mA->useFul > mB->useFul;
    if (mA->level == mB->level)
        return mA->type < mB->type;
    return mA->level > mB->level;
}

void ContinualSkill::refueshShowHeadBar()
{
    m_headCommlist->clearAll(false);
    std::stable_sort(m_headList.begin(), m_headList.end(), &ContinualSkill::sortFun);
    m_headCommlist->addItems({m_headList.begin(), m_headList.end()});
}

void ContinualSkill::refueshHead()
{
    const auto& ids = M::getAllMercenaryList();
    for (auto* list : {&m_headList, &m_matrixHeadList}) {
        for (const auto& head : *list) {
            std::string chosen;
            for (const std::string& id : ids) {
                if (MercenaryManager::getMercenaryType(id) == head->type)
                    chosen = id;
            }
            if (!chosen.empty())
                head->setInfo(chosen, false, -1);
        }
    }
    if (M::conUIIsOpen())
        refushUI();
}

void ContinualSkill::setMerBlood(const std::map<std::int32_t, double>* hpObj)
{
    for (const auto& head : m_headList) {
        head->setX(0);
        head->setY(0);
        double hp = 1;
        if (hpObj) {
            if (const auto it = hpObj->find(head->type); it != hpObj->end())
                hp = it->second;
        }
        head->setBloodInfo(hp);
    }
}

void ContinualSkill::refushUI()
{
    setMatrixMer();
    refueshShowHeadBar();
    showSkill();
    if (m_matrixUI)
        m_matrixUI->showEff();
}

void ContinualSkill::setMatrixMer()
{
    if (m_masterSkillIcon)
        m_masterSkillIcon->removeChildren(0, -1, true);
    const Formation* matrix = M::getOneMatrix(M::openUIEemStr(), true);
    if (!matrix)
        return;
    if (m_matrixUI)
        m_matrixUI->clearHead();
    for (const auto& head : m_matrixHeadList)
        m_headList.push_back(head);
    m_matrixHeadList.clear();
    for (const auto& head : m_headList) {
        head->showEff(false);
        head->resetAllSkill();
    }
    for (const auto& entry : *matrix) {
        // A named copy: lambdas may not capture structured bindings in C++20 as clang builds it.
        const auto site = entry.first;
        const auto id = entry.second;
        const auto it = std::find_if(m_headList.begin(), m_headList.end(),
                                     [&](const auto& head) { return head->mercenaryId() == id; });
        if (it == m_headList.end())
            continue;
        (*it)->isOnMartix = true;
        (*it)->setSite(site);
        m_matrixHeadList.push_back(*it);
        m_headList.erase(it);
    }
    for (const auto& head : m_headList)
        head->isOnMartix = false;
    if (m_matrixUI)
        m_matrixUI->addMartix(m_matrixHeadList);
    // The leader's portrait stands in the leader-skill slot until skill icons exist.
    const std::string leader = M::getSiteMarId(0, matrix);
    if (m_masterSkillIcon && MercenaryManager::getMercenaryConfig(leader)) {
        const std::string ref = MercenaryManager::getMercenaryHead(leader);
        const auto hash = ref.find('#');
        if (hash != std::string::npos) {
            auto portrait = FormationArt::image(ref.substr(hash + 1));
            m_masterSkillIcon->addChild(portrait);
        }
    }
}

void ContinualSkill::showSkill()
{
    std::vector<std::pair<std::string, std::int32_t>> counts;
    M::skillUtil();
    if (m_matrixUI)
        m_matrixUI->setConnectImg(false, nullptr);
    std::vector<std::shared_ptr<SkillDetilBar>> rows;
    const std::string site5 = M::getSiteMarId(5);
    const std::string site6 = M::getSiteMarId(6);
    for (LinkSkill record : M::skillArr()) {
        HeadBar* head = this->head(record.merId);
        if (!head || !M::checkDirSkillIsOpen(record.merId, record.dir, -1))
            continue;
        head->setSkillIsOn(record.dir, HeadBar::LINKED, -1);
        if (record.merId == site5 || record.merId == site6)
            continue;
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == record.merId; });
        if (it == counts.end()) {
            counts.emplace_back(record.merId, 1);
            it = counts.end() - 1;
        } else {
            ++it->second;
        }
        record.numShill = it->second - 1;
        auto row = SkillDetilBar::create();
        row->setInfo(record);
        rows.push_back(std::move(row));
    }
    if (m_detilSkillPage)
        m_detilSkillPage->showDetils(rows);
    refushNumHeadBar(counts);
}

void ContinualSkill::refushNumHeadBar(const std::vector<std::pair<std::string, std::int32_t>>& counts)
{
    m_numHeadList->clearAll(false);
    std::vector<std::shared_ptr<HeadNumBarUI>> rows;
    std::size_t pooled = 0;
    for (const auto& [merId, count] : counts) {
        std::shared_ptr<HeadNumBarUI> row =
            pooled < m_numHeadBarList.size() ? m_numHeadBarList[pooled++] : HeadNumBarUI::create();
        row->setInfo(merId, count);
        rows.push_back(std::move(row));
    }
    m_numHeadBarList = rows;
    m_numHeadList->addItems({rows.begin(), rows.end()});
}

void ContinualSkill::checkMoreSkills()
{
    const auto onBoard = static_cast<std::int32_t>(m_matrixHeadList.size());
    if (onBoard == 0 || onBoard > M::openNum())
        return;
    std::int32_t best = 0;
    std::vector<std::pair<HeadBar*, std::int32_t>> gains;
    for (const auto& head : m_headList) {
        if (head->useFul == 0)
            continue;
        const std::int32_t gain = M::getCanConnSkill(head->mercenaryId());
        gains.emplace_back(head.get(), gain);
        best = std::max(best, gain);
    }
    if (best <= 0)
        return;
    for (const auto& [head, gain] : gains) {
        if (gain == best)
            head->showEff(true);
    }
}

std::shared_ptr<HeadBar> ContinualSkill::shared(HeadBar& bar) const
{
    for (const auto* list : {&m_headList, &m_matrixHeadList}) {
        for (const auto& head : *list) {
            if (head.get() == &bar)
                return head;
        }
    }
    return nullptr;
}

void ContinualSkill::upFunc(const std::string&, HeadBar& bar, bool upMartix)
{
    if (bar.isDie == 0 || M::isBarMove())
        return;
    if (upMartix && !MercenaryManager::getMercenaryInfo(bar.mercenaryId())) {
        ui::MessageManager::showLiteMessage(text("onMer"));
        return;
    }
    const std::int32_t count = M::getNumOfOnMartix(M::openUIEemStr(), true);
    if (upMartix && count > M::openNum()) {
        for (const auto& head : m_matrixHeadList)
            head->playFullMarEff();
        return;
    }
    if (!upMartix)
        bar.resetAllSkill();
    if (auto head = shared(bar))
        tweenToPoint(head, upMartix);
}

void ContinualSkill::tweenToPoint(const std::shared_ptr<HeadBar>& bar, bool onMartix)
{
    M::setBarMove(true);
    scene::Point start;
    scene::Point end;
    if (onMartix) {
        const auto it = std::find(m_headList.begin(), m_headList.end(), bar);
        const auto index = static_cast<std::size_t>(it - m_headList.begin());
        const scene::Point inList = m_headCommlist->placeOf(index);
        start = m_headCommlist->localToGlobal({inList.x, inList.y - m_headCommlist->verticalScrollPosition()});
        m_headCommlist->removeItem(bar, false);
        const std::int32_t site = M::upMatrixSite(M::openUIEemStr());
        scene::Sprite* anchor = m_matrixUI ? m_matrixUI->point(site) : nullptr;
        end = anchor ? placeIn(anchor, {0, 0}, this) : scene::Point{};
    } else {
        scene::Sprite* anchor = m_matrixUI ? m_matrixUI->point(bar->site()) : nullptr;
        start = anchor ? anchor->localToGlobal({0, 0}) : scene::Point{};
        if (m_matrixUI)
            m_matrixUI->removeHead(bar.get(), bar->site());
        end = m_headPoint ? scene::Point{m_headPoint->x(), m_headPoint->y()} : scene::Point{};
    }
    const scene::Point from = globalToLocal(start);
    addChild(bar);
    bar->setX(from.x);
    bar->setY(from.y);
    auto tween = std::make_shared<scene::Tween>(scene::TweenTarget(bar), FLY_SECONDS, scene::Transitions::EASE_IN);
    tween->moveTo(end.x, end.y);
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    tween->setOnComplete([self, this, bar, onMartix] {
        if (self.lock())
            onTweenCompleteHander(bar, onMartix);
    });
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->add(tween);
    else
        onTweenCompleteHander(bar, onMartix);
}

void ContinualSkill::onTweenCompleteHander(const std::shared_ptr<HeadBar>& bar, bool onMartix)
{
    if (onMartix)
        engine::GameSoundManager::playEffectSound(COMMON_FILL_IN);
    M::setBarMove(false);
    if (bar->parent() == this)
        removeChild(bar.get());
    bar->setX(0);
    bar->setY(0);
    upDownMartixData(bar->mercenaryId(), onMartix, true);
}

void ContinualSkill::upDownMartixData(const std::string& merId, bool onMartix, bool isRefushUI)
{
    const std::vector<LinkSkill> before = M::skillArr();
    if (m_matrixUI)
        m_matrixUI->reConnArr = before;
    if (onMartix)
        M::merUpMatrix(M::openUIEemStr(), merId);
    else
        M::merDownMatrix(M::openUIEemStr(), merId);
    if (isRefushUI)
        refushUI();
    playNewLinkSound(before);
    checkMoreSkills();
}

void ContinualSkill::playNewLinkSound(const std::vector<LinkSkill>& before)
{
    // Once for the player's action, however many links it made.
    for (const LinkSkill& now : M::skillArr()) {
        const bool known = std::any_of(before.begin(), before.end(), [&](const LinkSkill& old) {
            return old.index == now.index && old.color == now.color;
        });
        if (!known) {
            engine::GameSoundManager::playEffectSound(ContinualSkillManager::COMMON_NEW_SKILL_LINE);
            return;
        }
    }
}

void ContinualSkill::moveHeadBar(const std::shared_ptr<HeadBar>& bar, bool remove, scene::Point gPoint)
{
    if (!remove) {
        if (bar) {
            addChild(bar);
            m_moveBar = bar;
        }
        if (m_moveBar) {
            const scene::Point at = globalToLocal(gPoint);
            m_moveBar->setX(at.x);
            m_moveBar->setY(at.y);
        }
        M::setBarMove(true);
        return;
    }
    if (m_moveBar && m_moveBar->parent() == this)
        removeChild(m_moveBar.get());
    m_moveBar = nullptr;
    M::setBarMove(false);
}

void ContinualSkill::checkMove(scene::Point gPoint, std::int32_t reSite)
{
    const std::vector<LinkSkill> before = M::skillArr();
    if (m_matrixUI) {
        m_matrixUI->reConnArr = before;
        const scene::Point d = m_matrixUI->globalToLocal(gPoint);
        for (std::int32_t site = 0; site <= M::openNum() && site < 7; ++site) {
            scene::Sprite* anchor = m_matrixUI->point(site);
            if (!anchor)
                continue;
            const double ax = anchor->x();
            const double ay = anchor->y();
            // The box's edges do not count: a drop on a border belongs to neither site.
            if (ax < d.x && d.x < ax + MartixUI::SITE_SIZE && ay < d.y && d.y < ay + MartixUI::SITE_SIZE) {
                M::moveChangeMatrix(site, reSite);
                engine::GameSoundManager::playEffectSound(COMMON_FILL_IN);
                break;
            }
        }
    }
    refushUI();
    playNewLinkSound(before);
    checkMoreSkills();
}

HeadBar* ContinualSkill::head(std::string_view merId) const
{
    for (const auto& head : m_matrixHeadList) {
        if (head->mercenaryId() == merId)
            return head.get();
    }
    return nullptr;
}

} // namespace kv::battle
