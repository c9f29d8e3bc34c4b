/*
 * Builds one result row and animates it with up to three repeating calls: gold, experience and
 * icons. create constructs the object and then runs build, which fills the layout, shows the
 * starting values and sets the timers. Each tick moves its shown value towards the total and stops
 * its own timer on arrival. closeEffect jumps to the same end state, and destroy or the destructor
 * stops whatever still runs.
 */
#include "items/sweep/ClearItembar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/JugglerManager.h"
#include "game/item/GameItemManager.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIBase.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

std::shared_ptr<ClearItembar> ClearItembar::create(std::int32_t pass, Gains gains, std::int32_t gold, std::int32_t exp,
                                                   std::int32_t kind, scene::Juggler* juggler)
{
    // build calls shared_from_this, which needs an owning shared_ptr, so it cannot be run from the
    // constructor.
    auto bar = std::make_shared<ClearItembar>(pass, std::move(gains), gold, exp, kind, juggler);
    bar->build();
    return bar;
}

ClearItembar::ClearItembar(std::int32_t pass, Gains gains, std::int32_t gold, std::int32_t exp, std::int32_t kind,
                           scene::Juggler* juggler)
    : m_pass(pass)
    , m_gains(std::move(gains))
    , m_goldNum(gold)
    , m_expnNum(exp)
    , m_kind(kind)
    , m_juggler(juggler)
{
    // The table refers to these fields by layout name and build passes it to the parser; a name
    // the layout lacks leaves its field null, hence the checks later on.
    m_members.add("txtTitle", m_txtTitle);
    m_members.add("goldNum", m_goldNum_);
    m_members.add("expNum", m_expNum);
    m_members.add("pointSprite", m_pointSprite);
    // One icon a notification: its first gained item, without the count; one without items keeps its slot empty.
    for (const auto& gain : m_gains) {
        const auto& first = gain && !gain->itemsAdded.empty() ? gain->itemsAdded.front() : nullptr;
        m_items.push_back(first ? first->itemCode : std::string());
    }
}

ClearItembar::~ClearItembar()
{
    stop(m_goldTimer);
    stop(m_expTimer);
    stop(m_itemTimer);
}

// Takes the handle by reference and empties it, which is how counting() learns that an animation
// is over. An empty handle is accepted.
void ClearItembar::stop(std::shared_ptr<scene::DelayedCall>& timer)
{
    // The juggler may have ended before the row (the run's end): only a live one is asked.
    if (timer && m_juggler && m_juggler == engine::JugglerManager::uiJuggler())
        m_juggler->remove(timer);
    timer.reset();
}

void ClearItembar::build()
{
    const auto layout = ui::LayoutLibrary::get(LAYOUT);
    ui::KvUIBase::parseUISprite(layout.get(), *this, &m_members, [](const ui::LayoutChild& child) {
        if (child.childKind == ui::ChildKind::LocationPoint)
            return std::shared_ptr<scene::DisplayObject>(std::make_shared<scene::Sprite>());
        return ui::CommonComponentManager::getCommonCompenent(child);
    });
    if (m_txtTitle) {
        // The kind only chooses which text section supplies the numbered title; pass 0 gets an
        // empty one.
        const std::string section = m_kind != 0 ? "mercenaryCopyUI" : "EliteUI";
        m_txtTitle->setText(
            m_pass == 0 ? std::string()
                        : ui::DiversityManager::getString(section, "times", std::vector{std::to_string(m_pass)}));
    }
    if (m_goldNum_)
        m_goldNum_->setText(m_goldNum == 0 ? "0" : std::to_string(m_gold));
    if (m_expNum)
        m_expNum->setText(m_expnNum == 0 ? "0" : std::to_string(m_exp));
    // The timers hold weak references, so a running count does not keep a discarded row alive.
    std::weak_ptr<ClearItembar> weak = std::static_pointer_cast<ClearItembar>(shared_from_this());
    // Without a juggler nothing counts: the numbers stay at 0 and only the first icon appears
    // until closeEffect is called. A total of 0 needs no timer either.
    if (m_juggler) {
        if (m_goldNum != 0)
            m_goldTimer = m_juggler->repeatCall(
                [weak](const auto&...) {
                    if (auto self = weak.lock())
                        self->goldTick();
                },
                DELAY, 0);
        if (m_expnNum != 0)
            m_expTimer = m_juggler->repeatCall(
                [weak](const auto&...) {
                    if (auto self = weak.lock())
                        self->expTick();
                },
                DELAY, 0);
    }
    if (m_items.empty())
        return;
    // The first icon appears at once; the timer is needed only for the second and later ones.
    addIcon();
    if (m_juggler && m_iconList.size() < m_items.size())
        m_itemTimer = m_juggler->repeatCall(
            [weak](const auto&...) {
                if (auto self = weak.lock())
                    self->addIcon();
            },
            ITEM_DELAY, 0);
}

