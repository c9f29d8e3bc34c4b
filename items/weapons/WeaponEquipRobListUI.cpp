/*
 * Runs the window where a player picks someone to rob for a weapon fragment. setRobFragmentCode
 * names the fragment and asks for candidates; the answer arrives as a message and fills the
 * booths, and a click on a rob button sends the request for the booth with the same index.
 * Attempts left come from the model, while purchases made come from a counter that the window
 * caches for the buy button. Refresh, rob and buy each have their own timer that holds back quick
 * repeats. Putting the window back to its initial state clears the fragment and the timers.
 */
#include "items/weapons/WeaponEquipRobListUI.h"

#include "base/JSONUtil.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "game/weapon/WeaponRobRules.h"
#include "items/weapons/WeaponEquipRobInfo.h"
#include "kit/Scale3Image.h"
#include "kit/Scale9Image.h"
#include "net/GameClient.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/PlayerShowBoothBox.h"

namespace kv::items {

using namespace net::messages;
using game::WeaponRobRules;

namespace {
std::string text(std::string_view key) { return ui::DiversityManager::getString("WeaponEquipUI", key); }
} // namespace

WeaponEquipRobListUI::WeaponEquipRobListUI(WeaponScreenContext context)
    : KvUIBase(LAYOUT)
    , m_context(context)
    , m_bgCon(std::make_shared<scene::Sprite>())
{
    member("buttonClose", m_buttonClose);
    member("buttonBuyRobCount", m_buttonBuyRobCount);
    member("buttonRefresh", m_buttonRefresh);
    member("buttonRobInfo", m_buttonRobInfo);
    member("txtCountPrompt", m_txtCountPrompt);
    member("txtReTime", m_txtReTime);
    member("txtRobCount", m_txtRobCount);
    member("txtReCount", m_txtReCount);
    member("txtBuyGoldCast", m_txtBuyGoldCast);
    // Button names end in their index, buttonRob0 onwards, and that index is later used to pick
    // the booth.
    for (std::size_t i = 0; i < m_robButtons.size(); ++i)
        member("buttonRob" + std::to_string(i), m_robButtons[i]);
}

// The client's callbacks hold a bare pointer to this window, so they are dropped first, while the
// members they use still exist.
WeaponEquipRobListUI::~WeaponEquipRobListUI() { m_listeners.clear(); }

// Location points whose names start with "role" become player booths at the same place; other
// children go to the base.
ui::KvUIBase::DisplayObjectPtr WeaponEquipRobListUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.kind == "UILocationPoint" && child.name.starts_with("role")) {
        auto booth = std::make_shared<ui::PlayerShowBoothBox>();
        booth->setName(child.name);
        booth->setX(child.x);
        booth->setY(child.y);
        return booth;
    }
    return KvUIBase::getOtherComponent(child);
}

void WeaponEquipRobListUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    KvUIBase::onParseUIComponent(child, object);
    // Backgrounds are gathered into one sprite as they are parsed, which is why the constructor
    // makes that sprite and does not leave it to onConstructed.
    if (child.name.starts_with("bg_") &&
        (std::dynamic_pointer_cast<kit::Scale9Image>(object) || std::dynamic_pointer_cast<kit::Scale3Image>(object)))
        m_bgCon->addChild(object);
    // Booths are stored in the order the layout lists them, not by the number in their names. That
    // order has to match the rob buttons, since button i acts on booth i.
    if (auto booth = std::dynamic_pointer_cast<ui::PlayerShowBoothBox>(object))
        m_roleBoxList.push_back(booth);
}

void WeaponEquipRobListUI::onConstructed()
{
    m_bgCon->setTouchable(false);
    // Index 0 puts the backgrounds behind the rest of the window. Flattening comes after parsing,
    // when the sprite has received its children.
    addChildAt(m_bgCon, 0);
    m_bgCon->flatten();
    if (m_txtCountPrompt)
        m_txtCountPrompt->setText(text("robCountPrompt"));
    if (m_txtReTime)
        m_txtReTime->setText(text("txtReTime"));
    addListener();
}

