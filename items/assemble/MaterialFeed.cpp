/*
 * Picks materials from the bag, previews the level they reach, draws bar fills and adds up the
 * selected slots, all without knowing which window asks. MaterialFeed's functions keep no state,
 * while MaterialTally holds running totals and relies on the experience stored in each slot to
 * undo a selection. ExpBarLegs animates a bar as a chain of tweens: setTweenExp arms it, the next
 * refreshExpBar starts the first leg, and each completion either starts another leg or ends the
 * chain.
 */
#include "items/assemble/MaterialFeed.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/core/JugglerManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/bag/playerUpgrade.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/animation/TweenProperties.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/texture/UITextureCache.h"

namespace kv::items {

// Equipment is collected without a cap because later finds go to the front; the cut to limit comes
// after both lists are joined. For a bag holding gear A, a stack of 3 B and gear C, with limit 4,
// the spread result is C, A, B, B.
std::vector<std::shared_ptr<ui::IconItem>>
MaterialFeed::usableIcons(const std::vector<std::shared_ptr<ui::IconItemAnchorage>>& bagSlots,
                          const std::vector<std::string>& codes, std::string_view subjectId, bool spreadStacks,
                          std::size_t limit)
{
    std::vector<std::shared_ptr<ui::IconItem>> equipment, others;
    for (const auto& slot : bagSlots) {
        auto icon = slot ? std::dynamic_pointer_cast<ui::IconItem>(slot->uiIcon()) : nullptr;
        if (!icon || std::find(codes.begin(), codes.end(), icon->itemCode()) == codes.end())
            continue;
        // An empty subjectId excludes nothing, which suits subjects that are not bag items.
        if (!subjectId.empty() && icon->itemId() == subjectId)
            continue;
        if (!spreadStacks) {
            if (others.size() < limit)
                others.push_back(icon);
            continue;
        }
        if (icon->itemCount() > 1) {
            const std::size_t units = std::min<std::size_t>(static_cast<std::size_t>(icon->itemCount()), limit);
            for (std::size_t i = 0; i < units && others.size() < limit; ++i)
                others.push_back(icon);
        } else if (std::dynamic_pointer_cast<ui::EquipIconItem>(icon)) {
            equipment.insert(equipment.begin(), icon);
        } else if (others.size() < limit) {
            others.push_back(icon);
        }
    }
    equipment.insert(equipment.end(), others.begin(), others.end());
    if (equipment.size() > limit)
        equipment.resize(limit);
    return equipment;
}

// need is the running sum of the levels climbed, so totalExp is compared with the whole way from
// current. If levels 3 and 4 need 100 and 150, a total of 260 passes 100 and then 250 and reaches
// level 5, provided level 5 needs more than 10. Meeting a need exactly counts as reaching it.
// MAX_CLIMB ends the loop even where the library yields 0, and the cap at maxLevel is applied
// last.
std::int32_t MaterialFeed::previewLevel(std::string_view expLib, std::int32_t current, std::int32_t maxLevel,
                                        std::int64_t totalExp)
{
    std::int32_t level = current;
    std::int64_t need = 0;
    for (std::int32_t i = 0; i < MAX_CLIMB; ++i) {
        need += game::NumberSetting::getExpFromExpLib(expLib, level);
        if (totalExp < need)
            break;
        ++level;
    }
    return std::min(level, maxLevel);
}

// Multiplying before the integer division keeps the fraction: 45 of 60 gives 75, where dividing
// first would give 0. The result is rounded down, so 1 of 300 shows 0.
std::int32_t MaterialFeed::percent(std::int64_t exp, std::int64_t need)
{
    if (need == 0)
        return 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(exp * 100 / need, 0, 100));
}

ExpBarLegs::ExpBarLegs(double legSeconds, std::function<void(std::int32_t)> draw, std::function<void()> boundary)
    : m_legSeconds(legSeconds)
    , m_draw(std::move(draw))
    , m_boundary(std::move(boundary))
{
    // startLeg animates the property by this same name, so the two strings must stay equal.
    scene::TweenProperties::registerProperty<ExpBarLegs>("tweenExpPer", &ExpBarLegs::tweenExpPer,
                                                         [](ExpBarLegs& bar, double v) { bar.setTweenExpPer(v); });
}

ExpBarLegs::~ExpBarLegs() { stop(); }

void ExpBarLegs::setTweenExpPer(double value)
{
    m_current = value;
    if (m_draw)
        m_draw(static_cast<std::int32_t>(std::trunc(value)));
}

// Nothing moves yet. A count of 0 still arms the bar, which then glides to the new fill within the
// same level.
void ExpBarLegs::setTweenExp(std::int32_t crossLevel)
{
    m_crossLevel = crossLevel;
    m_ready = true;
}

void ExpBarLegs::startLeg(double seconds, double to)
{
    // A new tween per leg: the finished one leaves its juggler by itself and is not reset inside its completion.
    if (m_tween && !m_finishing)
        ui::WindowKit::stopOnUiJuggler(m_tween);
    m_tween =
        std::make_shared<scene::Tween>(scene::TweenTarget(shared_from_this()), seconds, scene::Transitions::EASE_OUT);
    m_tween->animate("tweenExpPer", to);
    // The tween is held by this object, so a strong pointer in its callback would form a cycle and
    // keep both alive.
    std::weak_ptr<ExpBarLegs> weak = weak_from_this();
    m_tween->setOnComplete([weak] {
        if (auto self = weak.lock())
            self->onTweenExpDone();
    });
    ui::WindowKit::startOnUiJuggler(m_tween);
}

