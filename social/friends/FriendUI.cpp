/*
 * Drives the friends panel around two tabs, friends (0) and nearby players (1), which share a
 * single card list. Picking the friends tab rebuilds the cards from the friend model; picking the
 * other sends a request, and createNearByList later builds those cards. Both builders put a blank
 * card at list index 0, so a selected index i belongs to entry i - 1 of the tab's card vector, and
 * 0 or less means no player. Selecting a card opens the menu over it, and the menu's choice comes
 * back to onMenuAction, which acts on that player.
 */
#include "social/friends/FriendUI.h"

#include "engine/basic/KvEng.h"
#include "engine/sound/GameSoundManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendInviteBattle.h"
#include "net/messages/social/friendNearBy.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "social/friends/FriendBarUI.h"
#include "social/friends/FriendManager.h"
#include "social/friends/FriendMenuUI.h"
#include "social/news/NewsEnvironment.h"
#include "social/news/NewsListUI.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListChangeEvent.h"
#include "ui/list/LayoutSettings.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {

using namespace net::messages;

namespace {

void click() { engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES); }

// Saturation -1 takes out all colour and leaves shades of grey. A new filter is made on each call,
// so no two cards share one.
std::shared_ptr<scene::ColorMatrixFilter> grey()
{
    auto filter = std::make_shared<scene::ColorMatrixFilter>();
    filter->adjustSaturation(-1);
    return filter;
}

} // namespace

FriendUI::FriendUI(FriendManager& friends, NewsEnvironment& environment)
    : KvUIBase(LAYOUT)
    , m_friends(friends)
    , m_environment(environment)
{
    // Ties layout names to fields. Later code checks each of these pointers before using it, so a
    // layout may leave any of them out.
    member("closeButton", m_closeButton);
    member("myFriendButton", m_myFriendButton);
    member("aboutManButton", m_aboutManButton);
    member("messageButton", m_messageButton);
    member("attackNewsButton", m_attackNewsButton);
    member("txtMessageNumtext", m_txtMessageNumtext);
    member("txtNewNumtext", m_txtNewNumtext);
}

FriendUI::~FriendUI() = default;

// Tries the shared components first, then image button placeholders from this screen's atlas, and
// last the card list by its name. Null means nothing was made here for the child.
ui::KvUIBase::DisplayObjectPtr FriendUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child);
    if (child.name == "friendMCPoint") {
        ui::LayoutSettings settings;
        settings.layoutAlignVertical = false;
        m_friendMCPoint = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT, settings);
        m_friendMCPoint->setName("friendMCPoint");
        return m_friendMCPoint;
    }
    return nullptr;
}

void FriendUI::onConstructed()
{
    // Makes the list by hand when the layout had no friendMCPoint child, because the subscription
    // below and the tab builders use m_friendMCPoint without a null check.
    if (!m_friendMCPoint) {
        m_friendMCPoint = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT);
        addChild(m_friendMCPoint);
    }
    m_friendBg = ui::WindowKit::image(UI_RES, "friendUIbg");
    // Child index 0 puts the picture behind the list and the buttons. Its height also sets how far
    // the panel slides.
    if (m_friendBg)
        addChildAt(m_friendBg, 0);
    // The menu is added after the list so that it draws above the cards, and it stays hidden until
    // a card is picked.
    m_menuUI = ui::KvUIBase::create<FriendMenuUI>([this](const std::string& type) { onMenuAction(type); });
    m_menuUI->setVisible(false);
    addChild(m_menuUI);
    // The counters take no touches, so one lying over a button cannot swallow its tap.
    for (auto* text : {m_txtMessageNumtext.get(), m_txtNewNumtext.get()})
        if (text)
            text->setTouchable(false);
    for (auto* tab : {m_myFriendButton.get(), m_aboutManButton.get()}) {
        if (!tab)
            continue;
        // The selected states all use the down skin, so the open tab keeps looking pressed whether
        // it is idle, hovered or touched.
        tab->setSelectedUpSkin(tab->downSkin());
        tab->setSelectedDownSkin(tab->downSkin());
        tab->setSelectedHoverSkin(tab->downSkin());
        tab->addEventListener(scene::Event::TRIGGERED, [this, tab](scene::Event&) {
            click();
            selectTab(tab == m_myFriendButton.get() ? 0 : 1);
        });
    }
    if (m_closeButton)
        m_closeButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { closeSlide(); });
    if (m_messageButton)
        m_messageButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { openNews(false); });
    if (m_attackNewsButton)
        m_attackNewsButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { openNews(true); });
    // This subscription is made once and kept across closing and reopening, unlike m_stageTouch,
    // which is renewed each time the panel is shown.
    m_listChange = m_friendMCPoint->subscribe(
        ui::KvListChangeEvent::CHANGE, [this](scene::Event&) { onCardSelected(m_friendMCPoint->selectedIndex()); });
}

