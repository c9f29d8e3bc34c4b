/*
 * Names effect codes and sound paths as compile-time constants and groups them into fixed arrays
 * that a loader can walk. One array holds effect codes, two split the sound paths between battle
 * and the rest, and a fourth repeats the sound paths in full so that the split can be checked.
 * Adding a sound therefore touches three places: its constant, one of the two split arrays and the
 * full one. The functions at the end are the run-time part; the life-steal repeats take their
 * spacing and number from the constants just above them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "base/JSONUtil.h"

namespace kv::engine {
// A declaration is enough, since only pointers to it appear below; a file that looks inside a role
// has to include its header itself, as CommonEffect.cpp does.
class KvMapObject;
}

namespace kv::ui {

// The effect codes and sound paths shared by many features, the loaders' preload lists, the registration of the
// number effects with the effect manager, and the life-steal flight of battle playback.
class CommonEffect {
public:
    // The members are static, so there is nothing to construct, and an attempt fails to compile.
    CommonEffect() = delete;

    // Effect codes, from here to SUCK_MOVE_EFFECT_CODE: 18 of them, of which 11 are in
    // BATTLE_COMMON_EFFECT_LIST. They are codes, not file paths, and so stay out of the sound
    // lists. Each is a view of a string literal, which lives as long as the program, so it can be
    // stored or copied with no thought for ownership. As constexpr static members they are inline
    // and need no definition in the .cpp.
    static constexpr std::string_view JUNCTION_SKILL_EFFECT_CODE = "C_Junction";
    static constexpr std::string_view REVENGE_EFFECT_UP_CODE = "C_RevengeUp";
    static constexpr std::string_view REVENGE_EFFECT_DOWN_CODE = "C_RevengeDown";
    static constexpr std::string_view DODGE_EFFECT_CODE = "C_Dodge";
    static constexpr std::string_view BLOCK_EFFECT_CODE = "C_Block";
    // This code and the two after it are not in BATTLE_COMMON_EFFECT_LIST, though dodge and block
    // just before them are. Code that loads only what that list names does not get these three.
    static constexpr std::string_view PHYSICAL_IMMUNE_CODE = "C_PhysicalImmune";
    static constexpr std::string_view MAGIC_IMMUNE_CODE = "C_MagicImmune";
    static constexpr std::string_view DAMAGE_ABSORB_CODE = "C_DamageAbsorb";
    static constexpr std::string_view CHANGE_WEAPON_EFFECT_CODE = "C_ChangeWeapon";
    static constexpr std::string_view COIN_EFFECT_CODE = "C_HitGoldCoin";
    // The three ball codes and the chest code below are in no list of this class, so a feature
    // that shows them cannot count on those lists to have them loaded.
    static constexpr std::string_view UI_EXP_BALL_EFFECT_CODE = "C_UIExpBall";
    static constexpr std::string_view UI_GOLD_BALL_EFFECT_CODE = "C_UIGoldBall";
    static constexpr std::string_view UI_RANKUP_BALL_EFFECT_CODE = "C_UIRankUpBall";
    static constexpr std::string_view UI_CHEST_EFFECT = "C_UIChest";
    // UI in the name does not keep it out of battle: this code and UI_ENERGY_REMOVE are both in
    // the battle effect list.
    static constexpr std::string_view UI_ENERGY_ADD = "C_UIEnergyAdd";
    static constexpr std::string_view UI_ENERGY_REMOVE = "C_UIEnergyRemove";
    // The life-steal config in CommonEffect.cpp writes this code out as its endEffCode and does
    // not refer to the constant, so a new value has to be put in both places.
    static constexpr std::string_view SUCK_EFFECT_CODE = "C_SuckBlood";
    // Written out a second time as effCode in the same config. Both codes of the flight are in the
    // battle effect list, so loading that list covers it.
    static constexpr std::string_view SUCK_MOVE_EFFECT_CODE = "C_SuckBloodMove";

    // Sound and music paths, from here to MAIN_MUSIC: 54 in all. The first five lie straight under
    // effectSound/ and are in the battle list. Each path must stand in ALL_SOUND_PATHS and in
    // exactly one of the two other sound lists, which split the 54 into 15 and 39. One more battle
    // sound, for example, makes that 16, 39 and 55, and the sizes in the array types have to
    // follow.
    static constexpr std::string_view SOUND_JUNCTION_SKILL_RES = "effectSound/skillJunction.mp3";
    static constexpr std::string_view BATTLE_REVENGE_SOUND_RES = "effectSound/battleRevenge.mp3";
    static constexpr std::string_view BATTLE_BLOCK_SOUND_RES = "effectSound/battleBlock.mp3";
    static constexpr std::string_view COIN_THROW_SOUND_RES = "effectSound/throwGoldCoin.mp3";
    static constexpr std::string_view COIN_GET_SOUND_RES = "effectSound/getGoldCoin.mp3";
    // From here to COMMON_NEW_SKILL_LINE the files lie under effectSound/ui/. The folder does not
    // tell which list a path is in: battleWin.mp3 is under ui/ and yet in the battle list, while
    // openUI.mp3 is in the common one.
    static constexpr std::string_view COMMON_UI_OPEN_SOUND_RES = "effectSound/ui/openUI.mp3";
    static constexpr std::string_view COMMON_UI_CLOSE_SOUND_RES = "effectSound/ui/closeUI.mp3";
    static constexpr std::string_view SHOP_OPEN_SOUND_RES = "effectSound/ui/openShop.mp3";
    static constexpr std::string_view GOOD_LEVEL_UP_SOUND_RES = "effectSound/ui/itemLevelUp.mp3";
    static constexpr std::string_view GOOD_EVOLVE_UP_SOUND_RES = "effectSound/ui/itemEvolveUp.mp3";
    // Constant and file differ in name here: ADVANCED stands for itemUpgrade.mp3, and SALE below
    // for itemSell.mp3. When tracing a sound, search for the path as well as the constant.
    static constexpr std::string_view GOOD_ADVANCED_SOUND_RES = "effectSound/ui/itemUpgrade.mp3";
    static constexpr std::string_view GOOD_SALE_SOUND_RES = "effectSound/ui/itemSell.mp3";
    static constexpr std::string_view WEAPON_LEVEL_UP_SOUND_RES = "effectSound/ui/weaponLevelUp.mp3";
    static constexpr std::string_view COMMON_CLICK_SOUND_RES = "effectSound/ui/clickButton.mp3";
    static constexpr std::string_view BATTLE_WIN_SOUND_RES = "effectSound/ui/battleWin.mp3";
    static constexpr std::string_view BATTLE_LOSE_SOUND_RES = "effectSound/ui/battleLose.mp3";
    // In the common list in spite of BATTLE in its name, next to the two ACT_MAP_GO paths below;
    // loading the battle list does not bring it in.
    static constexpr std::string_view ACT_MAP_BATTLE_SOUND_RES = "effectSound/ui/actMapBattle.mp3";
    static constexpr std::string_view ACT_MAP_GO_WALK_SOUND_RES = "effectSound/ui/actMapGOWalk.mp3";
    static constexpr std::string_view ACT_MAP_GO_UI_SOUND_RES = "effectSound/ui/actMapGOUI.mp3";
    static constexpr std::string_view ASSEMBLE_SOUND_RES = "effectSound/ui/assemble.mp3";
    static constexpr std::string_view SOUND_BATTLE_KO_RES = "effectSound/ui/battleKo.mp3";
    static constexpr std::string_view SOUND_BATTLE_KO_EFFECT_RES = "effectSound/ui/battleKOEffect.mp3";
    static constexpr std::string_view SOUND_BATTLE_FIGHT_RES = "effectSound/ui/battleFight.mp3";
    // These five, good to godlike, are separate constants with no index to select by, so a caller
    // has to name the one it wants. All five are in the battle list.
    static constexpr std::string_view BATTLE_GOOD_SOUND_RES = "effectSound/ui/battleGood.mp3";
    static constexpr std::string_view BATTLE_GREAT_SOUND_RES = "effectSound/ui/battleGreat.mp3";
    static constexpr std::string_view BATTLE_NICE_SOUND_RES = "effectSound/ui/battleNice.mp3";
    static constexpr std::string_view BATTLE_PERFECT_SOUND_RES = "effectSound/ui/battlePerfect.mp3";
    static constexpr std::string_view BATTLE_GODLIKE_SOUND_RES = "effectSound/ui/battleGodlike.mp3";
    // The constants from here to COMMON_NEW_SKILL_LINE mostly lack the _SOUND_RES ending but are
    // paths just like those above, and all of them are in the common list.
    static constexpr std::string_view COMMON_HEAD_OPTION = "effectSound/ui/headOption.mp3";
    static constexpr std::string_view COMMON_ACTMAP_UPGRADE = "effectSound/ui/aptMapUpGrade.mp3";
    static constexpr std::string_view COMMON_ACTMAP_PICK_GOLD = "effectSound/ui/pickGold.mp3";
    static constexpr std::string_view COMMON_ACTMAP_PICK_CHEST = "effectSound/ui/pickChest.mp3";
    static constexpr std::string_view COMMON_ITEMADDTIP_BTN = "effectSound/ui/itemAddTipBtn.mp3";
    static constexpr std::string_view COMMON_EQUIPBAGUI_CLICKGOODS = "effectSound/ui/equipBagUIGoodsClick.mp3";
    static constexpr std::string_view COMMON_ITEMADDNEWUI_GAINGOODS = "effectSound/ui/gainGoods.mp3";
    static constexpr std::string_view COMMON_EQUIPBAGUI_NEWMERCENARY = "effectSound/ui/equipBagUINewMercenary.mp3";
    static constexpr std::string_view COMMON_SOULUI_UPGRADE = "effectSound/ui/soulUIUpgrade.mp3";
    static constexpr std::string_view COMMON_SOULUI_STARLEVEL = "effectSound/ui/soulUIStarLevel.mp3";
    static constexpr std::string_view COMMON_SOULUI_CRIT = "effectSound/ui/soulUICrit.mp3";
    static constexpr std::string_view COMMON_SOULUI_EQUIP = "effectSound/ui/soulUIEquip.mp3";
    static constexpr std::string_view COMMON_ACTMAP_BEFORE_CHEST = "effectSound/ui/beforeGain.mp3";
    // A separate pair from BATTLE_WIN_SOUND_RES and BATTLE_LOSE_SOUND_RES: those are in the battle
    // list, these two in the common one.
    static constexpr std::string_view COMMON_MERCENARY_WIN = "effectSound/ui/mercenaryWin.mp3";
    static constexpr std::string_view COMMON_MERCENARY_FAIL = "effectSound/ui/mercenaryFail.mp3";
    static constexpr std::string_view COMMON_GEM_ITEM_SLIDE = "effectSound/ui/gemItemSlide.mp3";
    static constexpr std::string_view COMMON_CLEAR_SUCCESE = "effectSound/ui/clearSuccese.mp3";
    static constexpr std::string_view COMMON_CLEAR_CUSTOMS = "effectSound/ui/clearCustoms.mp3";
    static constexpr std::string_view COMMON_FILL_IN = "effectSound/ui/fillIn.mp3";
    static constexpr std::string_view COMMON_NEXT_LAND = "effectSound/ui/nextLand.mp3";
    static constexpr std::string_view COMMON_FINISH_TASK = "effectSound/ui/finishTask.mp3";
    static constexpr std::string_view COMMON_OPEN_MAIL = "effectSound/ui/openMail.mp3";
    static constexpr std::string_view COMMON_FIT_SUCCESS = "effectSound/ui/fitSuccess.mp3";
    static constexpr std::string_view COMMON_NEW_SKILL_LINE = "effectSound/ui/newSkillLine.mp3";
    // Music lies under music/, apart from the effect sounds, yet both tracks are in
    // COMMON_EFFECT_SOUND_LIST. Code that walks that list gets music files too and cannot treat
    // its entries as effects alone.
    static constexpr std::string_view LOGIN_MUSIC = "music/pk1.mp3";
    static constexpr std::string_view MAIN_MUSIC = "music/main.mp3";

    // The size is part of the type. One entry too many does not compile, but an entry removed
    // without lowering the 11 leaves an empty view at the end, and a loop over the list would hand
    // that on as a code.
    static constexpr std::array<std::string_view, 11> BATTLE_COMMON_EFFECT_LIST = {JUNCTION_SKILL_EFFECT_CODE,
                                                                                   REVENGE_EFFECT_UP_CODE,
                                                                                   REVENGE_EFFECT_DOWN_CODE,
                                                                                   CHANGE_WEAPON_EFFECT_CODE,
                                                                                   DODGE_EFFECT_CODE,
                                                                                   BLOCK_EFFECT_CODE,
                                                                                   UI_ENERGY_ADD,
                                                                                   UI_ENERGY_REMOVE,
                                                                                   SUCK_EFFECT_CODE,
                                                                                   SUCK_MOVE_EFFECT_CODE,
                                                                                   COIN_EFFECT_CODE};
    // The five paths straight under effectSound/ and ten from effectSound/ui/. No entry is shared
    // with the common list, so a loader that wants the sounds of both has to walk both arrays, 15
    // + 39 = 54 paths, and meets none twice.
    static constexpr std::array<std::string_view, 15> BATTLE_COMMON_SOUND_LIST = {
        SOUND_JUNCTION_SKILL_RES, BATTLE_REVENGE_SOUND_RES, BATTLE_BLOCK_SOUND_RES,    COIN_THROW_SOUND_RES,
        COIN_GET_SOUND_RES,       BATTLE_WIN_SOUND_RES,     BATTLE_LOSE_SOUND_RES,     BATTLE_GOOD_SOUND_RES,
        BATTLE_GREAT_SOUND_RES,   BATTLE_NICE_SOUND_RES,    BATTLE_PERFECT_SOUND_RES,  BATTLE_GODLIKE_SOUND_RES,
        SOUND_BATTLE_KO_RES,      SOUND_BATTLE_FIGHT_RES,   SOUND_BATTLE_KO_EFFECT_RES};
    // The sounds outside the battle list with the two music tracks at the end: 37 + 2 = 39. The
    // entries do not follow the order of the constants above; GOOD_EVOLVE_UP_SOUND_RES, for one,
    // stands near the end, so look for an entry by name. Here too an entry dropped without
    // lowering the size leaves an empty path at the end and no compile error.
    static constexpr std::array<std::string_view, 39> COMMON_EFFECT_SOUND_LIST = {COMMON_UI_OPEN_SOUND_RES,
                                                                                  COMMON_UI_CLOSE_SOUND_RES,
                                                                                  SHOP_OPEN_SOUND_RES,
                                                                                  GOOD_LEVEL_UP_SOUND_RES,
                                                                                  WEAPON_LEVEL_UP_SOUND_RES,
                                                                                  GOOD_ADVANCED_SOUND_RES,
                                                                                  GOOD_SALE_SOUND_RES,
                                                                                  COMMON_CLICK_SOUND_RES,
                                                                                  ACT_MAP_BATTLE_SOUND_RES,
                                                                                  ACT_MAP_GO_WALK_SOUND_RES,
                                                                                  ACT_MAP_GO_UI_SOUND_RES,
                                                                                  ASSEMBLE_SOUND_RES,
                                                                                  COMMON_HEAD_OPTION,
                                                                                  COMMON_ACTMAP_PICK_GOLD,
                                                                                  COMMON_ACTMAP_PICK_CHEST,
                                                                                  COMMON_ITEMADDTIP_BTN,
                                                                                  COMMON_EQUIPBAGUI_CLICKGOODS,
                                                                                  COMMON_ITEMADDNEWUI_GAINGOODS,
                                                                                  COMMON_EQUIPBAGUI_NEWMERCENARY,
                                                                                  COMMON_SOULUI_UPGRADE,
                                                                                  COMMON_ACTMAP_UPGRADE,
                                                                                  COMMON_SOULUI_STARLEVEL,
                                                                                  COMMON_SOULUI_CRIT,
                                                                                  COMMON_SOULUI_EQUIP,
                                                                                  COMMON_ACTMAP_BEFORE_CHEST,
                                                                                  COMMON_MERCENARY_WIN,
                                                                                  COMMON_MERCENARY_FAIL,
                                                                                  COMMON_GEM_ITEM_SLIDE,
                                                                                  COMMON_CLEAR_SUCCESE,
                                                                                  COMMON_CLEAR_CUSTOMS,
                                                                                  COMMON_FILL_IN,
                                                                                  COMMON_NEXT_LAND,
                                                                                  GOOD_EVOLVE_UP_SOUND_RES,
                                                                                  COMMON_FINISH_TASK,
                                                                                  COMMON_OPEN_MAIL,
                                                                                  COMMON_FIT_SUCCESS,
                                                                                  COMMON_NEW_SKILL_LINE,
                                                                                  LOGIN_MUSIC,
                                                                                  MAIN_MUSIC};
    // Every sound and music path of the class, for the check that each is in exactly one list.
    static constexpr std::array<std::string_view, 54> ALL_SOUND_PATHS = {SOUND_JUNCTION_SKILL_RES,
                                                                         BATTLE_REVENGE_SOUND_RES,
                                                                         BATTLE_BLOCK_SOUND_RES,
                                                                         COIN_THROW_SOUND_RES,
                                                                         COIN_GET_SOUND_RES,
                                                                         COMMON_UI_OPEN_SOUND_RES,
                                                                         COMMON_UI_CLOSE_SOUND_RES,
                                                                         SHOP_OPEN_SOUND_RES,
                                                                         GOOD_LEVEL_UP_SOUND_RES,
                                                                         GOOD_EVOLVE_UP_SOUND_RES,
                                                                         GOOD_ADVANCED_SOUND_RES,
                                                                         GOOD_SALE_SOUND_RES,
                                                                         WEAPON_LEVEL_UP_SOUND_RES,
                                                                         COMMON_CLICK_SOUND_RES,
                                                                         BATTLE_WIN_SOUND_RES,
                                                                         BATTLE_LOSE_SOUND_RES,
                                                                         ACT_MAP_BATTLE_SOUND_RES,
                                                                         ACT_MAP_GO_WALK_SOUND_RES,
                                                                         ACT_MAP_GO_UI_SOUND_RES,
                                                                         ASSEMBLE_SOUND_RES,
                                                                         SOUND_BATTLE_KO_RES,
                                                                         SOUND_BATTLE_KO_EFFECT_RES,
                                                                         SOUND_BATTLE_FIGHT_RES,
                                                                         BATTLE_GOOD_SOUND_RES,
                                                                         BATTLE_GREAT_SOUND_RES,
                                                                         BATTLE_NICE_SOUND_RES,
                                                                         BATTLE_PERFECT_SOUND_RES,
                                                                         BATTLE_GODLIKE_SOUND_RES,
                                                                         COMMON_HEAD_OPTION,
                                                                         COMMON_ACTMAP_UPGRADE,
                                                                         COMMON_ACTMAP_PICK_GOLD,
                                                                         COMMON_ACTMAP_PICK_CHEST,
                                                                         COMMON_ITEMADDTIP_BTN,
                                                                         COMMON_EQUIPBAGUI_CLICKGOODS,
                                                                         COMMON_ITEMADDNEWUI_GAINGOODS,
                                                                         COMMON_EQUIPBAGUI_NEWMERCENARY,
                                                                         COMMON_SOULUI_UPGRADE,
                                                                         COMMON_SOULUI_STARLEVEL,
                                                                         COMMON_SOULUI_CRIT,
                                                                         COMMON_SOULUI_EQUIP,
                                                                         COMMON_ACTMAP_BEFORE_CHEST,
                                                                         COMMON_MERCENARY_WIN,
                                                                         COMMON_MERCENARY_FAIL,
                                                                         COMMON_GEM_ITEM_SLIDE,
                                                                         COMMON_CLEAR_SUCCESE,
                                                                         COMMON_CLEAR_CUSTOMS,
                                                                         COMMON_FILL_IN,
                                                                         COMMON_NEXT_LAND,
                                                                         COMMON_FINISH_TASK,
                                                                         COMMON_OPEN_MAIL,
                                                                         COMMON_FIT_SUCCESS,
                                                                         COMMON_NEW_SKILL_LINE,
                                                                         LOGIN_MUSIC,
                                                                         MAIN_MUSIC};

    // The life-steal flight: 300 ms on a bezier curve from the role that loses life to the one that gains it.
    static constexpr std::string_view SUCK_MOVE_TYPE = "bezier";
    // In milliseconds, whereas the delay below is in seconds. The config in CommonEffect.cpp
    // spells out its own moveTime of 300 and does not read this constant, so a new duration has to
    // be set in both places to keep them equal.
    static constexpr std::int32_t SUCK_MOVE_TIME = 300;
    // Five more flights follow the first, this far apart in effect-juggler time.
    static constexpr double SUCK_REPEAT_DELAY = 0.05;
    // Counts the repeats alone: the first flight is started directly, so 5 here gives 6 flights,
    // leaving at 0, 50, 100, 150, 200 and 250 ms of effect-juggler time. One flight takes 300 ms,
    // so if it runs at the same pace, the sixth leaves before the first lands and the last is over
    // at 250 + 300 = 550 ms.
    static constexpr std::int32_t SUCK_REPEAT_COUNT = 5;

    // Registers the three number effects with the effect manager.
    static void init();
    // Six flights of life from `from` to `to`: one now and five more 50 ms apart in effect-juggler time, so
    // they follow the battle speed. A role that is gone by then makes that flight show nothing. Each flight
    // goes by the run's EffectMover (held by the window system), else by the move-effect manager.
    static void showSuckBloodEffect(engine::KvMapObject* from, engine::KvMapObject* to);
};

} // namespace kv::ui
