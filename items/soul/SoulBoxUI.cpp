/*
 * Runs the soul screen: level, stars, experience and attributes of the soul, its equipment listed
 * by rank, and the leader's model wearing that equipment. The numbers live in the soul model; the
 * screen sends a star-up request and repaints from the model when the world's messages arrive.
 * Controls are bound by layout name in the constructor, then filled and wired in onConstructed,
 * and each show rebuilds the leader and the cost. Effects and confirmations that finish later hold
 * the screen weakly, so they do nothing once it is gone.
 */
#include "items/soul/SoulBoxUI.h"

#include <algorithm>
#include <cmath>

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "engine/sound/GameSoundManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/GameRole.h"
#include "items/ItemAddTipUI.h"
#include "items/soul/SoulEquipBarUI.h"
#include "items/soul/SoulManager.h"
#include "items/soul/SoulScreenLinks.h"
#include "kit/Button.h"
#include "kit/ProgressBar.h"
#include "kit/TabBar.h"
#include "net/GameClient.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/records/items.h"
#include "net/messages/shop/soul.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/animation/TweenProperties.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/GameNumberTips.h"
#include "ui/widgets/PlayerShowBoothBox.h"

namespace kv::items {

using namespace net::messages;

namespace {

constexpr std::array<std::string_view, 6> kTextFields = {"txtSoulLevel_attr", "txtSoulName",       "txtSoulExp",
                                                         "txtSoulUpItemCost", "txtSoulUpCoinCost", "txtExpend"};
constexpr std::uint32_t kTipColour = 0x00FF00;

std::string text(std::string_view key) { return ui::DiversityManager::getString("SoulUI", key); }

// A layout may lack a text field: its slot is then empty and the write is skipped, so callers need
// no check of their own.
void setText(const std::shared_ptr<scene::TextField>& field, std::string_view value)
{
    if (field)
        field->setText(value);
}

// Picks the children that move into the flattened background, so only what stays unchanged after
// construction belongs here. The underscore in the prefix matters: "imageStar0" and its like are
// switched on and off with the star level and must not match it.
bool isBackground(const ui::LayoutChild& child)
{
    if (child.kind == "UIScale9Image" || child.kind == "UIScale3Image" || child.kind == "UICommonImageTP")
        return true;
    if (child.name.starts_with("imageStar_"))
        return true;
    return child.name == "txtExpend" || child.name == "txtOr";
}

} // namespace

SoulBoxUI::SoulBoxUI(SoulManager& model, net::GameClient* client, SoulScreenLinks* links)
    : KvUIBase(LAYOUT)
    , m_model(model)
    , m_client(client)
    , m_links(links)
    , m_bg(std::make_shared<scene::Sprite>())
{
    // Makes the experience fraction known to tweens by name; onSoulCheck animates it under the
    // same "expP", so both strings must agree.
    scene::TweenProperties::registerProperty<SoulBoxUI>("expP", &SoulBoxUI::expP,
                                                        [](SoulBoxUI& ui, double v) { ui.setExpP(v); });
    member("cmdClose", m_cmdClose);
    member("upgradeSoulButton", m_upgradeSoulButton);
    member("tabBar", m_tabBar);
    member("listPoint", m_listPoint);
    member("rolePoint", m_rolePoint);
    member("progressBar", m_progressBar);
    for (std::size_t i = 0; i < STARS; ++i)
        member("imageStar" + std::to_string(i), m_starImages[i]);
    // Each name serves twice, as the layout child's name and as the key under which the rest of
    // the screen finds the field.
    for (std::string_view name : kTextFields)
        member(name, m_fields[std::string(name)]);
    member("txtOr", m_fields["txtOr"]);
    for (std::int32_t attr : ATTRS) {
        member("txt" + std::to_string(attr), m_attrTextMap[attr]);
        member("txtDey" + std::to_string(attr), m_fields["txtDey" + std::to_string(attr)]);
    }
}

SoulBoxUI::~SoulBoxUI()
{
    // The message handlers capture a bare pointer to this screen, so they go before anything else
    // is taken down.
    m_listeners.clear();
    stopExpTween();
    if (m_mercenaryModel)
        m_mercenaryModel->destroy();
}

std::shared_ptr<SoulBoxUI> SoulBoxUI::self() { return std::static_pointer_cast<SoulBoxUI>(shared_from_this()); }

ui::KvUIBase::DisplayObjectPtr SoulBoxUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point draws nothing itself: it becomes an empty sprite that keeps the layout's
    // name and position, ready to carry the list or the leader's model.
    if (child.kind == "UILocationPoint") {
        auto point = std::make_shared<scene::Sprite>();
        point->setName(child.name);
        point->setX(child.x);
        point->setY(child.y);
        return point;
    }
    if (child.base == ui::LayoutBase::Image && child.kind == "UIImage")
        return ui::WindowKit::childImage(UI_RES, child);
    return KvUIBase::getOtherComponent(child);
}

void SoulBoxUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The base handles the child first; only then is a background child moved under the common
    // background sprite.
    KvUIBase::onParseUIComponent(child, object);
    if (object && isBackground(child))
        m_bg->addChild(object);
}

void SoulBoxUI::onConstructed()
{
    // The background goes to index 0, beneath all other children, and takes no touches, so it
    // cannot swallow a tap meant for a control.
    m_bg->setTouchable(false);
    addChildAt(m_bg, 0);
    m_listSoul = std::make_shared<ui::KvCommonList>(nullptr, 300, 570);
    m_listSoul->setName("soulEquipList");
    // Without this point in the layout the list still needs a parent, so an empty sprite at the
    // screen's origin stands in. The role point below is treated the same way.
    if (!m_listPoint) {
        m_listPoint = std::make_shared<scene::Sprite>();
        addChild(m_listPoint);
    }
    m_listPoint->addChild(m_listSoul);
    if (!m_rolePoint) {
        m_rolePoint = std::make_shared<scene::Sprite>();
        addChild(m_rolePoint);
    }
    if (m_progressBar) {
        // The bar counts from 0 to 100 while the screen keeps a fraction from 0 to 1; setExpP
        // converts between them.
        m_progressBar->setMinimum(0);
        m_progressBar->setMaximum(100);
        m_progressBar->setValue(0);
    }
    createAllSoulEquipBar();
    addListener();
    // Flattening comes last because a flattened sprite does not show later changes of its
    // children: addListener has by now written the two labels that lie in it.
    m_bg->flatten();
}

void SoulBoxUI::addListener()
{
    if (m_upgradeSoulButton) {
        m_subscriptions.push_back(
            m_upgradeSoulButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickUpgradeSoul(); }));
        m_upgradeSoulButton->setLabel(text("upgradeSoulButton"));
    }
    if (m_cmdClose)
        m_subscriptions.push_back(m_cmdClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) {
            ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()));
        }));
    // The tab's index is used directly as the rank, and tab 0 shows the list that holds all the
    // bars.
    if (m_tabBar)
        m_subscriptions.push_back(m_tabBar->subscribe(
            scene::Event::CHANGE, [this](scene::Event&) { showSoulEquipBarByRank(m_tabBar->selectedIndex()); }));
    for (std::int32_t attr : ATTRS)
        setText(m_fields["txtDey" + std::to_string(attr)], text(std::to_string(attr)));
    setText(m_fields["txtExpend"], text("txtExpend"));
    setText(m_fields["txtOr"], text("txtOr"));
    // Without a client the buttons and labels still work, but no message will repaint the screen.
    if (!m_client)
        return;
    // Behind the soul model's own listeners: every handler here reads the model after the message.
    m_listeners.push_back(
        m_client->on<SoulLevelUpNotify>([this](const SoulLevelUpNotify& notify) { onSoulOrStarLevelUp(&notify); }));
    // The attributes and stars are repainted first, with null because this answer is no level-up
    // and flies no stars; the experience effects follow.
    m_listeners.push_back(m_client->on<SoulStarUpAnswer>([this](const SoulStarUpAnswer& answer) {
        onSoulOrStarLevelUp(nullptr);
        onSoulExpUp(answer);
    }));
    m_listeners.push_back(m_client->on<SoulCheckNotify>([this](const SoulCheckNotify& n) { onSoulCheck(n); }));
    m_listeners.push_back(
        m_client->on<SoulEquipCheckNotify>([this](const SoulEquipCheckNotify& n) { onSoulEquipCheck(n); }));
    m_listeners.push_back(m_client->on<SoulEquipFragmentAddedNotify>(
        [this](const SoulEquipFragmentAddedNotify& n) { onAddFragment(n); }));
    m_listeners.push_back(
        m_client->on<PlayerChangeMatrixAnswer>([this](const PlayerChangeMatrixAnswer& a) { onChangeMatrixAnswer(a); }));
}

