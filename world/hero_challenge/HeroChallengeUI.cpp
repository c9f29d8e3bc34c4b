/*
 * Builds the tower window from its layout and keeps it in step with the server's reports. While
 * the layout is parsed, pictures and fixed captions go to a flattened backdrop; onConstructed then
 * creates the floor bars, wires the buttons and subscribes to the reports. Reports unlock and
 * light the bars, and both reports and taps end in setFloorSelected, which moves the single
 * selection and fills the reward panel. Progress is read from the model, which must have stored a
 * report before this window handles it.
 */
#include "world/hero_challenge/HeroChallengeUI.h"

#include <cmath>

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/map/heroChallenge.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/tips/TouchTipsManager.h"
#include "world/hero_challenge/HeroChallengeEnvironment.h"
#include "world/hero_challenge/HeroChallengeManager.h"

namespace kv::world {

using namespace net::messages;

namespace {

std::string say(std::string_view key, std::vector<std::string> args = {})
{
    return ui::DiversityManager::getString("HeroChallengeUI", key, args);
}

// Layout fields can be absent, so the null test here spares each caller its own.
void setText(const std::shared_ptr<scene::TextField>& field, const std::string& text)
{
    if (field)
        field->setText(text);
}

} // namespace

HeroChallengeUI::HeroChallengeUI(HeroChallengeManager& model, HeroChallengeEnvironment& environment)
    : IconItemUIBase(LAYOUT)
    , m_model(model)
    , m_environment(environment)
{
    member("backButton", m_backButton);
    member("btnExchange", m_btnExchange);
    member("btnBuyTimes", m_btnBuyTimes);
    member("cmdStar", m_cmdStar);
    member("pointList", m_pointList);
    member("goldBg", m_goldBg);
    member("txtTotalStars", m_txtTotalStars);
    member("txtLeftTimes", m_txtLeftTimes);
    member("txt1StarRemark", m_txt1StarRemark);
    member("txt2StarRemark", m_txt2StarRemark);
    member("txtClearRemark", m_txtClearRemark);
    member("txtFloor", m_txtFloor);
    member("txtClearRole", m_txtClearRole);
    member("txtCostGold", m_txtCostGold);
    member("w_txtHap", m_wTxtHap);
    member("w_txtHortation", m_wTxtHortation);
    member("w_txtSay", m_wTxtSay);
    member("w_txtPlayerNum", m_wTxtPlayerNum);
    // The reward slots are named item0, item1 and item2 in the layout, following REWARD_SLOTS.
    for (std::size_t k = 0; k < REWARD_SLOTS; ++k)
        member("item" + std::to_string(k), m_itemList[k]);
}

// The bars hold references to this window and the model, so they are destroyed here while both
// references still hold.
HeroChallengeUI::~HeroChallengeUI()
{
    for (const auto& bar : m_floorDataList)
        if (bar)
            bar->destroy();
}

ui::KvUIBase::DisplayObjectPtr HeroChallengeUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point draws nothing itself; an empty sprite gives other objects a parent at that
    // place.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    // Image placeholders come from the tower's own atlas, except the UICommonImageTP kind, which
    // falls through to the base class with everything else.
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image &&
        child.kind != "UICommonImageTP")
        return ui::WindowKit::childImage(UI_RES, child);
    return ui::IconItemUIBase::getOtherComponent(child);
}

void HeroChallengeUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    // Icon slots are collected for getIconAnchorage and leave early, so they stay out of the
    // flattened backdrop and can take icons later.
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(object)) {
        m_iconAnchorList.push_back(slot);
        return;
    }
    const bool picture = child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image ||
                         child.base == ui::LayoutBase::Image;
    // The w_ prefix marks captions whose text is set once in onConstructed, so they can be
    // flattened with the pictures. Fields without it change at run time and stay outside.
    if (picture || (child.childKind == ui::ChildKind::TextField && child.name.starts_with("w_")))
        m_bg->addChild(object);
}

