/*
 * Runs the card-flip bonus window: cards are dealt, the player picks one, the server is asked for
 * the prize, and the other cards then show what else was on offer. A click sends the request and a
 * timed call repeats it, closing the window when the tries or draws run out. m_currentStatus is -1
 * while dealing, 0 when a pick can be made or is waiting, and 1 once the prize is known. Delayed
 * callbacks hold the window weakly, so one that fires after its destruction does nothing.
 */
#include "battle/results/BattleBonusUI.h"

#include <cmath>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "battle/playback/BattleManager.h"
#include "battle/results/BattleBonusCard.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "platform/EventLoop.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconServices.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

scene::Juggler* uiJuggler() { return engine::JugglerManager::uiJuggler(); }

std::shared_ptr<scene::Image> atlasImage(std::string_view frame)
{
    auto image = ui::WindowKit::image(BattleBonusUI::UI_RES, frame, 0.8);
    image->setPivotX(static_cast<std::int32_t>(image->texture()->width()) >> 1);
    image->setPivotY(static_cast<std::int32_t>(image->texture()->height()) >> 1);
    return image;
}

std::string itemName(const std::string& code)
{
    ui::IconTables* tables = ui::IconTables::current();
    return tables ? base::JSONUtil::getStr(tables->itemConfig(code), {"name"}) : std::string();
}

} // namespace

// A null environment is replaced by m_noEnvironment, so m_environment is used without null checks.
// The names bound here must match the layout's: cardImg0 to cardImg2, iconAnchorage0 to
// iconAnchorage2 and iconText0 to iconText2.
BattleBonusUI::BattleBonusUI(net::GameClient* client, platform::EventLoop* loop, BattleBonusEnvironment* environment)
    : IconItemUIBase(LAYOUT)
    , m_client(client)
    , m_environment(environment ? environment : &m_noEnvironment)
    , m_loop(loop)
{
    for (std::size_t i = 0; i < 3; ++i) {
        member("cardImg" + std::to_string(i), m_cards[i]);
        member("iconAnchorage" + std::to_string(i), m_slotMembers[i]);
        member("iconText" + std::to_string(i), m_textMembers[i]);
    }
    member("cclosePoint", m_cclosePoint);
}

// The stage's listener refers to this window, so it must be gone before the window is; the weak
// pointer covers a stage that was destroyed first.
BattleBonusUI::~BattleBonusUI()
{
    cancelResend();
    if (auto stage = m_touchStage.lock())
        stage->removeEventListener(scene::TouchEvent::TOUCH, this, &BattleBonusUI::onStageTouch);
}

std::vector<std::string> BattleBonusUI::uiTextureResList() const { return {std::string(UI_RES)}; }

// The layout marks the places of the cards as location points too: cclosePoint becomes an empty
// sprite that just gives a position, and any other such point becomes a card.
ui::KvUIBase::DisplayObjectPtr BattleBonusUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name == "cclosePoint")
            return std::make_shared<scene::Sprite>();
        return BattleBonusCard::create();
    }
    return IconItemUIBase::getOtherComponent(child);
}

