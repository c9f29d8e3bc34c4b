#pragma once

#include <string_view>

namespace kv::shell {

// The labels under which gold spending is reported as an item purchase.
struct ConsumeEnum {
    static constexpr std::string_view GEM_BUY = "宝箱抽奖";
    static constexpr std::string_view SHOP_BUY = "商城消费";
    static constexpr std::string_view MERCENARY_UPGRADE = "佣兵升级";
    static constexpr std::string_view MERCENARY_SKILL_UPGRADE = "佣兵技能提升";
    static constexpr std::string_view MERCENARY_EQUIP_UPGRADE = "佣兵装备锻造";
};

} // namespace kv::shell