void HeroChallengeUI::onConstructed()
{
    // Index 0 puts the backdrop behind everything else in the window.
    addChildAt(m_bg, 0);
    m_bg->setTouchable(false);
    if (m_btnExchange)
        m_btnExchange->setLabel(say("btnExchange"));
    // The field's own name doubles as its text key, so w_txtHap shows the text stored under
    // w_txtHap.
    for (const auto& field : {m_wTxtHap, m_wTxtHortation, m_wTxtSay, m_wTxtPlayerNum})
        if (field)
            field->setText(say(field->name()));
    if (m_txtFloor)
        m_txtFloor->setFontName(ui::GameFontManager::resolveFontName(ui::GameFontManager::UI_FONT_NAME));
    if (m_txtClearRole)
        m_txtClearRole->setFontName(ui::GameFontManager::resolveFontName(ui::GameFontManager::NUMBER_FONT2));
    if (m_txtClearRemark)
        m_txtClearRemark->setVAlign("top");
    for (scene::TextField* still :
         {m_txtTotalStars.get(), m_txtLeftTimes.get(), m_txt1StarRemark.get(), m_txt2StarRemark.get(),
          m_txtClearRemark.get(), m_txtFloor.get(), m_txtClearRole.get(), m_txtCostGold.get()})
        if (still)
            still->setTouchable(false);
    // Flattened only after the captions have their text, so that the text is part of the result.
    m_bg->flatten();
    for (const auto& slot : m_itemList)
        if (slot)
            if (auto plate = ui::CommonAtlas::getCommonImage("ItemBg2"))
                slot->addChildAt(plate, 0);
    m_commonList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT);
    m_commonList->setName("floorList");
    if (m_pointList)
        m_pointList->addChild(m_commonList);
    // Needs m_commonList, which is created just above.
    createFloorList();
    if (m_cmdStar)
        ui::TouchTipsManager::regTouchTips(m_cmdStar, say("heroStar"));
    // Null buttons are skipped. The subscriptions are kept in m_taps, since their callbacks hold
    // this pointer.
    const auto on = [this](const std::shared_ptr<ui::KvButton>& button, void (HeroChallengeUI::*action)()) {
        if (button)
            m_taps.push_back(
                button->subscribe(scene::Event::TRIGGERED, [this, action](scene::Event&) { (this->*action)(); }));
    };
    on(m_backButton, &HeroChallengeUI::onClickBack);
    on(m_btnExchange, &HeroChallengeUI::onClickExchange);
    on(m_btnBuyTimes, &HeroChallengeUI::onClickBuyTimes);
    // Appended after the model's and the player state's listeners of the same codes: they have stored first.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_subscriptions.push_back(
            client->on<PlayerCounterCheckNotify>([this](const PlayerCounterCheckNotify&) { refreshFailTimes(); }));
        m_subscriptions.push_back(client->on<HeroChallengeNotify>(this, &HeroChallengeUI::onHeroChallengeNotify));
        m_subscriptions.push_back(client->on<HeroClearPeopleNotify>(this, &HeroChallengeUI::onHeroClearPeopleNotify));
    }
    // Fills the counters and price at once instead of waiting for the first counter report.
    refreshFailTimes();
}

// Bars are appended in floor order, so floor n sits at index n - 1, which bar() relies on. The
// list and m_floorDataList share ownership of the same bars.
void HeroChallengeUI::createFloorList()
{
    auto bars = std::make_shared<ui::KvListBarList>();
    for (std::int32_t floor = 1; floor <= m_model.maxChallengeFloor(); ++floor) {
        auto bar = std::make_shared<HeroFloorBar>(m_model, *this, floor);
        m_floorDataList.push_back(bar);
        bars->push_back(bar);
    }
    m_commonList->addItems(ui::KvMultiListBar::getMultiKvListItemBar(bars, 3, 10, true));
}

// Answers null for a floor outside the table, which lets callers pass server numbers or last + 1
// without checking the range first.
HeroFloorBar* HeroChallengeUI::bar(std::int32_t floor) const
{
    if (floor < 1 || static_cast<std::size_t>(floor) > m_floorDataList.size())
        return nullptr;
    return m_floorDataList[static_cast<std::size_t>(floor - 1)].get();
}

// Searches the changing fields only; the fixed w_ captions are not among them.
scene::TextField* HeroChallengeUI::text(std::string_view name) const
{
    for (const auto* field : {&m_txtTotalStars, &m_txtLeftTimes, &m_txt1StarRemark, &m_txt2StarRemark,
                              &m_txtClearRemark, &m_txtFloor, &m_txtClearRole, &m_txtCostGold})
        if (*field && (*field)->name() == name)
            return field->get();
    return nullptr;
}

void HeroChallengeUI::onShowUI()
{
    m_environment.attachTopBar(REG_UI_NAME);
    IconItemUIBase::onShowUI();
    // Scrolls on each showing, because the highest floor may have changed since the last one.
    commonListLaction();
}

