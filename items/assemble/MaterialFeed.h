#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "scene/animation/IAnimatable.h"

namespace kv::net::messages {
class PlayerEquipUpgradeRequest;
}
namespace kv::scene {
class Image;
class Texture;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class IconItem;
class IconItemAnchorage;
} // namespace kv::ui

namespace kv::items {

// The material picker, level preview and experience bar that the feed windows share; each window gives its
// slot count, whether stacks are spread into units and how long one full bar takes.
class MaterialFeed {
public:
    static constexpr std::int32_t MAX_CLIMB = 30;

    struct Options {
        std::size_t slots = 5;
        bool spreadStacks = true;
        double legSeconds = 2;
    };

    // The bag's icons usable as materials, in the order the window offers them: never the subject itself, at
    // most `limit` entries (a stack of 999 yields `limit` units, not 999 entries). Spread: equipment first (the
    // one found last at the front), other items one entry per unit; not spread: bag order, one per icon.
    static std::vector<std::shared_ptr<ui::IconItem>>
    usableIcons(const std::vector<std::shared_ptr<ui::IconItemAnchorage>>& bagSlots,
                const std::vector<std::string>& codes, std::string_view subjectId, bool spreadStacks,
                std::size_t limit);
    // The level `totalExp` reaches from `current`: at most 30 levels up and never past `maxLevel`.
    static std::int32_t previewLevel(std::string_view expLib, std::int32_t current, std::int32_t maxLevel,
                                     std::int64_t totalExp);
    // A fill percent of exp over need, 0 without a need, capped at 100.
    static std::int32_t percent(std::int64_t exp, std::int64_t need);
    // Shows the left `percent` of the full bar's picture on `image` (nothing at 0 or below).
    static void drawFill(scene::Image* image, const std::shared_ptr<scene::Texture>& full, std::int32_t percent);
    // The codes of a configuration list, as text; none for anything but a list.
    static std::vector<std::string> codesOf(const base::JsonValue* list);
};

// What the selected material slots add up to: their experience, how many units, the instances by id (equipment,
// hero cards) and the plain items by code, as the feed request carries them.
struct MaterialTally {
    std::int64_t totalExp = 0;
    std::int32_t units = 0;
    std::vector<std::string> ids;
    std::map<std::string, std::uint32_t> codes;

    // One slot's unit turned on or off. The experience it adds is kept on the slot while on, so turning it off
    // takes back exactly that.
    void toggleInstance(ui::IconItemAnchorage& slot, bool on, std::int64_t exp, const std::string& id);
    void togglePlain(ui::IconItemAnchorage& slot, bool on, std::int64_t exp, const std::string& code);
    // An item's slot turned on or off: equipment by its id and swallowed experience, any other item by its code
    // and base experience. False (nothing counted) for an item the tables do not know.
    bool toggleItem(ui::IconItemAnchorage& slot, bool on, const ui::IconItem& icon);
    // The equipment level-up request feeding what is selected to `itemId`.
    std::shared_ptr<net::messages::PlayerEquipUpgradeRequest> equipUpgradeRequest(const std::string& itemId) const;
};

// The experience bar's animation across level boundaries: old fill to 100, then full legs, then 0 to the new
// fill, each full leg in `legSeconds`; `boundary` runs at the start of each leg after the first.
class ExpBarLegs : public std::enable_shared_from_this<ExpBarLegs> {
public:
    ExpBarLegs(double legSeconds, std::function<void(std::int32_t)> draw, std::function<void()> boundary);
    ~ExpBarLegs();

    double tweenExpPer() const { return m_current; }
    void setTweenExpPer(double value);
    // Arms the next refresh to animate across `crossLevel` boundaries.
    void setTweenExp(std::int32_t crossLevel);
    // Animates there when armed, else jumps (stopping a running animation).
    void refreshExpBar(std::int32_t percent);
    void stop();
    bool running() const { return m_tween != nullptr; }
    std::int32_t crossLevel() const { return m_crossLevel; }
    std::int32_t target() const { return m_target; }
    double legSeconds() const { return m_legSeconds; }

private:
    void onTweenExpDone();
    void startLeg(double seconds, double to);

    double m_legSeconds;
    std::function<void(std::int32_t)> m_draw;
    std::function<void()> m_boundary;
    std::shared_ptr<scene::Tween> m_tween;
    bool m_ready = false;
    bool m_finishing = false;
    std::int32_t m_crossLevel = 0;
    double m_current = 0;
    std::int32_t m_target = 0;
};

} // namespace kv::items
