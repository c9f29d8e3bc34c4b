/*
 * Lists hero cards from the bag in a fixed grid of slots, lets the player mark stacks on the
 * current page and sends their bag indexes to be resolved. Slots and their listed data are two
 * parallel arrays, where page p owns entries p * 16 to p * 16 + 15. The beer totals are kept per
 * page and adjusted as slots are marked, so whatever clears the marks must reset the totals too. A
 * confirmed selection travels as its own snapshot through the questions and the effect delay, and
 * is compared with the bag again just before sending. The slots must be built before a page can be
 * shown.
 */
#include "heroes/pub/MerAnalyzeUI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "heroes/pub/PubSurroundings.h"
#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "kit/ListCollection.h"
#include "kit/ScreenNavigator.h"
#include "kit/TabBar.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {

using base::JSONUtil;

namespace {

std::string text(std::string_view key) { return ui::DiversityManager::getString(MerAnalyzeUI::TEXTS, key); }

constexpr double kSlotX = 10.35, kSlotDx = 118, kSlotY = 8, kSlotDy = 119.5;
constexpr std::array<std::string_view, MerAnalyzeUI::PAGE_COUNT> kTabKeys = {"tabWhite",  "tabGreen", "tabBlue",
                                                                             "tabPurple", "tabRed",   "tabGold"};

} // namespace

// One confirmed resolve: the stacks it was confirmed for and the effects it started.
struct MerAnalyzeUI::Resolve {
    // Copied from the slots at the click, so fresh can empty the slots while a question or an
    // effect is still running.
    std::vector<Listed> listed;
    // Decides whether a second question is asked, even if the player has changed tabs since.
    std::int32_t page = 0;
    // Held so that finishResolve can take exactly these effects off the screen.
    std::vector<std::shared_ptr<scene::DisplayObject>> effects;
};

// The surroundings must not be null, because m_surroundings is bound to the object m_owned holds.
// That works because m_owned is declared, and so initialised, first.
MerAnalyzeUI::MerAnalyzeUI(net::GameClient* client, std::unique_ptr<PubSurroundings> surroundings)
    : ui::IconItemUIBase(LAYOUT)
    , m_client(client)
    , m_owned(std::move(surroundings))
    , m_surroundings(*m_owned)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("buttonClose", m_buttonClose);
    member("btnSelect", m_btnSelect);
    member("btnAna", m_btnAna);
    member("btnRecruit", m_btnRecruit);
    member("txt_title", m_txtTitle);
    member("txt_analyze", m_txtAnalyze);
    member("txt_beer", m_txtBeer);
    member("scrNavBagItem", m_scrNavBagItem);
    member("effectCenterPoint", m_effectCenterPoint);
    member("effectRightPoint", m_effectRightPoint);
    member("effectTopPoint", m_effectTopPoint);
    member("TabButtonList", m_tabButtonList);
    for (std::size_t page = 0; page < PAGE_COUNT; ++page)
        member("bagItemSp" + std::to_string(page + 1), m_bagScreenList[page]);
}

MerAnalyzeUI::~MerAnalyzeUI() { *m_alive = false; }

// Each test relies on the ones before it, so their order matters. Rank 5 fails "<= 3", passes "<=
// 6" and lands on page 3; rank 7 is the first on page 4; rank 14 has no page and its card is not
// listed.
std::int32_t MerAnalyzeUI::pageOfRank(std::int32_t rank)
{
    if (rank < 0)
        return 2;
    if (rank == 0)
        return 0;
    if (rank == 1)
        return 1;
    if (rank <= 3)
        return 2;
    if (rank <= 6)
        return 3;
    if (rank <= 9)
        return 4;
    if (rank <= 13)
        return 5;
    return -1;
}

