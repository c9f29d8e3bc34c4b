/*
 * Ties base attribute ids to the fields of an attribute snapshot. Reading and writing by id share
 * one lookup from id to field, so the two cannot disagree about which field an id means. The bulk
 * copy from a hero record bypasses that lookup and assigns the fields directly.
 */
#include "game/hero/FullAttrInfo.h"

#include "game/hero/FullAttrTypeList.h"
#include "net/messages/records/mercenary.h"

namespace kv::game {

namespace {

std::int32_t* slotOf(FullAttrInfo& info, std::int32_t attrEnum)
{
    switch (attrEnum) {
    case FullAttrTypeList::HP_MAX_ADD_BASE_VALUE:
        return &info.hp;
    case FullAttrTypeList::PHYSICAL_ATTACK_ADD_BASE_VALUE:
        return &info.physicalAttack;
    case FullAttrTypeList::PHYSICAL_DEFENSE_ADD_BASE_VALUE:
        return &info.physicalDefense;
    case FullAttrTypeList::MAGIC_ATTACK_ADD_BASE_VALUE:
        return &info.magicAttack;
    case FullAttrTypeList::MAGIC_DEFENSE_ADD_BASE_VALUE:
        return &info.magicDefense;
    case FullAttrTypeList::TREATMENT_ADD_BASE_VALUE:
        return &info.treatmentValue;
    default:
        return nullptr;
    }
}

} // namespace

void FullAttrInfo::setValueByAttr(std::int32_t attrEnum, std::int32_t value)
{
    if (std::int32_t* slot = slotOf(*this, attrEnum))
        *slot = value;
}

std::int32_t FullAttrInfo::valueByAttr(std::int32_t attrEnum) const
{
    // The cast only lets this const reader share slotOf; the result is held as a pointer to const,
    // so nothing is written through it.
    const std::int32_t* slot = slotOf(const_cast<FullAttrInfo&>(*this), attrEnum);
    return slot ? *slot : 0;
}

void FullAttrInfo::setHeroFigures(const net::messages::MercenaryInfo& record)
{
    hp = record.hp;
    // battle has no attribute id, so setValueByAttr cannot reach it.
    battle = record.score;
    physicalAttack = record.physicalAttack;
    physicalDefense = record.physicalDefense;
    magicAttack = record.magicAttack;
    magicDefense = record.magicDefense;
    treatmentValue = record.treatmentValue;
}

} // namespace kv::game