// Returns the menu's buttons as bits joined with OR. Type 0 can invite, delete, present, attack
// and look over; type 1 can add, attack and look over; any other value leaves just attack and look
// over.
std::int32_t FriendUI::friendControlFlag(std::int32_t type)
{
    if (type == 0)
        return FriendMenuUI::CONSULTATTACK_CONTROL_FLAG | FriendMenuUI::DELETE_CONTROL_FLAG |
               FriendMenuUI::PRESENT_SP_CONTROL_FLAG | FriendMenuUI::ATTACK_CONTROL_FLAG |
               FriendMenuUI::LOOKOVER_CONTROL_FLAG;
    if (type == 1)
        return FriendMenuUI::ADDFRIEND_CONTROL_FLAG | FriendMenuUI::ATTACK_CONTROL_FLAG |
               FriendMenuUI::LOOKOVER_CONTROL_FLAG;
    return FriendMenuUI::ATTACK_CONTROL_FLAG | FriendMenuUI::LOOKOVER_CONTROL_FLAG;
}

// Turns the list index into a vector entry. With three friends, index 1 gives the first name and 3
// the last, while -1, 0 and 4 give an empty string.
std::string FriendUI::selectedFriendName() const
{
    if (m_selectedFriendIndex <= 0 || m_selectedFriendIndex > static_cast<std::int32_t>(m_friendBarList.size()))
        return {};
    return m_friendBarList[static_cast<std::size_t>(m_selectedFriendIndex - 1)]->name();
}

// Places the panel just below the scene's lower edge, then slides it up by its own height. With a
// scene 640 high and no background picture, y runs from 640 to 640 - 250 = 390.
void FriendUI::onShowUI()
{
    setVisible(true);
    const engine::KvEng& eng = engine::KvEng::instance();
    const double height = m_friendBg ? m_friendBg->height() : LIST_HEIGHT;
    setX(0);
    setY(eng.sceneHeight());
    KvUIBase::onShowUI();
    // An earlier slide must stop first, for instance when the panel is shown again while closing,
    // or two tweens would move it at once.
    ui::WindowKit::stopOnUiJuggler(m_tween);
    m_tween = std::make_shared<scene::Tween>(shared_from_this(), SLIDE_SECONDS, scene::Transitions::EASE_OUT);
    m_tween->moveTo(0, static_cast<double>(eng.sceneHeight()) - height);
    ui::WindowKit::startOnUiJuggler(m_tween);
    refreshMessageNum();
    // A touch that begins outside the open menu hides it. Listening on the stage catches touches
    // beyond the panel's own area too.
    if (auto* on = stage())
        m_stageTouch = on->subscribe(scene::TouchEvent::TOUCH, [this, on](scene::Event& event) {
            auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
            const scene::Touch* began = touch ? touch->getTouch(on, scene::TouchPhase::BEGAN) : nullptr;
            if (began && m_menuUI->visible() && !began->isTouching(m_menuUI.get()))
                m_menuUI->setVisible(false);
        });
    // Showing the panel starts on the friends tab, whichever was open before, and this call also
    // fills the list.
    selectTab(0);
}

void FriendUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    // An empty subscription replaces the stage listener, so a closed panel no longer reacts to
    // touches elsewhere.
    m_stageTouch = {};
    m_menuUI->setVisible(false);
}

// The list, both vectors and the selected index are reset together because they refer to each
// other by position. Forgetting the pending present means a later onPresented shows no message.
void FriendUI::recoveryToInit()
{
    m_friendMCPoint->clearAll(false);
    m_friendBarList.clear();
    m_nearByBarList.clear();
    m_selectedFriendIndex = -1;
    m_presentAsked.clear();
}