// Arming is used up by one call. The first leg's time follows the distance to 100, even when it
// stops at p: from 40 with 2-second legs it lasts 1.2 seconds.
void ExpBarLegs::refreshExpBar(std::int32_t percent)
{
    const std::int32_t p = std::min(percent, 100);
    if (m_ready) {
        m_ready = false;
        m_target = p;
        startLeg((100 - m_current) / 100 * m_legSeconds, m_crossLevel < 1 ? p : 100);
        return;
    }
    stop();
    setTweenExpPer(p);
}

// With two boundaries, a fill of 60 and a target of 30, the legs run 60 to 100, 0 to 100 and 0 to
// 30. m_crossLevel goes 2, 1, 0, the boundary callback runs twice, and the third completion ends
// the chain. The count must drop before startLeg, since it decides whether the next leg ends at
// 100 or at the target.
void ExpBarLegs::onTweenExpDone()
{
    if (m_crossLevel < 1 && static_cast<std::int32_t>(m_current) == m_target) {
        m_tween.reset();
        return;
    }
    m_finishing = true;
    if (m_boundary && m_crossLevel > 0)
        m_boundary();
    m_crossLevel -= 1;
    m_current = 0;
    startLeg(m_legSeconds, m_crossLevel < 1 ? m_target : 100);
    m_finishing = false;
}

void ExpBarLegs::stop()
{
    if (m_tween)
        ui::WindowKit::stopOnUiJuggler(m_tween);
    m_tween.reset();
}

namespace {

// The pointer form of any_cast gives null instead of throwing, so a slot with no value counts as
// 0. So does any type other than std::int64_t, which is why writers must store exactly that type.
std::int64_t keptOn(ui::IconItemAnchorage& slot)
{
    const auto* exp = std::any_cast<std::int64_t>(&slot.userData());
    return exp ? *exp : 0;
}

} // namespace

void MaterialFeed::drawFill(scene::Image* image, const std::shared_ptr<scene::Texture>& full, std::int32_t percent)
{
    if (!image || !full)
        return;
    // The width stays at least one unit so the region is never empty. A picture 200 wide at 25
    // percent is cut to 50.
    const double w = std::max(1.0, full->width() * std::clamp(percent, 0, 100) / 100.0);
    const scene::Rectangle region{0, 0, w, full->height()};
    image->setTexture(percent <= 0 ? ui::UITextureCache::emptyTexture() : scene::Texture::fromTexture(full, &region));
    image->readjustSize();
}

std::vector<std::string> MaterialFeed::codesOf(const base::JsonValue* list)
{
    std::vector<std::string> out;
    if (list && list->IsArray())
        for (const auto& v : list->GetArray())
            out.push_back(base::JSONUtil::toText(v));
    return out;
}

// The icon's class decides the bookkeeping, not the configuration: equipment is counted as a
// single instance, anything else by code, where equal items add up.
bool MaterialTally::toggleItem(ui::IconItemAnchorage& slot, bool on, const ui::IconItem& icon)
{
    const base::JsonValue* config = game::GameItemManager::getItemConfig(icon.itemCode());
    if (!config)
        return false;
    if (const auto* equip = dynamic_cast<const ui::EquipIconItem*>(&icon))
        toggleInstance(slot, on, equip->swallowExp(), equip->itemId());
    else
        togglePlain(slot, on, base::JSONUtil::getInt(config, {"baseExp"}), base::JSONUtil::getStr(config, {"code"}));
    return true;
}

std::shared_ptr<net::messages::PlayerEquipUpgradeRequest>
MaterialTally::equipUpgradeRequest(const std::string& itemId) const
{
    auto request = std::make_shared<net::messages::PlayerEquipUpgradeRequest>();
    request->itemId = itemId;
    request->items = ids;
    for (const auto& [code, count] : codes)
        request->itemCodes.set(code, count);
    return request;
}

// When turning off, exp is ignored and the amount kept on the slot is used. A unit added at 120
// takes back 120 even if its value has since become 150.
void MaterialTally::toggleInstance(ui::IconItemAnchorage& slot, bool on, std::int64_t exp, const std::string& id)
{
    if (on) {
        slot.setUserData(exp);
        totalExp += exp;
        ids.push_back(id);
    } else {
        totalExp -= keptOn(slot);
        if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end())
            ids.erase(it);
    }
    units += on ? 1 : -1;
}

// A code whose count would reach 0 is erased, so an empty codes map means that no plain item is
// selected. The windows rely on this before they send.
void MaterialTally::togglePlain(ui::IconItemAnchorage& slot, bool on, std::int64_t exp, const std::string& code)
{
    if (on) {
        slot.setUserData(exp);
        totalExp += exp;
        codes[code] += 1;
    } else {
        totalExp -= keptOn(slot);
        if (auto it = codes.find(code); it != codes.end() && it->second > 1)
            it->second -= 1;
        else
            codes.erase(code);
    }
    units += on ? 1 : -1;
}

} // namespace kv::items