// Builds one bar for each row of the equipment table and shares it between the lists: a row of
// rank 2 stands in list 0 and in list 2. The map by code finds the same bar again when a message
// names it.
void SoulBoxUI::createAllSoulEquipBar()
{
    for (auto& list : m_soulEquipBarListOfRank)
        list.clear();
    const base::JsonValue* rows = base::JSONUtil::getObject(&m_model.soulConfig(), {"soulEquipList"});
    if (rows && rows->IsArray())
        for (const auto& row : rows->GetArray()) {
            const std::string code = base::JSONUtil::getStr(&row, {"soulEquipCode"});
            auto bar = std::make_shared<SoulEquipBarUI>(m_model, this, code);
            m_soulEquipBarMap[code] = bar;
            m_soulEquipBarListOfRank[0].push_back(bar);
            const std::int32_t rank = base::JSONUtil::getInt(&row, {"soulEquipRank"});
            // A rank of 0 or one past the last list has no list of its own, so such a bar appears
            // only under tab 0.
            if (rank > 0 && rank < static_cast<std::int32_t>(RANK_LISTS))
                m_soulEquipBarListOfRank[static_cast<std::size_t>(rank)].push_back(bar);
        }
    showSoulEquipBarByRank(0);
}

void SoulBoxUI::showSoulEquipBarByRank(std::int32_t rank)
{
    // Choosing the rank already on show returns here, which keeps the selection and the laid-out
    // rows.
    if (rank < 0 || rank >= static_cast<std::int32_t>(RANK_LISTS) || rank == m_showedSoulRank)
        return;
    // The rank lists keep the bars for a later tab, so clearing the view must leave them alive.
    m_listSoul->clearAll(false);
    m_itemList.clear();
    m_showedSoulRank = rank;
    auto bars = std::make_shared<ui::KvListBarList>();
    for (const auto& bar : m_soulEquipBarListOfRank[static_cast<std::size_t>(rank)]) {
        // A selection does not survive a change of tab, although the bar object is the same one
        // under both tabs.
        bar->setIsSelected(false);
        m_itemList.push_back(bar);
        bars->push_back(bar);
    }
    if (auto rows = ui::KvMultiListBar::getMultiKvListItemBar(bars, 2, 15, true))
        for (const auto& row : *rows)
            m_listSoul->addItem(row);
}

// Gives the equipment codes as they are laid out at the moment, one inner vector for each row on
// show. Rows or bars of another type are passed over.
std::vector<std::vector<std::string>> SoulBoxUI::listedRows() const
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : *m_listSoul->list()) {
        auto* multi = dynamic_cast<ui::KvMultiListBar*>(row.get());
        if (!multi)
            continue;
        std::vector<std::string> codes;
        for (const auto& bar : *multi->list())
            if (auto* soul = dynamic_cast<SoulEquipBarUI*>(bar.get()))
                codes.push_back(soul->soulEquipCode());
        rows.push_back(std::move(codes));
    }
    return rows;
}

// The map keeps ownership: the pointer is only borrowed, and it is null for a code without a bar.
SoulEquipBarUI* SoulBoxUI::getSoulEquipBarByCode(std::string_view code) const
{
    const auto it = m_soulEquipBarMap.find(code);
    return it == m_soulEquipBarMap.end() ? nullptr : it->second.get();
}