void BattleBonusUI::onConstructed()
{
    m_bgImg = atlasImage("bg");
    // Indexes 0 and 1 put the background and m_ccloseImg beneath the layout's own children, so the
    // cards are drawn over them.
    addChildAt(m_bgImg, 0);
    m_ccloseImg = atlasImage("cclose");
    if (m_cclosePoint) {
        m_ccloseImg->setX(m_cclosePoint->x());
        m_ccloseImg->setY(m_cclosePoint->y());
    }
    m_ccloseImg->setVisible(false);
    m_ccloseImg->setTouchable(false);
    addChildAt(m_ccloseImg, 1);
    // Later code pairs card, slot and text by their position in these lists, so the layout should
    // supply the same set of numbers for each kind.
    for (std::size_t i = 0; i < 3; ++i) {
        if (m_textMembers[i]) {
            m_textMembers[i]->setTouchable(false);
            m_iconTextList.push_back(m_textMembers[i]);
        }
        if (m_cards[i])
            m_cardImgList.push_back(m_cards[i]);
        if (m_slotMembers[i]) {
            m_slotMembers[i]->setLockDrag(true);
            m_slotMembers[i]->setTouchable(false);
            m_slotMembers[i]->setAutoShowIconLabel(false);
            m_slots.push_back(m_slotMembers[i]);
        }
    }
    // The first card's size serves for all of them. It is read here, before clearBonusShow
    // enlarges the cards.
    if (!m_cardImgList.empty()) {
        m_cardWidth = m_cardImgList.front()->width();
        m_cardHeight = m_cardImgList.front()->height();
    }
    for (const auto& card : m_cardImgList) {
        std::weak_ptr<scene::DisplayObject> self = weak_from_this();
        // The raw pointer is good for as long as the window lives, because m_cardImgList keeps the
        // cards and is not emptied.
        BattleBonusCard* raw = card.get();
        card->addEventListener(scene::Event::TRIGGERED, [self, raw](scene::Event&) {
            if (auto alive = std::static_pointer_cast<BattleBonusUI>(self.lock()))
                alive->onClickCard(*raw);
        });
    }
    if (m_client) {
        m_client->regNetCommand<net::messages::ViewBattleBonusAnw>();
        m_bonusTimesListener =
            m_client->on<net::messages::BattleBonusTimesCheckNotify>(this, &BattleBonusUI::onBonusTimes);
        m_bonusAnswerListener = m_client->on<net::messages::GetBattleBonusAnw>(this, &BattleBonusUI::onGetBonusAnswer);
    }
}

void BattleBonusUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    clearBonusShow();
    // Must come after clearBonusShow, which leaves 0. With -1, a click on a card that is already
    // out picks nothing until the last card is dealt.
    m_currentStatus = -1;
    if (m_loop) {
        m_showTimer = std::make_unique<platform::Timer>(*m_loop);
        std::weak_ptr<scene::DisplayObject> self = weak_from_this();
        m_showTimer->startOnce(SHOW_DELAY_MS, [self] {
            if (auto alive = std::static_pointer_cast<BattleBonusUI>(self.lock()); alive && alive->thisUiIsShow())
                alive->showCards();
        });
    } else {
        showCards();
    }
    // An m_touchStage that is still set means the listener is already on the stage, so it is not
    // added a second time.
    if (scene::Stage* stage = this->stage(); stage && m_touchStage.expired()) {
        m_touchStage = stage->weak_from_this();
        stage->addEventListener(scene::TouchEvent::TOUCH, this, &BattleBonusUI::onStageTouch);
    }
}

void BattleBonusUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    m_showTimer.reset();
    if (auto stage = m_touchStage.lock())
        stage->removeEventListener(scene::TouchEvent::TOUCH, this, &BattleBonusUI::onStageTouch);
    m_touchStage.reset();
}

// Brings the window back to its undealt state, before a showing and after closing. The tweens
// leave the juggler first, as one still running would go on changing the sizes set below. A card
// 100 wide is left hidden, back up and 150 wide, and dealCard shrinks it to 100 again.
void BattleBonusUI::clearBonusShow()
{
    if (scene::Juggler* juggler = uiJuggler()) {
        for (const auto& tween : m_cardTweens)
            juggler->remove(tween);
        if (m_showCardTween)
            juggler->remove(m_showCardTween);
    }
    m_cardTweens.clear();
    for (const auto& slot : m_slots)
        slot->clearIcon(true);
    for (const auto& card : m_cardImgList) {
        card->setVisible(false);
        card->reset(BattleBonusCard::BACK);
        card->setWidth(m_cardWidth * 1.5);
        card->setHeight(m_cardHeight * 1.5);
    }
    for (const auto& text : m_iconTextList)
        text->setText("");
    if (m_ccloseImg)
        m_ccloseImg->setVisible(false);
    m_bonusItemsList.clear();
    m_selectedCardIndex = -1;
    m_bonusItemIndex = -1;
    m_currentStatus = 0;
    m_canClick = false;
}