// Slides the panel down by its height from where it now stands, for example from 390 to 640, and
// closes it only when the slide has finished, so the movement can be seen.
void FriendUI::closeSlide()
{
    m_menuUI->setVisible(false);
    ui::WindowKit::stopOnUiJuggler(m_tween);
    const double height = m_friendBg ? m_friendBg->height() : LIST_HEIGHT;
    m_tween = std::make_shared<scene::Tween>(shared_from_this(), SLIDE_SECONDS, scene::Transitions::EASE_OUT);
    m_tween->moveTo(x(), y() + height);
    // The callback holds a weak pointer, so it does not keep the panel alive and does nothing if
    // the panel is gone by then.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    m_tween->setOnComplete([weak] {
        if (auto self = weak.lock())
            ui::KvUIManager::closeUI(REG_UI_NAME);
    });
    ui::WindowKit::startOnUiJuggler(m_tween);
}

// The tab number is stored first because refreshFriendList reads it to decide whether to build
// cards. For the nearby tab only the request goes out here.
void FriendUI::selectTab(std::int32_t bound)
{
    m_selectBound = bound;
    if (m_myFriendButton)
        m_myFriendButton->setIsSelected(bound == 0);
    if (m_aboutManButton)
        m_aboutManButton->setIsSelected(bound == 1);
    m_menuUI->setVisible(false);
    if (bound == 0) {
        refreshFriendList();
        return;
    }
    send(std::make_shared<PlayerGetNearByPlayerRequest>());
}

// Adds to the list and the vector in step, which keeps list index i matched to vector entry i - 1.
void FriendUI::addCard(const std::shared_ptr<FriendBarUI>& card, std::vector<std::shared_ptr<FriendBarUI>>& list)
{
    m_friendMCPoint->addItem(card);
    list.push_back(card);
}

// Rebuilds the friend cards, online ones first and offline ones in grey. With two online and three
// offline, list index 3 is the first offline friend, held at m_friendBarList[2]. The selection is
// reset because an old index could now point at another friend.
void FriendUI::createfriendList()
{
    m_friendMCPoint->clearAll(false);
    m_friendBarList.clear();
    m_selectedFriendIndex = -1;
    // The blank card goes into the list but not into the vector, which is where the offset of one
    // comes from.
    m_friendMCPoint->addItem(std::make_shared<FriendBarUI>());
    for (const auto& info : m_friends.onlineFriendList)
        addCard(std::make_shared<FriendBarUI>(info), m_friendBarList);
    for (const auto& info : m_friends.offlineFriendList) {
        auto card = std::make_shared<FriendBarUI>(info);
        card->setFilter(grey());
        addCard(card, m_friendBarList);
    }
}

// Does nothing unless the nearby tab is open, so data arriving after a switch back cannot replace
// the friend cards.
void FriendUI::createNearByList()
{
    if (m_selectBound != 1)
        return;
    m_friendMCPoint->clearAll(false);
    m_nearByBarList.clear();
    m_selectedFriendIndex = -1;
    m_friendMCPoint->addItem(std::make_shared<FriendBarUI>());
    for (const auto& near : m_friends.nearByList) {
        // The card is built from a FriendInfo, so the nearby record is copied field by field into
        // a new one. A field left out here would keep its default on the card.
        auto info = std::make_shared<FriendInfo>();
        info->playerId = near->playerId;
        info->friendName = near->friendName;
        info->isOnline = near->isOnline;
        info->level = near->level;
        info->sex = near->sex;
        info->severIndex = near->severIndex;
        // The nearby player's own portrait, not the first one.
        info->currHeadIndex = near->currHeadIndex;
        info->headRes = near->headRes;
        addCard(std::make_shared<FriendBarUI>(info), m_nearByBarList);
    }
}

// Sorting comes before building because the builder walks the model's lists in their stored order.
// On the nearby tab the model is sorted but the cards stay.
void FriendUI::refreshFriendList()
{
    m_friends.sortFriendList();
    if (m_selectBound == 0)
        createfriendList();
}

// The numbers are the sizes of the same two lists that openNews checks before it opens anything.
void FriendUI::refreshMessageNum()
{
    if (m_txtMessageNumtext)
        m_txtMessageNumtext->setText(std::to_string(m_friends.receiveAddFriendList.size()));
    if (m_txtNewNumtext)
        m_txtNewNumtext->setText(std::to_string(m_friends.CompareReportArray.size()));
}