std::int32_t MerAnalyzeUI::beerOf(const ui::UIIconItemBase* icon)
{
    const auto* item = dynamic_cast<const ui::IconItem*>(icon);
    if (!item)
        return 0;
    // A card without a properties object, or without the number, is worth nothing.
    const double each = JSONUtil::getNumber(item->itemConfig(), {"properties", "resolveBeerNum"}, 0);
    // Multiplied as doubles and cut only at the end: 12.5 beer for each of 3 cards is 37.5 and
    // gives 37, where cutting first would give 36.
    const double beer = each * item->itemCount();
    if (!std::isfinite(beer) || beer <= 0)
        return 0;
    // Capped before the cast, because converting a double outside the range of int32 is undefined
    // behaviour. The finite check above keeps NaN and infinity out for the same reason.
    return static_cast<std::int32_t>(std::min(beer, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

ui::KvUIBase::DisplayObjectPtr MerAnalyzeUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point becomes an empty sprite that other objects can be attached to.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child);
    if (child.base == ui::LayoutBase::Image) {
        auto image = ui::WindowKit::childImage(UI_RES, child);
        if (image && child.name.find("beer") != std::string::npos) {
            image->setScaleX(0.8);
            image->setScaleY(0.8);
        }
        return image;
    }
    return ui::IconItemUIBase::getOtherComponent(child);
}

void MerAnalyzeUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Case-sensitive: "bagRightBG_" stays out of the flattened layer.
    if (object && child.name.find("bg") != std::string::npos)
        m_flateenSprite->addChild(object);
    // The base class still sees each part, including those just moved to the background layer.
    ui::IconItemUIBase::onParseUIComponent(child, object);
}

void MerAnalyzeUI::onConstructed()
{
    if (m_txtTitle)
        m_txtTitle->setText(text("merPub"));
    if (m_txtAnalyze)
        m_txtAnalyze->setText(text("anaBeer"));
    if (m_btnSelect)
        m_btnSelect->setLabel(text("selectAll"));
    if (m_btnRecruit)
        m_btnRecruit->setLabel(text("recruitMer"));
    if (m_btnAna)
        m_btnAna->setLabel(text("analyze"));
    // Has to come before showBagScreen, which copies a range of 16 slots out of the list built
    // here.
    buildSlots();
    if (m_tabButtonList) {
        nameTabs();
        m_listeners.push_back(m_tabButtonList->subscribe(
            kit::KitEventType::CHANGE, [this](scene::Event&) { showBagScreen(m_tabButtonList->selectedIndex()); }));
    }
    // The page index starts at -1, so this first call passes the same-page check and fills the
    // current slots. If selecting tab 0 below then raises a change event, that check makes it do
    // nothing.
    showBagScreen(0);
    if (m_tabButtonList)
        m_tabButtonList->setSelectedIndex(0);
    ui::BoxSupport::flattenBackground(*m_flateenSprite);
    addChildAt(m_flateenSprite, 0);
    if (m_client)
        m_commands.push_back(m_client->on<net::messages::PlayerAttributeCheckNotify>(
            [this](const net::messages::PlayerAttributeCheckNotify& notify) { onAttributes(notify); }));
    showBeer();
}

void MerAnalyzeUI::nameTabs()
{
    // The tier names come from the language pack; the bar makes its tabs when it is drawn first.
    if (auto data = m_tabButtonList->dataProvider())
        for (std::int32_t i = 0; i < std::min<std::int32_t>(data->length(), PAGE_COUNT); ++i)
            data->setItemAt({{"label", text(kTabKeys[static_cast<std::size_t>(i)])}}, i);
    m_tabButtonList->validate();
    for (std::int32_t i = 0; i < m_tabButtonList->numTabs(); ++i)
        if (kit::Button* tab = m_tabButtonList->getTabAt(i))
            tab->setName(std::string(TAB_PREFIX) + std::to_string(i));
}

void MerAnalyzeUI::buildSlots()
{
    // Both arrays are rebuilt together and must stay the same length, 6 * 16 = 96 entries, since
    // one index is used for both.
    m_bagIconAnchorList.clear();
    m_listed.assign(PAGE_COUNT * PAGE_SIZE, Listed{});
    for (std::int32_t page = 0; page < PAGE_COUNT; ++page) {
        const auto& container = m_bagScreenList[static_cast<std::size_t>(page)];
        // A page missing from the layout is logged, but its slots are still created without a
        // parent, so the slot numbers of later pages do not shift.
        if (!container)
            base::Debugger::log("MerAnalyzeUI: the layout has no page bagItemSp" + std::to_string(page + 1));
        for (std::int32_t s = 0; s < PAGE_SIZE; ++s) {
            auto slot = ui::IconItemAnchorage::create(100, 100);
            slot->setName(std::string(SLOT_PREFIX) + std::to_string(page * PAGE_SIZE + s));
            // Four slots to a row: s = 6 is column 2, row 1, so x = 10.35 + 2 * 118 = 246.35 and y
            // = 8 + 119.5 = 127.5.
            slot->setX(kSlotX + (s % 4) * kSlotDx);
            slot->setY(kSlotY + (s / 4) * kSlotDy);
            slot->setIsDisabled(false);
            slot->setAutoShowIconBg(true);
            slot->setAutoShowAnchorageBg(true);
            if (container)
                container->addChild(slot);
            m_bagIconAnchorList.push_back(std::move(slot));
        }
    }
}