void WeaponEquipRobListUI::addListener()
{
    // The index is captured by value, so each handler keeps its own button's number after the loop
    // has ended.
    for (std::size_t i = 0; i < m_robButtons.size(); ++i)
        if (m_robButtons[i])
            m_subscriptions.push_back(
                m_robButtons[i]->subscribe(scene::Event::TRIGGERED, [this, i](scene::Event&) { onClickRob(i); }));
    auto on = [this](const auto& button, auto fn) {
        if (button)
            m_subscriptions.push_back(button->subscribe(scene::Event::TRIGGERED, [fn](scene::Event&) { fn(); }));
    };
    on(m_buttonBuyRobCount, [this] { onClickBuy(); });
    on(m_buttonRefresh, [this] { onClickRefresh(); });
    on(m_buttonRobInfo, [] { ui::KvUIManager::showUI(ROB_INFO_UI, true, true); });
    // Closing this window leads back to the equip window.
    on(m_buttonClose, [] {
        ui::KvUIManager::closeUI(REG_UI_NAME);
        ui::KvUIManager::showUI(EQUIP_UI, true, true);
    });
    net::GameClient* client = m_context.client;
    // Without a client the buttons stay hooked up, but no message will fill the booths or update
    // the counts.
    if (!client)
        return;
    // Appended: the weapon model and the period counters have read the message first.
    m_listeners.push_back(
        client->on<RobFragmentListCheckNotify>([this](const RobFragmentListCheckNotify& n) { onRobListCheck(n); }));
    // This message updates just the attempts left; the counter message below also brings the
    // purchase texts up to date.
    m_listeners.push_back(client->on<RobTimesCheckNotify>([this](const RobTimesCheckNotify&) { onRobCounts(false); }));
    m_listeners.push_back(
        client->on<PlayerCounterCheckNotify>([this](const PlayerCounterCheckNotify&) { onRobCounts(true); }));
    // The record window is looked up when the message comes, and nothing happens if there is no
    // instance of it.
    m_listeners.push_back(client->on<RobFragmentInfoCheckNotify>([](const RobFragmentInfoCheckNotify&) {
        if (auto records =
                std::dynamic_pointer_cast<WeaponEquipRobInfo>(ui::KvUIManager::getRegedUIInstance(ROB_INFO_UI)))
            records->refresh();
    }));
}

void WeaponEquipRobListUI::onShowUI()
{
    KvUIBase::onShowUI();
    if (m_txtRobCount)
        m_txtRobCount->setText(robCountText());
}

// Clearing the fragment code matters: setRobFragmentCode ignores a code equal to the current one,
// so reopening the window for the same fragment would otherwise show empty booths and ask for
// nothing. Dropping the timers lets the first click after reopening through.
void WeaponEquipRobListUI::recoveryToInit()
{
    clearRoleList();
    m_currentFragmentCode.clear();
    m_buyRobCount = 0;
    m_robTimeInv.reset();
    m_buyTimeInv.reset();
    m_refreshTimeInv.reset();
    for (const auto& field : {m_txtRobCount, m_txtReCount, m_txtBuyGoldCast})
        if (field)
            field->setText("");
}

// Read from the model, so it is right even before the field has been written; the two texts below
// are read back from their fields.
std::string WeaponEquipRobListUI::robCountText() const { return std::to_string(m_context.model.robLeftTimes()); }

std::string WeaponEquipRobListUI::reCountText() const { return m_txtReCount ? m_txtReCount->text() : std::string(); }

std::string WeaponEquipRobListUI::buyCostText() const
{
    return m_txtBuyGoldCast ? m_txtBuyGoldCast->text() : std::string();
}

// The code is stored before the request goes out because onRobListCheck looks up the item by it
// when the answer comes. The old candidates are cleared at once, so they cannot be robbed for the
// new fragment while the answer is on its way.
void WeaponEquipRobListUI::setRobFragmentCode(const std::string& fragmentCode)
{
    if (fragmentCode == m_currentFragmentCode)
        return;
    m_context.model.setRobItemCode(fragmentCode);
    m_currentFragmentCode = fragmentCode;
    clearRoleList();
    refreshRobList();
}

void WeaponEquipRobListUI::onClickRefresh()
{
    // A refresh right after another would only ask the world for the same list: one a second.
    if (m_refreshTimeInv && !m_refreshTimeInv->checkTimeout())
        return;
    m_refreshTimeInv.emplace(REFRESH_MS);
    refreshRobList();
}

void WeaponEquipRobListUI::refreshRobList()
{
    if (m_context.client)
        m_context.client->sendNetComamnd(std::make_shared<RefreshRobFragmentListRequest>());
}

// A grade of -1 marks a booth without a candidate.
void WeaponEquipRobListUI::clearRoleList()
{
    for (const auto& booth : m_roleBoxList)
        booth->clearPlayerShow();
    m_grades.fill(-1);
}