const std::vector<std::shared_ptr<FriendBarUI>>& FriendUI::tabCards() const
{
    return m_selectBound == 0 ? m_friendBarList : m_nearByBarList;
}

// The index is stored before the range check, so picking the blank card also drops the earlier
// choice and onMenuAction then ignores the menu.
void FriendUI::onCardSelected(std::int32_t index)
{
    click();
    m_selectedFriendIndex = index;
    const auto& cards = tabCards();
    if (index <= 0 || index > static_cast<std::int32_t>(cards.size())) {
        m_menuUI->setVisible(false);
        return;
    }
    const auto& card = cards[static_cast<std::size_t>(index - 1)];
    // The bounds are taken in the panel's coordinates because the menu is the panel's child and is
    // placed at the card's corner.
    const scene::Rectangle bounds = card->getBounds(this);
    m_menuUI->setX(bounds.x);
    m_menuUI->setY(bounds.y);
    m_menuUI->showMenuInfo(friendControlFlag(m_selectBound), !m_friends.presentedTo(selectedFriendName()));
    m_menuUI->setVisible(true);
    // Moving the menu to the last child index keeps it drawn above its siblings.
    setChildIndex(m_menuUI.get(), numChildren() - 1);
}

void FriendUI::send(const std::shared_ptr<net::NetCommand>& request) { m_environment.send(request); }

// Checks the choice against the open tab as well as its name: "delete" on the nearby tab matches
// no branch and does nothing, while "attack" works on both.
void FriendUI::onMenuAction(const std::string& clickType)
{
    const auto& cards = tabCards();
    if (m_selectedFriendIndex <= 0 || m_selectedFriendIndex > static_cast<std::int32_t>(cards.size()))
        return;
    const std::string name = cards[static_cast<std::size_t>(m_selectedFriendIndex - 1)]->name();
    if (clickType == "consultAttack" && m_selectBound == 0) {
        auto request = std::make_shared<PlayerInviteBattleRequest>();
        request->targetPlayerId = name;
        send(request);
    } else if (clickType == "addfriend" && m_selectBound == 1) {
        m_friends.sendAddFriendRequest(name);
    } else if (clickType == "attack") {
        auto request = std::make_shared<PlayerCompareRequest>();
        request->targetPlayerId = name;
        send(request);
    } else if (clickType == "delete" && m_selectBound == 0) {
        auto request = std::make_shared<PlayerRemoveFriendRequest>();
        request->targetPlayerId = name;
        send(request);
    } else if (clickType == "presentSp" && m_selectBound == 0) {
        // A friend already presented to gets no second request.
        if (m_friends.presentedTo(name))
            return;
        auto request = std::make_shared<PlayerPresentSpRequest>();
        request->targetPlayerId = name;
        send(request);
        // Confirmed when the world says it went out.
        m_presentAsked = name;
    }
}

// Looks for the one name this screen is waiting for and clears it once found, so the same present
// is confirmed a single time. Other names are skipped, and without a pending request the call does
// nothing.
void FriendUI::onPresented(const std::vector<std::string>& names)
{
    if (m_presentAsked.empty())
        return;
    for (const std::string& name : names) {
        if (name != m_presentAsked)
            continue;
        const std::vector<std::string> values{name, std::to_string(game::NumberSetting::friendPresentSp())};
        ui::MessageManager::showConfirmMessage(ui::DiversityManager::getString("FriendUI", "presentSp", values));
        m_presentAsked.clear();
        // An open menu is drawn again so its present button follows the model. The model must
        // already have recorded the present when this runs.
        if (m_menuUI->visible() && m_selectBound == 0)
            m_menuUI->showMenuInfo(friendControlFlag(0), !m_friends.presentedTo(selectedFriendName()));
        return;
    }
}

// The click sounds even when the chosen list is empty, but then no window opens. The cast gives
// null if showUI returned nothing or another kind of window.
void FriendUI::openNews(bool reports)
{
    click();
    if (reports ? m_friends.CompareReportArray.empty() : m_friends.receiveAddFriendList.empty())
        return;
    auto news = std::dynamic_pointer_cast<NewsListUI>(ui::KvUIManager::showUI(NewsListUI::REG_UI_NAME));
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    if (!news)
        return;
    if (reports)
        news->refreshBattleReportList(NewsListUI::BATTLEREPORT);
    else
        news->refreshAddFriendList(NewsListUI::ADDFRIEND);
}

} // namespace kv::social