scene::TextField* SoulBoxUI::attrText(std::int32_t attr) const
{
    const auto it = m_attrTextMap.find(attr);
    return it == m_attrTextMap.end() ? nullptr : it->second.get();
}

scene::TextField* SoulBoxUI::field(std::string_view name) const
{
    const auto it = m_fields.find(name);
    return it == m_fields.end() ? nullptr : it->second.get();
}

void SoulBoxUI::onShowUI()
{
    KvUIBase::onShowUI();
    // Each tab answers to its own name, for a player script; the bar makes its tabs when it lays out.
    if (m_tabBar) {
        m_tabBar->validate();
        for (std::int32_t i = 0; i < m_tabBar->numTabs(); ++i)
            if (kit::Button* tab = m_tabBar->getTabAt(i))
                tab->setName("soulTab" + std::to_string(i));
    }
    // The model must exist before the equipment is put on below, since setPlayerSoulEquipShow does
    // nothing without one.
    checkPlayerModel();
    if (m_needRefreshAttr)
        refreshSoulAttr();
    // The bag may have changed while the screen was closed, so the cost is worked out again even
    // when the attributes are still current.
    refreshUpStarCost();
    if (!m_model.usedSoulEquipCode().empty())
        setPlayerSoulEquipShow(m_model.usedSoulEquipCode());
    if (m_links)
        m_links->raiseTopBar(REG_UI_NAME);
}

void SoulBoxUI::onCloseUI() { KvUIBase::onCloseUI(); }

void SoulBoxUI::recoveryToInit()
{
    // The model is emptied first, so that whatever the following steps read from it no longer
    // belongs to the old account.
    m_model.clearAll();
    // Rank 0 is shown before the loop because its list holds every bar: under another tab,
    // m_itemList would reach only the bars of that rank.
    showSoulEquipBarByRank(0);
    for (const auto& bar : m_itemList)
        bar->reLogin();
    m_needRefreshAttr = true;
    // The next account is asked again before paying with money.
    m_isShowClew = false;
    // The tween stops before the fraction is set to zero; a running one would write its own value
    // back on the next frame.
    stopExpTween();
    m_cExpP = 0;
    if (m_progressBar)
        m_progressBar->setValue(0);
    if (m_usingSoulEquipBar) {
        m_usingSoulEquipBar->setIsUsing(false);
        m_usingSoulEquipBar = nullptr;
    }
    // The next show makes the next account's leader.
    if (m_mercenaryModel) {
        m_mercenaryModel->destroy();
        m_mercenaryModel->removeFromParent();
        m_mercenaryModel.reset();
    }
}

// Takes a fraction: 0.25 puts the bar at 25. The tween calls this at each step, so bar and kept
// fraction move together.
void SoulBoxUI::setExpP(double value)
{
    m_cExpP = value;
    if (m_progressBar)
        m_progressBar->setValue(value * 100);
}

void SoulBoxUI::clearSoulAttr()
{
    setText(m_fields["txtSoulLevel_attr"], "");
    for (const auto& [attr, textField] : m_attrTextMap)
        setText(textField, "");
}