void ClearItembar::goldTick()
{
    // A loss is shown in one step, as counting upwards would not reach it.
    if (m_goldNum < 0) {
        m_gold = m_goldNum;
    } else {
        // Adds about a twentieth of the total per tick, at least 1 and not past the total. A total
        // of 100 climbs by 5 and ends after 20 ticks; 110 gives 5.5, cut to 5, so it takes 22; a
        // total of 7 climbs by 1.
        const double step = std::trunc(m_gold + m_goldNum / 20.0);
        m_gold = std::min(m_goldNum, std::max(m_gold + 1, static_cast<std::int32_t>(step)));
    }
    if (m_goldNum_)
        m_goldNum_->setText(std::to_string(m_gold));
    if (m_gold == m_goldNum)
        stop(m_goldTimer);
}

void ClearItembar::expTick()
{
    if (m_expnNum < 0)
        m_exp = m_expnNum;
    if (m_expNum)
        m_expNum->setText(std::to_string(m_exp));
    // The value is shown before it is raised, so the first tick still shows 0 and a total of 300
    // ends on tick 301, about three seconds in. Unlike gold, the step does not grow with the
    // total.
    if (m_exp == m_expnNum) {
        stop(m_expTimer);
        return;
    }
    ++m_exp;
}

void ClearItembar::addIcon()
{
    if (m_iconList.size() >= m_items.size()) {
        stop(m_itemTimer);
        return;
    }
    const std::size_t i = m_iconList.size();
    auto slot = ui::IconItemAnchorage::create(100, 100);
    slot->setAutoShowAnchorageBg(true);
    slot->setScaleX(ICON_SCALE);
    slot->setScaleY(ICON_SCALE);
    slot->setX(static_cast<double>(i % ICONS_PER_LINE) * ICON_STEP);
    slot->setY(static_cast<double>(i / ICONS_PER_LINE) * ICON_STEP * ICON_SCALE);
    if (auto icon = game::GameItemManager::getGameItemIcon(m_items[i]))
        slot->addIcon(icon);
    // The slot is stored even when no icon was found for its code. The loop in closeEffect relies
    // on each call adding one, or it would not end.
    m_iconList.push_back(slot);
    if (m_pointSprite)
        m_pointSprite->addChild(slot);
    if (m_iconList.size() >= m_items.size())
        stop(m_itemTimer);
}

void ClearItembar::closeEffect()
{
    stop(m_goldTimer);
    stop(m_expTimer);
    m_gold = m_goldNum;
    m_exp = m_expnNum;
    // The texts are written here because the stopped timers will no longer do it.
    if (m_goldNum_)
        m_goldNum_->setText(std::to_string(m_gold));
    if (m_expNum)
        m_expNum->setText(std::to_string(m_exp));
    while (m_iconList.size() < m_items.size())
        addIcon();
    stop(m_itemTimer);
}

void ClearItembar::destroy()
{
    // Timers stop before the slots are cleared: a later addIcon would find the list empty and
    // start again from the first item.
    stop(m_goldTimer);
    stop(m_expTimer);
    stop(m_itemTimer);
    for (const auto& slot : m_iconList)
        if (auto anchorage = std::dynamic_pointer_cast<ui::IconItemAnchorage>(slot))
            anchorage->destory();
    m_iconList.clear();
    ui::KvListBarBase::destroy();
}

} // namespace kv::items
