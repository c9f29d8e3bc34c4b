/*
 * Maps act type numbers to the effect codes the campaign screen plays, through two separate
 * tables: one code per type, and a pair of codes per map piece. Both tables are function-local
 * statics, built on first use and never changed, so the pointers and references handed out stay
 * valid afterwards. A key without an entry gives a null pointer, which callers must test before
 * reading.
 */
#include "game/map/ActMapTypeEnum.h"

namespace kv::game {

namespace {

// ROBBERY, ARENA, EMPTY and RANDOM_EVENT have no entry here, so getActMapTypeShowEffectCode()
// answers null for them.
const std::map<std::int32_t, std::string>& showEffects()
{
    using T = ActMapTypeEnum;
    static const std::map<std::int32_t, std::string> effects{
        {T::NORMAL, "C_actMap_Normal"},     {T::PVE, "C_actMap_pve"},     {T::MERCENARY, "C_actMap_mercenary"},
        {T::MILITARY, "C_actMap_military"}, {T::CHEST, "C_actMap_chest"}, {T::LOTTERY, "C_actMap_lottery"},
        {T::CAMPSITE, "C_actMap_campsite"}, {T::GOLD, "C_actMap_gold"},   {T::PILING, "C_actMap_piling"},
    };
    return effects;
}

// Spells both codes of a piece from one stem: "C_actMapPiece_pve" gives "C_actMapPiece_pve_0" and
// "C_actMapPiece_pve_1", in that order.
ActMapTypeEnum::EffectPair pair(const char* stem) { return {std::string(stem) + "_0", std::string(stem) + "_1"}; }

} // namespace

const std::string* ActMapTypeEnum::getActMapTypeShowEffectCode(std::int32_t type)
{
    const auto& effects = showEffects();
    const auto found = effects.find(type);
    return found == effects.end() ? nullptr : &found->second;
}

const ActMapTypeEnum::EffectPair* ActMapTypeEnum::getActMapPieceTypeShowEffectArr(std::int32_t type)
{
    const auto& effects = actMapPieceShowEffectCodeMap();
    const auto found = effects.find(type);
    return found == effects.end() ? nullptr : &found->second;
}

// Unlike the single-code table, this one also holds ARENA, RANDOM_EVENT and PVE_ELITE_PIECE.
// ROBBERY and EMPTY are in neither.
const std::map<std::int32_t, ActMapTypeEnum::EffectPair>& ActMapTypeEnum::actMapPieceShowEffectCodeMap()
{
    static const std::map<std::int32_t, EffectPair> effects{
        {NORMAL, pair("C_actMapPiece_Noral")},        {PVE, pair("C_actMapPiece_pve")},
        {MERCENARY, pair("C_actMapPiece_mercenary")}, {MILITARY, pair("C_actMapPiece_military")},
        {ARENA, pair("C_actMapPiece_arena")},         {CHEST, pair("C_actMapPiece_chest")},
        {LOTTERY, pair("C_actMapPiece_lottery")},     {CAMPSITE, pair("C_actMapPiece_campsite")},
        {GOLD, pair("C_actMapPiece_gold")},           {PILING, pair("C_actMapPiece_piling")},
        {RANDOM_EVENT, pair("C_actMapPiece_RE")},     {PVE_ELITE_PIECE, pair("C_actMapPiece_pveelite")},
    };
    return effects;
}

} // namespace kv::game
