#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::scene {
class DisplayObject;
}

namespace kv::ui {

// What an icon supplies to the item tooltip (GameTipsUI): its texts, rank, price and offered actions, the
// displays the tooltip shows, and the action behind each button. The tooltip knows no item kind: the details
// that only some kinds have (an equipment's level and badges, a hero's price) come through the defaulted
// operations at the end, which other suppliers leave alone.
class IGameTips {
public:
    using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;

    virtual ~IGameTips() = default;

    virtual std::string tipsNameText() const = 0;
    virtual std::string tipsTypeText() const = 0;
    virtual std::string tipsTitleText() const = 0;
    virtual std::string tipsMainText() const = 0;
    // Rich text.
    virtual std::string tipsContentText1() const = 0;
    virtual std::string tipsContentText2() const = 0;
    virtual double tipsSellPrice() const = 0;
    // The item rank, 0 to 13.
    virtual std::int32_t tipsRank() const = 0;
    // The OR of the GameTipsUI control flags the supplier offers.
    virtual std::int32_t tipsControlFlag() const = 0;

    // Each display returned passes to the tooltip, which disposes it when it is cleared: return a new object on
    // every call, never one that is shown elsewhere. The icon is returned as the tooltip shows it (an item
    // icon's copy without its stars). Null leaves that place empty.
    virtual DisplayObjectPtr getTipsIcon() = 0;
    virtual DisplayObjectPtr getTopTipsFunctionDisplay() = 0;
    virtual DisplayObjectPtr getDownTipsFunctionDisplay() = 0;
    virtual DisplayObjectPtr getSkillTipsFunctionDisplay() = 0;
    // Performs the action of one control flag; the tooltip closes afterwards.
    virtual void onTipsControl(std::int32_t flag) = 0;

    // Equipment: the upgrade level shown after the name as "+" and the level; 0 shows none.
    virtual std::int32_t tipsEquipLevel() const { return 0; }
    // Heroes: the value in the "beer" currency shown on the price line when there is no sell price; 0 shows none.
    virtual std::int32_t tipsBeerPrice() const { return 0; }
    // Equipment: whether its evolve rule can be carried out now, the item itself in hand (the evolve badge).
    virtual bool tipsCanEvolve() const { return false; }
    // Equipment: the material item codes whose bag counts light the upgrade badge, and the bag count of one.
    virtual std::vector<std::string> tipsUpgradeItems() const { return {}; }
    virtual std::int32_t tipsBagItemCount(std::string_view /*itemCode*/) const { return 0; }
};

} // namespace kv::ui