void HeroChallengeUI::recoveryToInit()
{
    // Every floor looks unselected again, so none stays selected in the model of the screen either: the next
    // report selects afresh.
    for (const auto& bar : m_floorDataList) {
        bar->setIsSelect(false);
        bar->setInitBar();
    }
    // Forgetting the bar matters as well as its look: setFloorSelected ignores the bar that
    // m_agoFloor points to, so the same floor could not be selected again.
    m_agoFloor = nullptr;
    m_lastChallengeFloor = 0;
}

void HeroChallengeUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

void HeroChallengeUI::onHeroChallengeNotify(const HeroChallengeNotify& cmd)
{
    setText(m_txtTotalStars, std::to_string(cmd.heroTotalStars) + "/" + std::to_string(m_model.totalStarNum()));
    for (const std::uint32_t entry : cmd.heroFinishedFloors) {
        const auto f = static_cast<std::int32_t>(entry);
        HeroFloorBar* b = bar(f);
        if (!b)
            continue;
        // Floor 1 is not unlocked here; the loop leaves its lock state alone.
        if (f > 1)
            b->unLockFloor();
        // The star map is keyed by the floor number as text. A finished floor without an entry
        // shows 0 stars.
        const std::uint32_t* stars = cmd.heroStars.find(std::to_string(f));
        b->lightStars(stars ? static_cast<std::int32_t>(*stars) : 0);
        b->lightSpecialStar(std::find(cmd.heroSpecialStars.begin(), cmd.heroSpecialStars.end(), entry) !=
                            cmd.heroSpecialStars.end());
    }
    const std::int32_t last =
        cmd.heroFinishedFloors.empty() ? 0 : static_cast<std::int32_t>(cmd.heroFinishedFloors.back());
    const auto current = static_cast<std::int32_t>(cmd.currentChallenge);
    // The next floor opens when the last finished floor is also the current one, or when no
    // challenge is current. With last 5 and current 5, floor 6 opens. After the final floor, bar()
    // gives null and nothing happens. This runs before the selection below, which refuses locked
    // bars.
    if ((last < m_model.maxChallengeFloor() && last == current) || current == 0)
        if (HeroFloorBar* next = bar(last + 1))
            next->unLockFloor(true);
    if (last < m_model.maxChallengeFloor() && bar(last + 1)) {
        // The selection moves only when the last finished floor has changed. Going from 4 to 5
        // selects floor 6, while another report with 5 leaves the player's own choice alone.
        if (last != m_lastChallengeFloor)
            setFloorSelected(bar(last + 1));
        m_lastChallengeFloor = last;
    } else {
        // With no next floor left, the first one still missing a star is chosen, or the last floor
        // when k is -1.
        const std::int32_t k = m_model.getFirstUnFullFloor();
        setFloorSelected(bar(k >= 1 ? k : last));
    }
}

void HeroChallengeUI::onHeroClearPeopleNotify(const HeroClearPeopleNotify& cmd)
{
    // The bar receives the count as reported, while the text below shows the scaled count the
    // model stored from the same report.
    for (const auto& [floor, count] : cmd.heroClearMap)
        if (HeroFloorBar* b = bar(base::JSONUtil::parseIntValue(floor)))
            b->passedPlayer(count);
    if (m_agoFloor)
        setText(m_txtClearRole, std::to_string(m_model.getClearedPeople(m_agoFloor->floor())));
}

void HeroChallengeUI::refreshFailTimes()
{
    const std::int32_t left = m_model.totalLeftChallengeTimes();
    const std::int32_t bought = game::PeriodCounterManager::getCounterNumOfTiming(HeroChallengeManager::HERO_BUY_TIMES);
    setText(m_txtLeftTimes, std::to_string(left));
    // A purchase is offered only after a loss has cut into the allowance and while prices remain.
    // With 3 allowed, none bought and 1 lost, left is 2 and the button shows; with no loss, left
    // is 3 and it hides.
    const bool offered = left < m_model.canFailTimes() && bought < m_model.maxBuyTimes();
    for (scene::DisplayObject* shown : {static_cast<scene::DisplayObject*>(m_btnBuyTimes.get()), m_goldBg.get(),
                                        static_cast<scene::DisplayObject*>(m_txtCostGold.get())})
        if (shown)
            shown->setVisible(offered);
    // Flattened again after the visibility changes, since pictures such as the gold plate are
    // placed in the backdrop.
    m_bg->flatten();
    setText(m_txtCostGold, std::to_string(m_model.getBuyCostGold(bought)));
}