// Puts the candidates into the booths and grades the chance of robbing each one. If the current
// fragment has no item config, the booths are left as they were.
void WeaponEquipRobListUI::onRobListCheck(const RobFragmentListCheckNotify& notify)
{
    const base::JsonValue* config = m_context.model.surroundings().itemConfig(m_currentFragmentCode);
    if (!config)
        return;
    const std::vector<WeaponRobRules::Candidate> booths = WeaponRobRules::booths(notify.robList);
    const base::JsonValue* chance = base::JSONUtil::getObject(config, {"properties", "snatchChance"});
    // A missing or non-numeric chance is passed on as no value, which keeps it distinct from a
    // chance of 0.
    const std::optional<double> snatch =
        chance && chance->IsNumber() ? std::optional<double>(chance->GetDouble()) : std::nullopt;
    const std::int32_t level = m_context.model.surroundings().playerLevel();
    for (std::size_t i = 0; i < m_roleBoxList.size() && i < m_grades.size(); ++i) {
        const auto& booth = m_roleBoxList[i];
        // Both a short list and a gap within it empty the booth: with two candidates and three
        // booths, the third is cleared, so nobody from an earlier list stays in it.
        if (i >= booths.size() || !booths[i]) {
            booth->clearPlayerShow();
            m_grades[i] = -1;
            continue;
        }
        booth->showPlayerModel(booths[i].get());
        const std::int32_t grade = WeaponRobRules::grade(
            WeaponRobRules::robChance(snatch, level, static_cast<std::int32_t>(booths[i]->level), booths[i]->isRobot));
        m_grades[i] = grade;
        // The grade also selects the text, so grade 2 reads the key "robChance2".
        booth->setPromptText(text("robChance" + std::to_string(grade)), grade);
    }
}

void WeaponEquipRobListUI::onRobCounts(bool counters)
{
    if (m_txtRobCount)
        m_txtRobCount->setText(robCountText());
    if (!counters)
        return;
    // The number is kept because onClickBuy uses it as the index of the next price.
    m_buyRobCount = m_context.model.surroundings().counterNumOfTiming(ROB_BUY_TIMES);
    const WeaponRobRules::BuyTexts texts = WeaponRobRules::buyTexts(
        m_buyRobCount, WeaponRobRules::buyCosts(m_context.model.surroundings().numberSettings()));
    if (m_txtReCount)
        m_txtReCount->setText(texts.count);
    if (m_txtBuyGoldCast)
        m_txtBuyGoldCast->setText(texts.price);
}

// Clicks that come too soon or hit an empty booth are dropped silently, while a lack of attempts
// is told to the player. The lock starts only at the end, so a refused click does not delay the
// next one.
void WeaponEquipRobListUI::onClickRob(std::size_t index)
{
    if (m_robTimeInv && !m_robTimeInv->checkTimeout())
        return;
    if (index >= m_roleBoxList.size())
        return;
    const std::string playerId = m_roleBoxList[index]->playerId();
    if (playerId.empty())
        return;
    if (m_context.model.robLeftTimes() < 1) {
        ui::MessageManager::showLiteMessage(text("lackRobCount"));
        return;
    }
    auto request = std::make_shared<RobFragmentRequest>();
    request->robPlayerId = playerId;
    request->robItemCode = m_currentFragmentCode;
    // The model learns whom the player robs before the request is sent, so the name is in place
    // when the answer arrives.
    m_context.model.setRobplayerId(playerId);
    if (m_context.client)
        m_context.client->sendNetComamnd(request);
    m_robTimeInv.emplace(ROB_LOCK_MS);
}

// Checks the repeat lock, the purchase limit, the cap on attempts and the money, in that order,
// and sends the request when they pass. The purchase count is not raised here; it changes when the
// counter message arrives.
void WeaponEquipRobListUI::onClickBuy()
{
    if (m_buyTimeInv && !m_buyTimeInv->checkTimeout()) {
        ui::MessageManager::showLiteMessage(text("clickQuick"));
        return;
    }
    const base::JsonValue* numbers = m_context.model.surroundings().numberSettings();
    const std::vector<double> costs = WeaponRobRules::buyCosts(numbers);
    // The number of prices is the purchase limit. With costs 0, 10 and 20, one purchase made means
    // the next costs 10, and three made means no more can be bought. A negative count is treated
    // as 0.
    if (static_cast<std::size_t>(std::max(0, m_buyRobCount)) >= costs.size()) {
        ui::MessageManager::showLiteMessage(text("buyRobCountLimit"));
        return;
    }
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    // Without local player info the cap is worked out for VIP level 0.
    const std::int32_t vip = info ? static_cast<std::int32_t>(info->vipLevel) : 0;
    if (m_context.model.robLeftTimes() >= WeaponRobRules::maxAttempts(numbers, vip)) {
        ui::MessageManager::showLiteMessage(text("txtMaxRobTime"));
        return;
    }
    // The limit test above guarantees that this index lies within the costs.
    const double price = costs[static_cast<std::size_t>(std::max(0, m_buyRobCount))];
    // A free purchase skips the money check.
    if (price != 0 && !game::LocalPlayerManager::checkPlayerMoney(static_cast<std::int32_t>(price), true))
        return;
    if (m_context.client)
        m_context.client->sendNetComamnd(std::make_shared<BuyRobFragmentCountRequest>());
    m_buyTimeInv.emplace(BUY_LOCK_MS);
}

} // namespace kv::items