// Finds the first free slot on the page of the rank, or -1 when the rank has no page or the page
// is full. A 17th stack of one tier is therefore left out, even if other pages have room.
std::int32_t MerAnalyzeUI::addIcon(std::int32_t rank) const
{
    const std::int32_t page = pageOfRank(rank);
    if (page < 0)
        return -1;
    for (std::int32_t s = page * PAGE_SIZE; s < (page + 1) * PAGE_SIZE; ++s)
        if (!m_bagIconAnchorList[static_cast<std::size_t>(s)]->uiIcon())
            return s;
    return -1;
}

// Rebuilds all pages from the bag and drops every mark, also on pages not being shown. A selection
// already confirmed is unaffected, as it lives in its Resolve.
void MerAnalyzeUI::fresh()
{
    // The totals go to zero together with the marks below; onClickIcon adds to them and subtracts
    // from them, so an old sum would carry over.
    m_bagBeer.fill(0);
    m_bagSelect.fill(false);
    for (std::size_t i = 0; i < m_bagIconAnchorList.size(); ++i) {
        m_bagIconAnchorList[i]->clearIcon(true);
        m_bagIconAnchorList[i]->setIsSelected(false);
        m_listed[i] = Listed{};
    }
    const auto icons = m_surroundings.bagIcons();
    // The index counts every bag entry, not just cards. With a card, another item and a card, the
    // listed indexes are 0 and 2, and these are what the request sends.
    for (std::size_t bagIndex = 0; bagIndex < icons.size(); ++bagIndex) {
        const auto* card = dynamic_cast<ui::MercenaryItem*>(icons[bagIndex].get());
        // Also passes over empty bag entries, because a dynamic_cast of a null pointer gives null.
        if (!card)
            continue;
        const std::int32_t slot = addIcon(card->itemRank());
        if (slot < 0)
            continue;
        // The slot shows a clone, so clearing the slots later works on the clone and not on the
        // bag's own icon.
        auto copy = std::dynamic_pointer_cast<ui::IconItem>(icons[bagIndex]->clone());
        if (!copy)
            continue;
        copy->setItemCount(card->itemCount());
        copy->setAtBagIndex(static_cast<std::int32_t>(bagIndex));
        m_bagIconAnchorList[static_cast<std::size_t>(slot)]->addIcon(copy);
        // Records the identity and count beside the position, since stillInBag later needs them to
        // tell whether the same stack is still there.
        m_listed[static_cast<std::size_t>(slot)] =
            Listed{static_cast<std::int32_t>(bagIndex), card->itemId(), card->itemCode(), card->itemCount()};
    }
    showBeer();
}

void MerAnalyzeUI::showBeer()
{
    if (m_txtBeer)
        m_txtBeer->setText(std::to_string(pageBeer(m_currentBagScreenIndex)));
}

std::int32_t MerAnalyzeUI::pageBeer(std::int32_t page) const
{
    // Pages out of range, including the -1 before the first page is shown, count as 0.
    return page >= 0 && page < PAGE_COUNT ? m_bagBeer[static_cast<std::size_t>(page)] : 0;
}

std::int32_t MerAnalyzeUI::slotBagIndex(std::int32_t slot) const
{
    return slot >= 0 && slot < static_cast<std::int32_t>(m_listed.size())
               ? m_listed[static_cast<std::size_t>(slot)].bagIndex
               : -1;
}

void MerAnalyzeUI::showBagScreen(std::int32_t page)
{
    // The same-page test makes repeated calls harmless, and the range test protects the slot
    // arithmetic below.
    if (page < 0 || page >= PAGE_COUNT || page == m_currentBagScreenIndex)
        return;
    m_currentBagScreenIndex = page;
    if (m_scrNavBagItem)
        m_scrNavBagItem->showScreen("bagItemSp" + std::to_string(page + 1));
    // These are the slots getIconAnchorage hands out, so they must follow the page. Page 2 takes
    // entries 32 to 47.
    m_iconAnchorList.assign(m_bagIconAnchorList.begin() + page * PAGE_SIZE,
                            m_bagIconAnchorList.begin() + (page + 1) * PAGE_SIZE);
    showBeer();
}