void SoulBoxUI::refreshSoulAttr()
{
    // Emptied first, because an attribute missing from the new level's set is not written below
    // and would keep its old number.
    clearSoulAttr();
    const std::string level = std::to_string(m_model.soulLevel());
    setText(m_fields["txtSoulLevel_attr"], ui::DiversityManager::getString("Common", "level", {&level, 1}));
    // At level 0 the refresh ends before the flag is cleared, so the next show runs it again.
    if (m_model.soulLevel() == 0)
        return;
    const auto attrs = m_model.getSoulAttrObj(m_model.soulLevel(), m_model.starLevel());
    if (attrs)
        for (const auto& [key, value] : *attrs) {
            // The keys are attribute numbers written as text; an attribute for which the screen
            // has no field is skipped.
            const std::int32_t attr = base::toInt32(base::JSONUtil::textToNumber(key));
            const auto it = m_attrTextMap.find(attr);
            if (it != m_attrTextMap.end())
                setText(it->second, game::GameItemManager::getEquipmentAttrShow(attr, value, false));
        }
    for (std::size_t i = 0; i < STARS; ++i) {
        const auto& image = m_starImages[i];
        if (!image)
            continue;
        // Star level 3 lights images 0, 1 and 2. The effect plays only on a star that was hidden
        // until now, so repeating the refresh at the same level plays nothing.
        const bool lit = static_cast<std::int32_t>(i) < m_model.starLevel();
        if (!image->visible() && lit)
            ui::KvUIManager::showUIEffect(SOUL_ADD_STAR_EFF_CODE, base::toInt32(std::trunc(image->x())),
                                          base::toInt32(std::trunc(image->y())), this, 1);
        image->setVisible(lit);
    }
    refreshUpStarCost();
    m_needRefreshAttr = false;
}

// Chooses how the next star-up is paid. The first item in the model's order that the bag holds
// wins, with its count capped at MAX_FEED_ITEMS; if the bag holds none, the coin price applies.
// Both texts start at "0", so the way not chosen reads zero.
void SoulBoxUI::refreshUpStarCost()
{
    setText(m_fields["txtSoulUpCoinCost"], "0");
    setText(m_fields["txtSoulUpItemCost"], "0");
    m_hasUpStarItems = false;
    m_upStarItemCode.clear();
    m_currItems = 0;
    for (const std::string& code : m_model.soulExpItems()) {
        const std::int32_t count = m_links ? m_links->bagItemCount(code) : 0;
        if (count < 1)
            continue;
        m_hasUpStarItems = true;
        m_upStarItemCode = code;
        m_currItems = std::min(count, MAX_FEED_ITEMS);
        setText(m_fields["txtSoulUpItemCost"], std::to_string(m_currItems));
        return;
    }
    setText(m_fields["txtSoulUpCoinCost"], std::to_string(m_model.getSoulUpNeedCoin(m_model.soulLevel())));
}

void SoulBoxUI::send(const std::shared_ptr<SoulStarUpRequest>& request) { m_model.surroundings().send(request); }

void SoulBoxUI::onClickUpgradeSoul()
{
    auto request = std::make_shared<SoulStarUpRequest>();
    // Works the payment out again at the click, since the request below takes its item code and
    // count from these fields.
    refreshUpStarCost();
    const std::int32_t level = m_model.soulLevel();
    // The soul must stand below the player's level: 10 against 10 is refused. Without links the
    // player counts as level 0, so the click ends here.
    if (level >= (m_links ? m_links->playerLevel() : 0)) {
        showLiteMessage(text("lvCantGtPlayer"));
        return;
    }
    if (level >= m_model.maxSoulLevel()) {
        showLiteMessage(text("isMaxLevel"));
        return;
    }
    // Items are spent without a question. Doing so also clears the remembered consent, so the next
    // payment in coins asks again.
    if (m_hasUpStarItems) {
        request->useItemCode = m_upStarItemCode;
        request->useItemCount = static_cast<std::uint32_t>(m_currItems);
        m_isShowClew = false;
        send(request);
        return;
    }
    // The purse is checked before the question, so a player who cannot pay is never asked to
    // confirm.
    if (!m_links || !m_links->checkPlayerMoney(m_model.getSoulUpNeedCoin(level)))
        return;
    if (m_isShowClew) {
        send(request);
        return;
    }
    // The answer may come after the screen has gone; the weak pointer turns it into nothing
    // instead of keeping the screen alive.
    std::weak_ptr<SoulBoxUI> weak = self();
    m_links->showConfirmMessage(text("noItem"), [weak](bool confirm) {
        if (auto screen = weak.lock())
            screen->doUpgradeSoul(confirm);
    });
}