void BattleBonusUI::showCards()
{
    scene::Juggler* juggler = uiJuggler();
    if (!juggler)
        return;
    // One card every 0.1 s; the last one opens the pick.
    auto dealt = std::make_shared<std::size_t>(0);
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    auto call = juggler->delayCall(
        [self, dealt] {
            auto alive = std::static_pointer_cast<BattleBonusUI>(self.lock());
            if (!alive)
                return;
            // With three cards the calls see 0, 1 and 2; at 2 the test 2 + 1 >= 3 holds and the
            // status becomes 0. The shared counter belongs to this deal alone, so another deal
            // starts from 0.
            const std::size_t index = (*dealt)++;
            if (index + 1 >= alive->m_cardImgList.size())
                alive->m_currentStatus = 0;
            alive->dealCard(index);
        },
        0.1);
    call->setRepeatCount(static_cast<std::int32_t>(m_cardImgList.size()));
}

void BattleBonusUI::dealCard(std::size_t index)
{
    if (index >= m_cardImgList.size())
        return;
    const auto& card = m_cardImgList[index];
    card->setVisible(true);
    auto tween = std::make_shared<scene::Tween>(card, 0.1);
    tween->animate("width", m_cardWidth);
    tween->animate("height", m_cardHeight);
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    BattleBonusCard* raw = card.get();
    tween->setOnComplete([self, raw] {
        if (auto alive = std::static_pointer_cast<BattleBonusUI>(self.lock()))
            alive->showCardEffect(*raw);
    });
    m_cardTweens.push_back(tween);
    if (scene::Juggler* juggler = uiJuggler())
        juggler->add(tween);
}

// The first card to land already sets m_canClick, while the status reaches 0 only with the last
// card; onClickCard needs both for a pick.
void BattleBonusUI::showCardEffect(BattleBonusCard& card)
{
    ui::KvUIManager::showUIEffect(CARD_SHOW_EFFECT_CODE, static_cast<std::int32_t>(card.x()),
                                  static_cast<std::int32_t>(card.y()), this, 1);
    m_canClick = true;
}

// Gives the free bag slots a draw in this area needs: actMapAwardX of the first row whose
// actMapType equals the area code, but at least 1. A row with 3 gives 3, a row with 0 gives 1, and
// a missing table or area also gives 1.
std::int32_t BattleBonusUI::needBagNum(std::int32_t areaCode)
{
    const auto* rows = base::JSONUtil::getObject(game::NumberSetting::configObj(),
                                                 {"vipSetting", "vipLevelArray", 0, "actMapAwardArray"});
    if (!rows || !rows->IsArray())
        return 1;
    for (const auto& row : rows->GetArray()) {
        if (base::JSONUtil::getInt(&row, {"actMapType"}) == areaCode) {
            const std::int32_t count = base::JSONUtil::getInt(&row, {"actMapAwardX"});
            return count >= 1 ? count : 1;
        }
    }
    return 1;
}

void BattleBonusUI::onClickCard(BattleBonusCard& card)
{
    if (!m_canClick)
        return;
    // Tested before m_canClick is cleared, so a full bag does not use up the click. Showing
    // m_ccloseImg lets a touch on the stage close the window instead.
    if (!m_environment->hasBagRoom(needBagNum(m_environment->playerAtAreaCode()), true)) {
        if (m_ccloseImg)
            m_ccloseImg->setVisible(true);
        return;
    }
    // Cleared before the status is tested: a click while cards are still being dealt is spent, and
    // the next card to land sets m_canClick again.
    m_canClick = false;
    engine::GameSoundManager::playEffectSound(CLICK_SOUND_RES);
    if (m_currentStatus != 0)
        return;
    m_selectedCardIndex = -1;
    for (std::size_t i = 0; i < m_cardImgList.size(); ++i) {
        if (m_cardImgList[i].get() == &card)
            m_selectedCardIndex = static_cast<std::int32_t>(i);
    }
    if (m_selectedCardIndex == -1)
        return;
    if (m_client)
        m_client->sendNetComamnd(std::make_shared<net::messages::GetBattleBonusReq>());
    // The cards stay grey until a final answer or closeUI sets them back to white.
    tintCards(GREY);
    cancelResend();
    scheduleResend();
}