void MerAnalyzeUI::onClickIcon(const IconPtr& icon, std::int32_t)
{
    if (!icon || m_currentBagScreenIndex < 0)
        return;
    ui::UIIconAnchorage* slot = icon->parentIconAnchorage();
    if (!slot)
        return;
    auto& beer = m_bagBeer[static_cast<std::size_t>(m_currentBagScreenIndex)];
    const bool select = !slot->isSelected();
    slot->setIsSelected(select);
    // Adds or subtracts the stack's value according to the new state. This stays exact because the
    // same icon and count give the same value both times.
    beer += select ? beerOf(icon.get()) : -beerOf(icon.get());
    showBeer();
}

void MerAnalyzeUI::onSelectAll()
{
    if (m_currentBagScreenIndex < 0)
        return;
    const auto page = static_cast<std::size_t>(m_currentBagScreenIndex);
    // The toggle remembers the last press of this button on this page, not the single clicks.
    // After marking two stacks by hand, the first press marks all of them and the second clears
    // all.
    const bool wasOn = m_bagSelect[page];
    // The total is summed again from zero, so stacks already marked by hand are not counted twice.
    m_bagBeer[page] = 0;
    for (const auto& slot : m_iconAnchorList) {
        if (!slot->uiIcon())
            continue;
        slot->setIsSelected(!wasOn);
        if (!wasOn)
            m_bagBeer[page] += beerOf(slot->uiIcon().get());
    }
    m_bagSelect[page] = !wasOn;
    showBeer();
}

void MerAnalyzeUI::onClickAnalyze()
{
    // The selection is fixed now, with what each slot listed: a later rebuild does not change it. Each
    // selected stack sends its own bag index, once: looking stacks up by item code would send the first stack
    // of a code once for every selected stack of it, and the others never.
    auto resolve = std::make_shared<Resolve>();
    // Marks left on other pages are not collected; only the current page's 16 slots are read.
    resolve->page = m_currentBagScreenIndex;
    std::set<std::int32_t> seen;
    for (std::int32_t s = 0; s < PAGE_SIZE && m_currentBagScreenIndex >= 0; ++s) {
        const auto index = static_cast<std::size_t>(m_currentBagScreenIndex * PAGE_SIZE + s);
        const Listed& listed = m_listed[index];
        // An empty slot has bag index -1 and is skipped, and the set lets each bag index through
        // once.
        if (!m_bagIconAnchorList[index]->isSelected() || listed.bagIndex < 0 || !seen.insert(listed.bagIndex).second)
            continue;
        resolve->listed.push_back(listed);
    }
    if (resolve->listed.empty()) {
        m_surroundings.toast(ui::DiversityManager::getString("MessageTitle", "noSelect"));
        return;
    }
    // The answer may come after the window is gone. The weak pointer expires with m_alive, and it
    // is tested before any use of this.
    std::weak_ptr<bool> alive = m_alive;
    m_surroundings.confirm(text("onAnalyze"), false, [this, alive, resolve](bool yes) {
        if (!yes || alive.expired())
            return;
        // Page 3 (ranks 4 to 6) starts after one yes; page 4 (ranks 7 to 9) goes on to the second
        // question.
        if (resolve->page < SECOND_CONFIRM_PAGE) {
            startResolve(resolve);
            return;
        }
        m_surroundings.confirm(text("checkRank"), true, [this, alive, resolve](bool sure) {
            // A no to the second question ends it here: nothing is sent and the marks stay.
            if (sure && !alive.expired())
                startResolve(resolve);
        });
    });
}

void MerAnalyzeUI::startResolve(const std::shared_ptr<Resolve>& resolve)
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::ASSEMBLE_SOUND_RES);
    for (const auto& [code, point] :
         {std::pair{ASSEMBLE_SUNCESS_CODE, "effectCenterPoint"}, std::pair{ASSEMBLE_RIGHT_CODE, "effectRightPoint"},
          std::pair{ASSEMBLE_TOP_CODE, "effectCenterPoint"}})
        if (auto effect = ui::KvUIManager::showUIEffect(code, 0, 0, this, -1, point))
            resolve->effects.push_back(std::move(effect));
    // A counter rather than a flag, because another resolve can be confirmed while this one waits
    // for its effects.
    ++m_pending;
    std::weak_ptr<bool> alive = m_alive;
    // Closing the window does not stop a confirmed resolve.
    m_surroundings.after(EFFECT_SECONDS, [this, alive, resolve] {
        // If the window is destroyed during the delay, the resolve is dropped and no request goes
        // out.
        if (!alive.expired())
            finishResolve(resolve);
    });
}