// Rows hold three floors, and nothing scrolls below floor 6. With highest floor 10, w is 10 / 3 =
// 3, so the list moves to 2 - 0.35 = 1.65 row heights, leaving part of the row above in view.
void HeroChallengeUI::commonListLaction()
{
    const std::int32_t m = std::min(m_model.currMaxFloor(), m_model.maxChallengeFloor());
    const std::int32_t w = m / 3;
    if (w < 2 || m_floorDataList.empty() || !m_commonList)
        return;
    const double height = m_floorDataList.front()->height();
    m_commonList->scrollToPosition(0, (w - 1) * height - 0.35 * height, 0);
}

void HeroChallengeUI::onFloorTapped(HeroFloorBar& bar) { setFloorSelected(&bar); }

void HeroChallengeUI::setFloorSelected(HeroFloorBar* bar)
{
    // Tapping the selected bar again does nothing, so a tap cannot leave the panel without a
    // floor.
    if (!bar || bar->isLocked() || bar == m_agoFloor)
        return;
    bar->setIsSelect(!bar->isSelect());
    // The former bar is switched off before the pointer moves on, which keeps at most one bar
    // selected.
    if (m_agoFloor)
        m_agoFloor->setIsSelect(false);
    m_agoFloor = bar;
    showFloorInfo(*bar);
}

void HeroChallengeUI::showFloorInfo(HeroFloorBar& bar)
{
    // All slots are emptied first, so a floor with fewer rewards shows none of the previous
    // floor's icons.
    for (const auto& slot : m_itemList)
        if (slot)
            slot->clearIcon(true);
    const std::int32_t floor = bar.floor();
    const rapidjson::Value* config = m_model.getFloorConfig(floor);
    std::size_t k = 0;
    if (const auto* items = base::JSONUtil::getObject(config, {"winMacro", "receiveItems"}); items && items->IsObject())
        for (const auto& entry : items->GetObject()) {
            if (k >= REWARD_SLOTS)
                break;
            auto icon = game::GameItemManager::getGameItemIcon(entry.name.GetString());
            // An item without an icon uses up no slot: if the second of four has none, the first,
            // third and fourth fill slots 0, 1 and 2.
            if (!icon)
                continue;
            icon->setItemCount(static_cast<std::int32_t>(base::JSONUtil::toNumber(entry.value)));
            if (m_itemList[k])
                m_itemList[k]->addIcon(icon);
            ++k;
        }
    setText(m_txtFloor, say("txtFloor", {std::to_string(floor)}));
    setText(m_txtClearRole, std::to_string(m_model.getClearedPeople(floor)));
    // Index 1 is the second entry of clearHpPercent, counted from 0; if it is absent, the remark
    // gets an empty argument.
    const rapidjson::Value* percents = base::JSONUtil::getObject(&m_model.config(), {"clearHpPercent", 1});
    setText(m_txt2StarRemark, say("star2Remark", {percents ? base::JSONUtil::toText(*percents) : std::string()}));
    setText(m_txtClearRemark, base::JSONUtil::getStr(config, {"clearRemark"}));
    setText(m_txt1StarRemark, say("txt1StarRemark"));
}

// The price is looked up at the tap from the current purchase count. No counter changes here: the
// display follows when a counter report runs refreshFailTimes.
void HeroChallengeUI::onClickBuyTimes()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    const std::int32_t price =
        m_model.getBuyCostGold(game::PeriodCounterManager::getCounterNumOfTiming(HeroChallengeManager::HERO_BUY_TIMES));
    if (game::LocalPlayerManager::checkPlayerGold(price, true))
        m_environment.send(std::make_shared<HeroBuyFailTimesRequest>());
}

void HeroChallengeUI::onClickExchange()
{
    ui::KvUIManager::showUI(ui::WindowName::HeroBonusUI, true);
    ui::KvUIManager::closeUI(REG_UI_NAME);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
}

void HeroChallengeUI::onClickBack()
{
    ui::KvUIManager::closeUI(REG_UI_NAME);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
    // Returns the list to the player's highest rows, undoing any scrolling done while the window
    // was open.
    commonListLaction();
}

} // namespace kv::world
