/*
 * Collects the town's feature codes as compile-time constants, with two static queries over them
 * and no state.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kv::hud {

// The fourteen town feature codes: each is a building's key, its picture and the key of its name in the
// language pack.
class MainMapFuncationTypeList {
public:
    MainMapFuncationTypeList() = delete;

    static constexpr std::string_view GO = "F_mainFun_Go";
    static constexpr std::string_view GEM = "F_mainFun_Gem";
    static constexpr std::string_view HERO = "F_mainFun_Hero";
    static constexpr std::string_view ARENA = "F_mainFun_Arena";
    static constexpr std::string_view SOUL = "F_mainFun_Soul";
    static constexpr std::string_view ACTIVITY = "F_mainFun_Activity";
    static constexpr std::string_view RANKING = "F_mainFun_Ranking";
    static constexpr std::string_view FRIEND = "F_mainFun_Friend";
    static constexpr std::string_view MAIL = "F_mainFun_Mail";
    // Codes are compared byte for byte, so the lower-case "shop", "rank" and "merAnalyze" endings
    // must stay as they are; RANK and RANKING are two different codes.
    static constexpr std::string_view SHOP = "F_mainFun_shop";
    static constexpr std::string_view RANK = "F_mainFun_rank";
    static constexpr std::string_view MERANALYZE = "F_mainFun_merAnalyze";
    static constexpr std::string_view MERCENARYCOPY = "F_mainFun_MercenaryCopyUI";
    static constexpr std::string_view EXPEDITION = "F_mainFun_ExpeditionUI";

    // isContain knows only what is listed here, so a new code above needs an entry and a larger
    // size. A size raised without its entry would leave an empty view that isContain("") matches.
    static constexpr std::array<std::string_view, 14> ALL{
        GO, GEM, HERO, ARENA, SOUL, ACTIVITY, RANKING, FRIEND, MAIL, SHOP, RANK, MERANALYZE, MERCENARYCOPY, EXPEDITION};

    static bool isContain(std::string_view type);
    static std::string getFuncationName(std::string_view type);
};

} // namespace kv::hud