// Runs when RESEND_TIME has passed with the pick still waiting. m_maxSendNum counts the repeats
// left: from 2, two more requests go out and the third call closes the window. With no draws left
// it closes at once.
void BattleBonusUI::delayedCallFuntion()
{
    if (!m_delayedCall)
        return;
    const std::int32_t times = battleBonusTimes();
    if (m_maxSendNum < 1 || times < 1) {
        cancelResend();
        closeUI(true);
        return;
    }
    if (m_client)
        m_client->sendNetComamnd(std::make_shared<net::messages::GetBattleBonusReq>());
    scheduleResend();
    --m_maxSendNum;
}

// A count from the environment wins over the one from the server's notify, even when it is 0.
std::int32_t BattleBonusUI::battleBonusTimes() const
{
    return m_environment->battleBonusTimes().value_or(m_bonusTimes);
}

void BattleBonusUI::onBonusTimes(const net::messages::BattleBonusTimesCheckNotify& notify)
{
    m_bonusTimes = static_cast<std::int32_t>(notify.times);
}

// Opens the registered window only when a draw is left; false means that nothing was opened or
// sent.
bool BattleBonusUI::showBattleBonus()
{
    auto window = std::dynamic_pointer_cast<BattleBonusUI>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME));
    if (!window || window->battleBonusTimes() < 1)
        return false;
    ui::KvUIManager::centerShowUI(REG_UI_NAME, true);
    if (window->m_client)
        window->m_client->sendNetComamnd(std::make_shared<net::messages::ViewBattleBonusReq>());
    return true;
}

// The stored call also marks a pick as waiting for its prize, since onGetBonusAnswer ignores
// answers while m_delayedCall is empty. It is overwritten only after cancelResend or from inside
// the call that has just fired.
void BattleBonusUI::scheduleResend()
{
    scene::Juggler* juggler = uiJuggler();
    if (!juggler)
        return;
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    m_delayedCall = juggler->delayCall(
        [self] {
            if (auto alive = std::static_pointer_cast<BattleBonusUI>(self.lock()))
                alive->delayedCallFuntion();
        },
        RESEND_TIME);
}

void BattleBonusUI::cancelResend()
{
    if (m_delayedCall) {
        if (scene::Juggler* juggler = uiJuggler())
            juggler->remove(m_delayedCall);
        m_delayedCall.reset();
    }
}

void BattleBonusUI::onGetBonusAnswer(const net::messages::GetBattleBonusAnw& answer)
{
    // Only a pick waiting for its prize takes an answer: a late or unasked one must not flip cards.
    if (!m_delayedCall || m_selectedCardIndex < 0 || m_currentStatus != 0)
        return;
    m_bonusItemsList = answer.items;
    m_bonusItemIndex = static_cast<std::int32_t>(answer.itemIndex);
    // The pick goes on waiting: m_delayedCall is left in place, so the request is repeated when it
    // fires.
    if (answer.again)
        return;
    m_currentStatus = 1;
    setCardStatus();
    if (scene::Juggler* juggler = uiJuggler()) {
        std::weak_ptr<scene::DisplayObject> self = weak_from_this();
        juggler->delayCall(
            [self] {
                auto alive = std::static_pointer_cast<BattleBonusUI>(self.lock());
                // If the window was closed or cleared within the half second, the status is no
                // longer 1 and the other cards are not turned.
                if (alive && alive->m_currentStatus == 1)
                    alive->onSelectCardDone();
            },
            0.5);
    }
    tintCards(0xFFFFFF);
    // Ends the wait, so no further request goes out and a second answer is ignored. The next pick
    // then starts with its full number of tries.
    cancelResend();
    m_maxSendNum = MAX_SEND_NUM;
}

void BattleBonusUI::showItem(std::size_t slot, const std::string& code)
{
    if (slot < m_slots.size()) {
        m_slots[slot]->setVisible(true);
        // The old icon goes first, so the slot holds just this item. A code without an icon leaves
        // the slot empty, but its text is still set.
        m_slots[slot]->clearIcon(true);
        if (auto icon = ui::getGameItemIcon(code, nullptr))
            m_slots[slot]->addIcon(icon);
    }
    if (slot < m_iconTextList.size())
        m_iconTextList[slot]->setText(itemName(code));
}