// All or nothing: each listed stack must have the same id, code and count at the same index. A
// stack confirmed with 5 cards that now holds 4 rejects the whole selection.
bool MerAnalyzeUI::stillInBag(const std::vector<Listed>& listed)
{
    const auto icons = m_surroundings.bagIcons();
    for (const Listed& l : listed) {
        // The bag may have become shorter since the click, so the index is checked before it is
        // used.
        if (l.bagIndex < 0 || l.bagIndex >= static_cast<std::int32_t>(icons.size()))
            return false;
        const auto* card = dynamic_cast<ui::MercenaryItem*>(icons[static_cast<std::size_t>(l.bagIndex)].get());
        if (!card || card->itemId() != l.itemId || card->itemCode() != l.itemCode || card->itemCount() != l.count)
            return false;
    }
    return true;
}

void MerAnalyzeUI::finishResolve(const std::shared_ptr<Resolve>& resolve)
{
    for (const auto& effect : resolve->effects)
        if (effect)
            effect->removeFromParent(true);
    // Removed and released before the bag check, so the effects disappear whether or not a request
    // follows.
    resolve->effects.clear();
    if (m_pending > 0)
        --m_pending;
    // Checked after the delay and right before sending, because the request carries bare bag
    // indexes that would otherwise point at whatever has moved there.
    if (!stillInBag(resolve->listed)) {
        // The bag changed under the selection: what the player saw is not what would go.
        m_surroundings.toast(text("bagChanged"));
        fresh();
        return;
    }
    auto request = std::make_shared<net::messages::ResolveMercenaryRequest>();
    for (const Listed& l : resolve->listed)
        request->bagIndexList.push_back(l.bagIndex);
    // The slots are not touched after sending; the list changes when a later notify leads
    // onAttributes to rebuild it.
    m_surroundings.send(request);
}

void MerAnalyzeUI::onAttributes(const net::messages::PlayerAttributeCheckNotify& notify)
{
    // No beer entry counts as a change too; only a notify that sets the beer to 0 leaves the list.
    const std::int32_t* beer = notify.attrMap.find(std::to_string(BEER_ATTRIBUTE));
    if (!beer || *beer != 0)
        fresh();
}

void MerAnalyzeUI::onClickRecruit()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    m_surroundings.openBeerShop();
}

void MerAnalyzeUI::onShowUI()
{
    ui::IconItemUIBase::onShowUI();
    // Cleared first so that showing the window again without a close does not leave two listeners
    // on a button and run its action twice.
    m_buttonListeners.clear();
    if (m_buttonClose)
        m_buttonListeners.push_back(
            m_buttonClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { closeUI(); }));
    if (m_btnSelect)
        m_buttonListeners.push_back(
            m_btnSelect->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onSelectAll(); }));
    if (m_btnAna)
        m_buttonListeners.push_back(
            m_btnAna->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickAnalyze(); }));
    if (m_btnRecruit)
        m_buttonListeners.push_back(
            m_btnRecruit->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickRecruit(); }));
    // The bag may have changed while the window was closed, so each show starts from a new list
    // with nothing marked.
    fresh();
    m_surroundings.addCommonTopSprite(REG_UI_NAME);
}

void MerAnalyzeUI::onCloseUI()
{
    ui::IconItemUIBase::onCloseUI();
    // Releases only the button listeners; the tab and attribute subscriptions made in
    // onConstructed stay.
    m_buttonListeners.clear();
}

void MerAnalyzeUI::closeUI()
{
    ui::KvUIManager::closeUI(REG_UI_NAME, false, false, false);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

void MerAnalyzeUI::recoveryToInit()
{
    // Back at the login scene: nothing of the player who left stays listed.
    for (std::size_t i = 0; i < m_bagIconAnchorList.size(); ++i) {
        m_bagIconAnchorList[i]->clearIcon(true);
        m_bagIconAnchorList[i]->setIsSelected(false);
        // Cleared along with its icon, or slotBagIndex would still report a bag position for an
        // empty slot.
        m_listed[i] = Listed{};
    }
    m_bagBeer.fill(0);
    m_bagSelect.fill(false);
    // The current page is kept, so the text now shows its total of 0.
    showBeer();
}

} // namespace kv::heroes