void SoulBoxUI::showLiteMessage(const std::string& message)
{
    if (m_links)
        m_links->showLiteMessage(message);
    else
        ui::MessageManager::showLiteMessage(message);
}

void SoulBoxUI::doUpgradeSoul(bool confirm)
{
    if (!confirm)
        return;
    // One yes is remembered: later coin payments go out without asking until items are used or the
    // account changes.
    m_isShowClew = true;
    // The request leaves the item fields unset, which sets a coin payment apart from one with
    // items.
    send(std::make_shared<SoulStarUpRequest>());
}

void SoulBoxUI::stopExpTween()
{
    if (!m_expBarTween)
        return;
    // The tween leaves the juggler before it is reset to no target, so it neither advances nor
    // refers to this screen afterwards.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->remove(m_expBarTween.get());
    m_expBarTween->reset(nullptr, 0, scene::Transitions::LINEAR);
    m_expBarTween.reset();
}

void SoulBoxUI::onSoulCheck(const SoulCheckNotify&)
{
    const std::int32_t need = m_model.getSoulUpNeedExp(m_model.soulLevel());
    setText(m_fields["txtSoulExp"], std::to_string(m_model.soulExp()) + "/" + std::to_string(need));
    // Without a need the bar is empty, and full once the soul stands at its highest level.
    double target = 0;
    if (need > 0)
        target = std::clamp(static_cast<double>(m_model.soulExp()) / need, 0.0, 1.0);
    else if (m_model.maxSoulLevel() > 0 && m_model.soulLevel() >= m_model.maxSoulLevel())
        target = 1;
    // After a level-up the new fraction is often smaller, say 0.2 after 0.9. The fill then starts
    // from empty instead of running backwards.
    if (m_cExpP > target)
        m_cExpP = 0;
    // Only one tween may drive the fraction, so the earlier one ends before the next begins; the
    // new one goes on from where it stopped.
    stopExpTween();
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        m_expBarTween =
            std::make_shared<scene::Tween>(scene::TweenTarget(self()), EXP_TWEEN_TIME, scene::Transitions::EASE_OUT);
        m_expBarTween->animate("expP", target);
        m_expBarTween->setOnComplete(scene::AnimationCallback::bind(self(), &SoulBoxUI::onExpTweenDone));
        juggler->add(m_expBarTween);
    } else {
        // With no juggler to advance a tween, the bar jumps straight to its target.
        setExpP(target);
    }
    setUsingSoulEquipCode(m_model.usedSoulEquipCode());
    // A hidden screen makes its leader at the next show.
    if (thisUiIsShow())
        checkPlayerModel();
}

void SoulBoxUI::onExpTweenDone()
{
    // A full bar is kept as 0, so the next fill starts from empty, while 0.25 stays 0.25. The bar
    // itself is not redrawn here and remains full on screen.
    m_cExpP = std::fmod(m_cExpP, 1.0);
    // The finished tween leaves its juggler by itself; it is not reset while its completion runs.
    m_expBarTween.reset();
}

void SoulBoxUI::onSoulExpUp(const SoulStarUpAnswer& answer)
{
    if (const auto& exp = m_fields["txtSoulExp"]) {
        // The number starts 80 to the right of the experience text and rises 150 straight up,
        // since start and end share the same x.
        const double x = exp->x() + 80;
        ui::GameNumberTips::showNumberTips(self(), "+" + std::to_string(answer.addExp), kTipColour, x, exp->y(), x,
                                           exp->y() - 150, 1.0, 32, scene::Transitions::EASE_OUT);
    }
    if (!m_progressBar)
        return;
    const std::int32_t barX = base::toInt32(std::trunc(m_progressBar->x()));
    const std::int32_t barY = base::toInt32(std::trunc(m_progressBar->y()));
    ui::KvUIManager::showUIEffect(SOUL_ADD_EXP_EFF_CODE, barX, barY, this, 1);
    // Critical effects are centred on the bar's width: a bar at 100 that is 300 wide puts them at
    // 250. The plain effect sits at the bar's own position.
    const std::int32_t midX = base::toInt32(std::trunc(m_progressBar->x() + m_progressBar->width() * 0.5));
    // Types 3 and 4 share one sound and differ only in the effect; any other type gets just the
    // plain effect above.
    if (answer.upType == 4 || answer.upType == 3) {
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_SOULUI_CRIT);
        ui::KvUIManager::showUIEffect(answer.upType == 4 ? SOUL_ADD_EXP_HCRIT_EFF_CODE : SOUL_ADD_EXP_CRIT_EFF_CODE,
                                      midX, barY, this, 1);
    }
}

