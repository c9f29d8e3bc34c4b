// The link-skill half of the formation model: the link table, the sides' colours and ranks, and the links of
// a formation.
#include <algorithm>

#include "base/Debugger.h"
#include "battle/formation/ContinualSkillManager.h"
#include "game/hero/MercenaryManager.h"
#include "net/messages/records/mercenary.h"

namespace kv::battle {

using game::MercenaryManager;

// The values point into the document held by s_skillTable and are valid only as long as that
// document is.
std::map<std::int32_t, const base::JsonValue*> ContinualSkillManager::s_skillObj;
std::shared_ptr<rapidjson::Document> ContinualSkillManager::s_skillTable;

// Replaces the link table with a deep copy, so the caller may release its config afterwards. The
// index is cleared first because its pointers lead into the old document. Input that is not an
// array leaves the table empty.
void ContinualSkillManager::initConfig(const base::JsonValue* config)
{
    s_skillObj.clear();
    s_skillTable = std::make_shared<rapidjson::Document>();
    if (!config || !config->IsArray()) {
        base::Debugger::log("ContinualSkillManager: the link table is not an array");
        return;
    }
    s_skillTable->CopyFrom(*config, s_skillTable->GetAllocator());
    for (const auto& row : s_skillTable->GetArray()) {
        // If two rows have the same mType, the later one wins; rows that are not objects are
        // skipped.
        if (row.IsObject())
            s_skillObj.insert_or_assign(base::JSONUtil::getInt(&row, {"mType"}), &row);
    }
}

const base::JsonValue* ContinualSkillManager::getSkillConfigByType(std::int32_t mType)
{
    const auto it = s_skillObj.find(mType);
    return it == s_skillObj.end() ? nullptr : it->second;
}

// The order fixes the side numbers used in utilArr: its first entry, {0, 0, 1, 1}, sets the up
// side of site 0 against the down side of site 1.
const char* ContinualSkillManager::getDirStr(std::int32_t index)
{
    static constexpr const char* names[] = {"up", "down", "left", "right"};
    return index >= 0 && index < 4 ? names[index] : nullptr;
}

std::int32_t ContinualSkillManager::getDirColorById(std::string_view merId, std::int32_t dir)
{
    const char* side = getDirStr(dir);
    const auto* row = getSkillConfigByType(MercenaryManager::getMercenaryType(merId));
    return side ? base::JSONUtil::getInt(row, {"direction", side, "color"}) : 0;
}

// No value means the hero's type has no row in the table; an empty string is returned when the row
// exists but dir is outside 0 to 3.
std::optional<std::string> ContinualSkillManager::getDirSkillCode(std::string_view merId, std::int32_t dir)
{
    const auto* row = getSkillConfigByType(MercenaryManager::getMercenaryType(merId));
    if (!row)
        return std::nullopt;
    const char* side = getDirStr(dir);
    return side ? base::JSONUtil::getStr(row, {"direction", side, "junctionId"}) : std::string();
}

bool ContinualSkillManager::checkDirSkillIsOpen(std::string_view merId, std::int32_t dir, std::int32_t aloneRank)
{
    return checkIsRankOver(merId, dir, aloneRank);
}

// A rank of -1 stands for the hero's own equipRank, or 0 if the hero has no info. The needed rank
// itself is enough: for a need of 3, rank 3 passes and rank 2 does not.
bool ContinualSkillManager::checkIsRankOver(std::string_view merId, std::int32_t dir, std::int32_t rank)
{
    if (rank == -1) {
        const auto info = MercenaryManager::getMercenaryInfo(merId);
        rank = info ? info->equipRank : 0;
    }
    const char* side = getDirStr(dir);
    const auto* row = getSkillConfigByType(MercenaryManager::getMercenaryType(merId));
    const std::int32_t need = side ? base::JSONUtil::getInt(row, {"direction", side, "equipRank"}) : 0;
    return rank >= need;
}

// Collects the links of a formation, by default the open one's edit copy, into arr or else
// skillArr. A link needs heroes on both sites and equal colours on the facing sides; each side
// must then meet its own rank.
void ContinualSkillManager::skillUtil(std::vector<LinkSkill>* arr, const Formation* martix,
                                      const std::map<std::int32_t, std::int32_t>* rankObj)
{
    // Emptied even when the result goes to arr, so a caller that passes arr must call again
    // without it to restore the shared links.
    skillArr.clear();
    std::vector<LinkSkill>& out = arr ? *arr : skillArr;
    if (arr)
        arr->clear();
    const Formation* formation = martix ? martix : getOneMatrix(openUIEemStr, true);
    if (!formation)
        return;
    // A hero type missing from rankObj yields -1, which makes checkIsRankOver use the hero's own
    // rank.
    const auto rankOf = [&](const std::string& merId) {
        if (!rankObj)
            return -1;
        const auto it = rankObj->find(MercenaryManager::getMercenaryType(merId));
        return it == rankObj->end() ? -1 : it->second;
    };
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(utilArr.size()); ++i) {
        const Adjacency& pair = utilArr[static_cast<std::size_t>(i)];
        const std::string a = getSiteMarId(pair.siteA, formation);
        const std::string b = getSiteMarId(pair.siteB, formation);
        if (a.empty() || b.empty())
            continue;
        // For index 0 the up side of site 0 is compared with the down side of site 1. Equal
        // colours can give two records, one per hero, both with index 0.
        const std::int32_t colorA = getDirColorById(a, pair.dirA);
        if (colorA != getDirColorById(b, pair.dirB))
            continue;
        // Heroes beyond the inner five sites link their neighbours but gain nothing themselves.
        if (pair.siteA <= 4 && checkIsRankOver(a, pair.dirA, rankOf(a)))
            out.push_back({pair.siteA, colorA, pair.dirA, a, i, 0});
        if (pair.siteB <= 4 && checkIsRankOver(b, pair.dirB, rankOf(b)))
            out.push_back({pair.siteB, colorA, pair.dirB, b, i, 0});
    }
    // Groups the records by site; being stable, the sort keeps link-index order within a site.
    std::stable_sort(out.begin(), out.end(),
                     [](const LinkSkill& va, const LinkSkill& vb) { return sortFun(va, vb) < 0; });
}

// Counts the links with the hero placed on a copy of the formation and subtracts the present
// count: 5 with the hero against 3 now gives 2. Returns 0 when there is no free site.
std::int32_t ContinualSkillManager::getCanConnSkill(std::string_view merId)
{
    const std::int32_t site = upMatrixSite(openUIEemStr);
    if (site < 0)
        return 0;
    const Formation* open = getOneMatrix(openUIEemStr, true);
    Formation trial = open ? *open : Formation();
    trial[site] = std::string(merId);
    std::vector<LinkSkill> withHero;
    skillUtil(&withHero, &trial);
    // Must follow the trial run, which emptied skillArr; this fills it again for the subtraction
    // and for its other readers.
    skillUtil();
    return static_cast<std::int32_t>(withHero.size()) - static_cast<std::int32_t>(skillArr.size());
}

} // namespace kv::battle
