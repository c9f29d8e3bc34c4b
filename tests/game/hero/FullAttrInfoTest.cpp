/*
 * Checks that FullAttrInfo maps six attribute codes to six fields for both writing and reading,
 * and that other codes change none of the fields looked at.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/hero/FullAttrInfo.h"
#include "game/hero/FullAttrTypeList.h"

namespace kv::game {
namespace {

TEST(FullAttrInfo, StoresEachBaseAttributeInItsFieldAndIgnoresOthers)
{
    struct Case {
        std::int32_t attr;
        // A pointer to member lets one loop body check a different field for each code.
        std::int32_t FullAttrInfo::*field;
    };
    for (const Case& c : {Case{170, &FullAttrInfo::hp}, Case{140, &FullAttrInfo::physicalAttack},
                          Case{143, &FullAttrInfo::magicAttack}, Case{150, &FullAttrInfo::physicalDefense},
                          Case{153, &FullAttrInfo::magicDefense}, Case{300, &FullAttrInfo::treatmentValue}}) {
        SCOPED_TRACE(c.attr);
        FullAttrInfo info;
        info.setValueByAttr(c.attr, 42);
        EXPECT_EQ(info.*c.field, 42);
        EXPECT_EQ(info.valueByAttr(c.attr), 42);
        // The other fields start at 0, so a sum of 42 shows that the value was not also written
        // elsewhere.
        EXPECT_EQ(info.hp + info.physicalAttack + info.magicAttack + info.physicalDefense + info.magicDefense +
                      info.treatmentValue,
                  42)
            << "only its own field changes";
    }
    FullAttrInfo info;
    for (const std::int32_t other : {0, 146, 171, -1})
        info.setValueByAttr(other, 9);
    EXPECT_EQ(info.hp + info.physicalAttack + info.treatmentValue + info.battle, 0);
    EXPECT_EQ(info.valueByAttr(146), 0);
    // NaN is unequal even to itself, so an equality check could not express this.
    EXPECT_TRUE(std::isnan(info.equipRank)) << "no rank until a caller has one";
    EXPECT_TRUE(info.isPlayer);
}

} // namespace
} // namespace kv::game