// Serves both messages: null means a star-up answer and only repaints, while a level-up also flies
// the stars to the level text and later opens the attribute comparison.
void SoulBoxUI::onSoulOrStarLevelUp(const SoulLevelUpNotify* levelUp)
{
    refreshSoulAttr();
    if (!levelUp)
        return;
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    std::int32_t k = 0;
    std::weak_ptr<SoulBoxUI> weak = self();
    for (const auto& image : m_starImages) {
        if (!image)
            continue;
        const std::int32_t cx = base::toInt32(std::trunc(image->x() + image->width() * 0.5));
        const std::int32_t cy = base::toInt32(std::trunc(image->y() + image->height() * 0.5));
        auto effect = ui::KvUIManager::showUIEffect(SOUL_LEVEL_UP_STAR_EFF_CODE, cx, cy, this, -1);
        if (!effect)
            continue;
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_SOULUI_UPGRADE);
        // The star waits for its turn and may be disposed before then, so the delayed call must
        // not keep it alive.
        std::weak_ptr<scene::DisplayObject> flying = effect;
        if (juggler)
            juggler->delayCall(
                [weak, flying] {
                    if (auto screen = weak.lock())
                        screen->showSoulLevelUpStarEff(flying);
                },
                k * STAR_FLIGHT_GAP);
        // Counts only the effects that were really made, so a missing image leaves no gap: the
        // third star to fly starts at twice STAR_FLIGHT_GAP.
        ++k;
    }
    // The level is copied out because the delayed call runs after this handler has returned and
    // must not touch the message.
    const std::int32_t level = levelUp->soulLevel;
    if (juggler)
        juggler->delayCall(
            [weak, level] {
                if (auto screen = weak.lock())
                    screen->showFullAttrUI(level);
            },
            FULL_ATTR_DELAY);
}

void SoulBoxUI::showSoulLevelUpStarEff(const std::weak_ptr<scene::DisplayObject>& effect)
{
    auto live = effect.lock();
    auto* star = dynamic_cast<engine::KvEffect*>(live.get());
    const auto& levelText = m_fields["txtSoulLevel_attr"];
    // An effect that has already gone gives null through the lock and the cast, so one check
    // covers both that and a display object of another type.
    if (!star || !levelText)
        return;
    // The mover disposes the star when it lands on the level text.
    star->setEffectMover(std::make_shared<engine::LineEffectMover>(
        STAR_FLIGHT_MS, engine::MoveTarget(std::static_pointer_cast<scene::DisplayObject>(levelText)), std::nullopt,
        scene::Transitions::EASE_IN));
}

void SoulBoxUI::showFullAttrUI(std::int32_t lv)
{
    // Compares neighbouring rows: reaching level 5 sets row 4 against row 5. If the table lacks
    // either one, nothing opens.
    const base::JsonValue* before = m_model.getSoulAttrConfig(lv - 1);
    const base::JsonValue* after = m_model.getSoulAttrConfig(lv);
    if (!before || !after || !m_links)
        return;
    const auto values = [](const base::JsonValue* row) {
        SoulScreenLinks::AttrValues out;
        const base::JsonValue* pairs = base::JSONUtil::getObject(row, {"baseAttr"});
        // A row without the attribute array yields an empty set, not a failure.
        if (pairs && pairs->IsArray())
            for (const auto& pair : pairs->GetArray())
                out[base::JSONUtil::getInt(&pair, {"attr"})] = base::JSONUtil::getNumber(&pair, {"value"});
        return out;
    };
    m_links->showSoulFullAttr(values(before), values(after), lv);
}