// Marks the picked card and puts the prize in its slot. It reads m_bonusItemsList and
// m_bonusItemIndex, so onGetBonusAnswer must store both before calling it.
void BattleBonusUI::setCardStatus()
{
    if (m_selectedCardIndex < 0 || static_cast<std::size_t>(m_selectedCardIndex) >= m_cardImgList.size())
        return;
    const auto index = static_cast<std::size_t>(m_selectedCardIndex);
    m_cardImgList[index]->setCardTexture(BattleBonusCard::SELECTED);
    // A prize index outside the list leaves the picked slot empty.
    if (m_bonusItemIndex >= 0 && static_cast<std::size_t>(m_bonusItemIndex) < m_bonusItemsList.size()) {
        showItem(index, m_bonusItemsList[static_cast<std::size_t>(m_bonusItemIndex)]);
    } else if (index < m_slots.size()) {
        m_slots[index]->clearIcon(true);
    }
}

void BattleBonusUI::onSelectCardDone()
{
    for (const auto& slot : m_slots)
        slot->setVisible(true);
    for (const auto& card : m_cardImgList)
        card->setVisible(true);
    std::vector<std::string> rest;
    // The prize is left out by its position, not its code, so a second copy of the same item can
    // still appear on another card.
    for (std::size_t i = 0; i < m_bonusItemsList.size(); ++i) {
        if (static_cast<std::int32_t>(i) != m_bonusItemIndex)
            rest.push_back(m_bonusItemsList[i]);
    }
    // The picked card keeps its prize, and the others are filled while items last. With two items
    // in all, one is left to share out: the first unpicked card shows it and the next stays back
    // up.
    for (std::size_t i = 0; i < 3 && !rest.empty(); ++i) {
        if (static_cast<std::int32_t>(i) == m_selectedCardIndex)
            continue;
        // With two items left, a random value of 0.3 rounds to index 0 and 0.7 to index 1; with
        // one left the index is 0. The chosen item is then erased, so one entry is not shown on
        // two cards.
        const auto k =
            static_cast<std::size_t>(std::lround(base::Environment::random() * static_cast<double>(rest.size() - 1)));
        const std::string code = rest[std::min(k, rest.size() - 1)];
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(std::min(k, rest.size() - 1)));
        showItem(i, code);
        if (i < m_cardImgList.size())
            m_cardImgList[i]->setCardTexture(BattleBonusCard::FACE);
    }
    if (m_ccloseImg)
        m_ccloseImg->setVisible(true);
}

void BattleBonusUI::tintCards(std::uint32_t color)
{
    for (const auto& card : m_cardImgList)
        card->setColor(color);
}

void BattleBonusUI::onStageTouch(scene::Event& e)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&e);
    auto stage = m_touchStage.lock();
    // Touches close the window only while m_ccloseImg is visible: after the other cards are
    // turned, or when the bag had no room.
    if (!touch || !m_ccloseImg || !m_ccloseImg->visible() || !stage)
        return;
    if (touch->getTouch(stage.get(), scene::TouchPhase::ENDED))
        closeUI(true);
}

// Every way of closing inside this class comes through here: a touch on the stage, or a resend
// that has run out of tries or draws. The stage listener goes first, so a further touch cannot
// start a second closing, and the battle is disposed of before the window is closed.
void BattleBonusUI::closeUI(bool showAfterCloseUI)
{
    if (auto stage = m_touchStage.lock())
        stage->removeEventListener(scene::TouchEvent::TOUCH, this, &BattleBonusUI::onStageTouch);
    m_touchStage.reset();
    engine::GameSoundManager::playEffectSound(CLOSE_SOUND_RES);
    BattleManager::clearAndDisposeBattle();
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, showAfterCloseUI);
    // Sets m_selectedCardIndex to -1 and the status to 0, so an answer or a reveal still on its
    // way finds no pick and changes nothing.
    clearBonusShow();
    m_maxSendNum = MAX_SEND_NUM;
    cancelResend();
    tintCards(0xFFFFFF);
    // The environment is told last, when the window has already been closed and reset.
    m_environment->checkLevelUpEffect();
    m_environment->releaseItemAddNew();
}

} // namespace kv::battle
