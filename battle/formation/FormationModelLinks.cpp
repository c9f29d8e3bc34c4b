// The link-skill half of the formation model: the link table, the sides' colours and ranks, and the links of
// a formation.
#include <algorithm>

#include "base/Debugger.h"
#include "base/RecordDocument.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/formation/FormationModel.h"
#include "game/hero/MercenaryManager.h"
#include "net/messages/records/mercenary.h"

namespace kv::battle {

using game::MercenaryManager;

// Replaces the link table and its index by type. The index holds pointers to rows inside
// m_skillTable, so it is emptied before the old table is let go, and the table has to live as long
// as the index is used. A config that is not an array leaves the index empty.
void FormationModel::initConfig(const base::JsonValue* config)
{
    m_skillObj.clear();
    m_skillTable = std::make_shared<base::TableDocument>();
    if (!config || !config->IsArray()) {
        base::Debugger::log("ContinualSkillManager: the link table is not an array");
        return;
    }
    // The deep copy uses the new table's own allocator, so the rows do not depend on the caller's
    // config afterwards.
    m_skillTable->CopyFrom(*config, m_skillTable->GetAllocator());
    for (const auto& row : m_skillTable->GetArray()) {
        // When two rows share an mType, the later one wins.
        if (row.IsObject())
            m_skillObj.insert_or_assign(base::JSONUtil::getInt(&row, {"mType"}), &row);
    }
}

const base::JsonValue* FormationModel::getSkillConfigByType(std::int32_t mType)
{
    const auto it = m_skillObj.find(mType);
    return it == m_skillObj.end() ? nullptr : it->second;
}

// The colour comes from the row of the hero's type, under direction, side, color. A dir without a
// side name gives 0.
std::int32_t FormationModel::getDirColorById(std::string_view merId, std::int32_t dir)
{
    const char* side = ContinualSkillManager::getDirStr(dir);
    const auto* row = getSkillConfigByType(MercenaryManager::getMercenaryType(merId));
    return side ? base::JSONUtil::getInt(row, {"direction", side, "color"}) : 0;
}

// Two kinds of nothing: no value means that the hero's type has no row in the link table, while an
// empty string is the answer for a dir without a side name.
std::optional<std::string> FormationModel::getDirSkillCode(std::string_view merId, std::int32_t dir)
{
    const auto* row = getSkillConfigByType(MercenaryManager::getMercenaryType(merId));
    if (!row)
        return std::nullopt;
    const char* side = ContinualSkillManager::getDirStr(dir);
    return side ? base::JSONUtil::getStr(row, {"direction", side, "junctionId"}) : std::string();
}

bool FormationModel::checkDirSkillIsOpen(std::string_view merId, std::int32_t dir, std::int32_t aloneRank)
{
    return checkIsRankOver(merId, dir, aloneRank);
}

// A side is open once the rank reaches the equipRank of that side in the link table: with 3
// needed, 3 passes and 2 does not. Rank -1 stands for the hero's own equipRank, or 0 when the
// player has no record of the hero. A dir without a side name needs 0.
bool FormationModel::checkIsRankOver(std::string_view merId, std::int32_t dir, std::int32_t rank)
{
    if (rank == -1) {
        const auto info = MercenaryManager::getMercenaryInfo(merId);
        rank = info ? info->equipRank : 0;
    }
    const char* side = ContinualSkillManager::getDirStr(dir);
    const auto* row = getSkillConfigByType(MercenaryManager::getMercenaryType(merId));
    const std::int32_t need = side ? base::JSONUtil::getInt(row, {"direction", side, "equipRank"}) : 0;
    return rank >= need;
}

// Walks the table of neighbouring sites and collects a link for each hero that gains from one. The
// result goes to arr or, without it, to m_skillArr, which is emptied in either case; a caller that
// passes arr must run this again without it before reading m_skillArr. rankObj gives ranks by hero
// type, and types it lacks fall back to the heroes' own ranks.
void FormationModel::skillUtil(std::vector<LinkSkill>* arr, const Formation* martix,
                               const std::map<std::int32_t, std::int32_t>* rankObj)
{
    m_skillArr.clear();
    std::vector<LinkSkill>& out = arr ? *arr : m_skillArr;
    if (arr)
        arr->clear();
    const Formation* formation = martix ? martix : getOneMatrix(m_openUIEemStr, true);
    if (!formation)
        return;
    const auto rankOf = [&](const std::string& merId) {
        if (!rankObj)
            return -1;
        const auto it = rankObj->find(MercenaryManager::getMercenaryType(merId));
        return it == rankObj->end() ? -1 : it->second;
    };
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(ContinualSkillManager::utilArr.size()); ++i) {
        const ContinualSkillManager::Adjacency& pair = ContinualSkillManager::utilArr[static_cast<std::size_t>(i)];
        const std::string a = getSiteMarId(pair.siteA, formation);
        const std::string b = getSiteMarId(pair.siteB, formation);
        if (a.empty() || b.empty())
            continue;
        // Both sites are filled, and the two sides that face each other must have the same colour.
        // The rank plays no part in this: it is tested for each hero on its own below, so one link
        // can serve both heroes, one or neither.
        const std::int32_t colorA = getDirColorById(a, pair.dirA);
        if (colorA != getDirColorById(b, pair.dirB))
            continue;
        // Heroes beyond the inner five sites link their neighbours but gain nothing themselves.
        if (pair.siteA <= 4 && checkIsRankOver(a, pair.dirA, rankOf(a)))
            out.push_back({pair.siteA, colorA, pair.dirA, a, i, 0});
        // With siteA 2 and siteB 6, only the hero on 2 can get an entry. The entry keeps i, the
        // index of the pair in utilArr, which two heroes linked by one pair share.
        if (pair.siteB <= 4 && checkIsRankOver(b, pair.dirB, rankOf(b)))
            out.push_back({pair.siteB, colorA, pair.dirB, b, i, 0});
    }
    // The stable sort leaves links that sortFun ranks equal in the order of utilArr.
    std::stable_sort(out.begin(), out.end(), [](const LinkSkill& va, const LinkSkill& vb) {
        return ContinualSkillManager::sortFun(va, vb) < 0;
    });
}

// How many links the open formation would gain with this hero on the site that upMatrixSite picks:
// 6 links with the hero against 4 now gives 2. The hero is placed in a copy, so the formation
// itself stays as it is. Without a site the answer is 0.
std::int32_t FormationModel::getCanConnSkill(std::string_view merId)
{
    const std::int32_t site = upMatrixSite(m_openUIEemStr);
    if (site < 0)
        return 0;
    const Formation* open = getOneMatrix(m_openUIEemStr, true);
    Formation trial = open ? *open : Formation();
    trial[site] = std::string(merId);
    std::vector<LinkSkill> withHero;
    skillUtil(&withHero, &trial);
    // This has to come second: the trial run above empties m_skillArr, and this one fills it again
    // from the open formation for the count below.
    skillUtil();
    return static_cast<std::int32_t>(withHero.size()) - static_cast<std::int32_t>(m_skillArr.size());
}

} // namespace kv::battle