void SoulBoxUI::onSoulEquipCheck(const SoulEquipCheckNotify& notify)
{
    // Only the bars named in the message change; empty records and codes without a bar are passed
    // over.
    for (const auto& record : notify.soulEquips)
        if (record)
            if (SoulEquipBarUI* bar = getSoulEquipBarByCode(record->soulEquipCode))
                bar->setShowInfo(record);
}

void SoulBoxUI::onAddFragment(const SoulEquipFragmentAddedNotify& notify)
{
    // A code the table does not know shows no tip, as there would be no fragment item to name.
    if (!m_model.getSoulEquipConfig(notify.soulEquipCode))
        return;
    auto tip = std::dynamic_pointer_cast<ItemAddTipUI>(ui::KvUIManager::getRegedUIInstance(ui::WindowName::itemAddTip));
    if (!tip)
        return;
    auto item = std::make_shared<GameItemInfo>();
    item->itemCode = m_model.getSoulEquipFragmentItemCode(notify.soulEquipCode);
    // A negative count is shown as 0, so it cannot wrap to a huge number if the field is unsigned.
    item->itemCount = static_cast<decltype(item->itemCount)>(std::max(0, notify.fragmentCount));
    tip->showItemAddTip(item);
    // The stars are taken off after the item has been shown, so the fragment's tip appears without
    // them.
    if (scene::Sprite* stars = tip->pointStar())
        stars->removeChildren(0, -1, true);
}

void SoulBoxUI::onChangeMatrixAnswer(const PlayerChangeMatrixAnswer& answer)
{
    // A successful change of the matrix may have put another hero in the lead, so the model is
    // made anew.
    if (answer.isSuccessed)
        checkPlayerModel();
}

void SoulBoxUI::setUsingSoulEquipCode(const std::string& code)
{
    // The old mark goes before the new one is set, so at most one bar is marked through here. A
    // code without a bar leaves none marked.
    if (m_usingSoulEquipBar)
        m_usingSoulEquipBar->setIsUsing(false);
    m_usingSoulEquipBar = getSoulEquipBarByCode(code);
    if (m_usingSoulEquipBar)
        m_usingSoulEquipBar->setIsUsing(true);
}

void SoulBoxUI::checkPlayerModel()
{
    const std::string leader = m_links ? m_links->leaderMerId() : std::string();
    // Without a known leader, a model already on show stays as it is.
    if (leader.empty())
        return;
    std::string wearing;
    if (m_mercenaryModel) {
        // The worn code is read before the old model is destroyed, because the new model gets it
        // back below. Equipment on show thus survives a change of leader.
        wearing = m_mercenaryModel->currentSoulEquipCode();
        m_mercenaryModel->destroy();
        m_mercenaryModel->removeFromParent();
        m_mercenaryModel.reset();
    }
    m_mercenaryModel = game::GameMercenary::create(leader, ui::PlayerShowBoothBox::roleTextureManager());
    // Counts every attempt to make a model, including one that gave none.
    ++m_modelBuilds;
    if (!m_mercenaryModel)
        return;
    m_mercenaryModel->setName("soulHero");
    m_mercenaryModel->addToJuggler(engine::JugglerManager::uiJuggler());
    if (!wearing.empty())
        setPlayerSoulEquipShow(wearing);
    if (m_rolePoint)
        m_rolePoint->addChild(m_mercenaryModel);
}

void SoulBoxUI::setPlayerSoulEquipShow(const std::string& code)
{
    // With no model on show the name text stays untouched as well, so the two do not drift apart.
    if (!m_mercenaryModel)
        return;
    m_mercenaryModel->setSoulEquip(code);
    // A code the table lacks names nothing: the name stays as it was.
    if (const base::JsonValue* row = m_model.getSoulEquipConfig(code))
        setText(m_fields["txtSoulName"], base::JSONUtil::getStr(row, {"soulEquipName"}));
}

} // namespace kv::items
