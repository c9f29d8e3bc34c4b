/*
 * Keeps the player's soul state, joins it with the soul config table to answer queries and game
 * conditions, and sends the requests to activate or use an equip. State flows one way: a request
 * changes nothing here, and levels, records and the used code change when a server message reaches
 * its handler, or in clearAll. initConfig fills the table, and until then lookups by code find no
 * row. init attaches the message handlers and registers the conditions, whose functions point back
 * to this object until the destructor replaces them.
 */
#include "items/soul/SoulManager.h"

#include "base/Numbers.h"
#include "net/GameClient.h"
#include "net/messages/shop/soul.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

using base::JSONUtil;
using game::ConditionManager;
using game::ConditionResult;
using namespace net::messages;

namespace {

const base::JsonValue* member(const base::JsonValue& object, std::string_view key)
{
    return JSONUtil::getObject(&object, {key});
}

// Entry lv - 1 of a per-level list, 0 outside it.
std::int32_t levelEntry(const base::JsonValue* list, std::int32_t lv)
{
    // Levels count from 1 and the array from 0: in [100, 250] level 2 gives 250 and level 3 gives
    // 0. The test for lv < 1 comes before the cast, which would turn a negative level into a huge
    // unsigned number.
    if (!list || !list->IsArray() || lv < 1 || static_cast<std::uint32_t>(lv) > list->Size())
        return 0;
    return base::toInt32(JSONUtil::toNumber((*list)[static_cast<rapidjson::SizeType>(lv - 1)]));
}

// Adds to what the map already holds, so several lists can be merged and an attribute listed twice
// is summed. A pair without "attr" is skipped.
void addPairs(SoulManager::AttrMap& out, const base::JsonValue* pairs, double times)
{
    if (!pairs || !pairs->IsArray())
        return;
    for (const auto& pair : pairs->GetArray()) {
        const base::JsonValue* attr = JSONUtil::getObject(&pair, {"attr"});
        if (!attr)
            continue;
        out[JSONUtil::toText(*attr)] += JSONUtil::getNumber(&pair, {"value"}) * times;
    }
}

std::string conditionText(std::string_view name, const std::vector<std::string>& args = {})
{
    return ui::DiversityManager::getString("Condition", name, args);
}

} // namespace

// Each name needs a branch in soulConditionFun; one without it would be registered but always
// fail. The LE or GE ending is read there too, to choose the comparison.
const std::array<std::string_view, 10> SoulManager::CONDITIONS = {
    "soulLevelLE",     "soulLevelGE",         "isUsingSoulCode",     "isNotUsingSoulCode", "hasSoulEquips",
    "hasAnySoulEquip", "soulEquipFragmentLE", "soulEquipFragmentGE", "enableSoulCountLE",  "enableSoulCountGE"};

SoulManager::SoulManager(SoulSurroundings& surroundings)
    : m_env(surroundings)
{
    // Makes the config an empty object, so the getters have something to search before initConfig
    // runs.
    m_soulConfig.SetObject();
}

SoulManager::~SoulManager()
{
    // Handlers go first, so no message reaches an object being torn down. The condition functions
    // capture this and are replaced by empty ones, but only if this object registered them;
    // otherwise another owner's functions would be wiped.
    m_listeners.clear();
    if (m_conditionsRegistered)
        for (std::string_view name : CONDITIONS)
            ConditionManager::regConditionFunction(name, {});
}

void SoulManager::init(net::GameClient& client)
{
    // Registers more types than are handled below: SoulStarUpAnswer and
    // SoulEquipFragmentAddedNotify get no handler in this class, though the soul screen has one
    // for each.
    client.regNetCommand<SoulCheckNotify, SoulEquipCheckNotify, SoulEquipFragmentAddedNotify, SoulEquipGetAnswer,
                         SoulLevelUpNotify, SoulStarUpAnswer>();
    // Drops the handles of an earlier init, so that calling it again does not leave each message
    // handled twice.
    m_listeners.clear();
    m_listeners.push_back(client.on(this, &SoulManager::onSoulCheck, 0));
    m_listeners.push_back(client.on(this, &SoulManager::onSoulCMD, 0));
    m_listeners.push_back(client.on(this, &SoulManager::onSoulEquipCheck, 0));
    m_listeners.push_back(client.on(this, &SoulManager::onGetSoulEquip, 0));
    regCondition();
}

void SoulManager::regCondition()
{
    for (std::string_view name : CONDITIONS)
        ConditionManager::regConditionFunction(
            name, [this](const std::string& n, const base::JsonValue& v) { return soulConditionFun(n, v); });
    m_conditionsRegistered = true;
}

void SoulManager::initConfig(const base::JsonValue* config)
{
    // The map holds pointers to rows inside m_soulConfig, so it is emptied before the document
    // changes. Row pointers handed out earlier are invalid after this call.
    m_soulEquipConfig.clear();
    m_soulConfig.SetObject();
    if (config && config->IsObject())
        m_soulConfig.CopyFrom(*config, m_soulConfig.GetAllocator());
    // Rows that are not objects are left out, and when two rows share a code the later one wins.
    if (const base::JsonValue* list = member(m_soulConfig, "soulEquipList"); list && list->IsArray())
        for (const auto& row : list->GetArray())
            if (row.IsObject())
                m_soulEquipConfig[JSONUtil::getStr(&row, {"soulEquipCode"})] = &row;
}

// Resets the player's state but keeps the config. The level goes back to 1, the first level the
// per-level lists know.
void SoulManager::clearAll()
{
    m_soulLevel = 1;
    m_starLevel = 0;
    m_soulExp = 0;
    m_usedSoulEquipCode.clear();
    m_soulEquipInfoMap.clear();
}

std::int32_t SoulManager::maxSoulLevel() const { return JSONUtil::getInt(&m_soulConfig, {"maxSoulLevel"}); }
std::int32_t SoulManager::maxStarLevel() const { return JSONUtil::getInt(&m_soulConfig, {"maxStars"}); }
std::int32_t SoulManager::openLevel() const { return JSONUtil::getInt(&m_soulConfig, {"openLevel"}); }

std::vector<std::string> SoulManager::soulExpItems() const
{
    std::vector<std::string> codes;
    if (const base::JsonValue* list = member(m_soulConfig, "soulExpItems"); list && list->IsArray())
        for (const auto& code : list->GetArray())
            codes.push_back(JSONUtil::toText(code));
    return codes;
}

std::vector<std::string> SoulManager::soulEquipCodes() const
{
    // Read from the config list and not from the map, so the codes come in the table's order, with
    // duplicates kept.
    std::vector<std::string> codes;
    if (const base::JsonValue* list = member(m_soulConfig, "soulEquipList"); list && list->IsArray())
        for (const auto& row : list->GetArray())
            codes.push_back(JSONUtil::getStr(&row, {"soulEquipCode"}));
    return codes;
}

std::int32_t SoulManager::getSoulUpNeedExp(std::int32_t lv) const
{
    return levelEntry(member(m_soulConfig, "soulLevelExp"), lv);
}

std::int32_t SoulManager::getSoulUpNeedCoin(std::int32_t lv) const
{
    return levelEntry(member(m_soulConfig, "soulLevelUpCoin"), lv);
}

// The pointer leads into the config and holds only until the next initConfig.
const base::JsonValue* SoulManager::getSoulAttrConfig(std::int32_t soulLevel) const
{
    const base::JsonValue* list = member(m_soulConfig, "soulLevelAttr");
    if (!list || !list->IsArray() || soulLevel < 1 || static_cast<std::uint32_t>(soulLevel) > list->Size())
        return nullptr;
    return &(*list)[static_cast<rapidjson::SizeType>(soulLevel - 1)];
}

std::unique_ptr<SoulManager::AttrMap> SoulManager::getSoulAttrObj(std::int32_t soulLevel, std::int32_t starLevel) const
{
    const base::JsonValue* row = getSoulAttrConfig(soulLevel);
    // Null means the level has no row; a row without attributes gives an empty map instead.
    if (!row)
        return nullptr;
    auto out = std::make_unique<AttrMap>();
    // The result is the base plus the per-star value times the stars: base 100 and 20 a star give
    // 160 at 3 stars.
    addPairs(*out, JSONUtil::getObject(row, {"baseAttr"}), 1);
    addPairs(*out, JSONUtil::getObject(row, {"eachStarAttr"}), starLevel);
    return out;
}

const base::JsonValue* SoulManager::getSoulEquipConfig(std::string_view code) const
{
    const auto it = m_soulEquipConfig.find(code);
    return it == m_soulEquipConfig.end() ? nullptr : it->second;
}

std::string SoulManager::getSoulEquipModelId(std::string_view code) const
{
    const base::JsonValue* row = getSoulEquipConfig(code);
    const base::JsonValue* id = row ? JSONUtil::getObject(row, {"modelId"}) : nullptr;
    return id ? JSONUtil::toText(*id) : std::string();
}

std::string SoulManager::getSoulEquipFragmentItemCode(std::string_view code) const
{
    const base::JsonValue* row = getSoulEquipConfig(code);
    const base::JsonValue* item = row ? JSONUtil::getObject(row, {"fragmentItemCode"}) : nullptr;
    return item ? JSONUtil::toText(*item) : std::string();
}

std::string SoulManager::soulEquipOfFragment(std::string_view fragmentItemCode) const
{
    // Walks all rows and returns the first match. The test for an empty code keeps a row without a
    // fragment item from matching an empty argument.
    for (const auto& [code, row] : m_soulEquipConfig)
        if (!fragmentItemCode.empty() && getSoulEquipFragmentItemCode(code) == fragmentItemCode)
            return code;
    return {};
}

// Hands out the shared record itself, not a copy; later notifies update it in place. Null means
// the server has sent no record for the code.
SoulManager::SoulEquipInfoPtr SoulManager::getSoulEquipInfo(std::string_view code) const
{
    const auto it = m_soulEquipInfoMap.find(code);
    return it == m_soulEquipInfoMap.end() ? nullptr : it->second;
}

bool SoulManager::hasSoulEquip(std::string_view code) const
{
    const SoulEquipInfoPtr info = getSoulEquipInfo(code);
    return info && info->hasSoulEquip;
}

std::int32_t SoulManager::getSoulEquipFragmentCount(std::string_view code) const
{
    const SoulEquipInfoPtr info = getSoulEquipInfo(code);
    return info ? info->fragmentCount : 0;
}

std::int32_t SoulManager::gethasSoulCount() const
{
    // Counts over the config table, so an owned equip that the table lacks is not included.
    std::int32_t count = 0;
    for (const auto& [code, row] : m_soulEquipConfig)
        count += hasSoulEquip(code) ? 1 : 0;
    return count;
}

bool SoulManager::checkIsNewSoul(std::string_view code) const
{
    const SoulEquipInfoPtr info = getSoulEquipInfo(code);
    if (!info)
        return false;
    const std::int32_t need = JSONUtil::getInt(getSoulEquipConfig(code), {"enableSoulEquipFragmentCount"});
    // Tells that the fragments suffice, with the need itself included: 30 of 30 is enough. It
    // ignores the row's extra condition, so enableSoulEquip can still refuse an equip reported
    // here.
    return !info->hasSoulEquip && info->fragmentCount >= need;
}

// True means that a request was sent, not that the equip is owned; ownership follows with a later
// SoulEquipCheckNotify. Missing records, owned equips and short fragments are refused silently,
// and only a failed condition can show a message.
bool SoulManager::enableSoulEquip(std::string_view code, bool showTips)
{
    const SoulEquipInfoPtr info = getSoulEquipInfo(code);
    const base::JsonValue* row = getSoulEquipConfig(code);
    // A record the table does not know cannot say what it needs: nothing is asked.
    if (!info || !row || info->hasSoulEquip)
        return false;
    if (info->fragmentCount < JSONUtil::getInt(row, {"enableSoulEquipFragmentCount"}))
        return false;
    const ConditionResult check = ConditionManager::checkConditionMap(JSONUtil::getObject(row, {"enableSoulEquipCon"}));
    if (check.result) {
        auto request = std::make_shared<SoulEquipGetRequest>();
        request->soulEquipCode = std::string(code);
        m_env.send(request);
        return true;
    }
    if (showTips)
        m_env.showMessageBox(check.failDetail);
    return false;
}

void SoulManager::useSoulEquip(std::string_view code)
{
    // An equip already in use or not owned is ignored without a message. The used code is not set
    // here but in onSoulCheck, so a second call before that notify sends the request again.
    if (code == m_usedSoulEquipCode || !hasSoulEquip(code))
        return;
    auto request = std::make_shared<SoulEquipUseRequest>();
    request->soulEquipCode = std::string(code);
    m_env.send(request);
}

void SoulManager::onSoulCheck(const SoulCheckNotify& notify)
{
    m_soulLevel = notify.soulLevel;
    // Compared before the new value is stored. A change from 0 stays silent, so the first notify
    // after clearAll makes no sound: 0 to 3 is quiet, 3 to 4 plays.
    if (m_starLevel != 0 && notify.starLevel != m_starLevel)
        m_env.playEffectSound(COMMON_SOULUI_STARLEVEL);
    m_starLevel = notify.starLevel;
    m_soulExp = notify.soulExp;
    m_usedSoulEquipCode = notify.usedSoulEquipCode;
}

// Takes over the level alone; stars and experience wait for the next SoulCheckNotify.
void SoulManager::onSoulCMD(const SoulLevelUpNotify& notify) { m_soulLevel = notify.soulLevel; }

// Merges the records into the map: equips that the notify does not name keep what they had, and
// null entries are skipped.
void SoulManager::onSoulEquipCheck(const SoulEquipCheckNotify& notify)
{
    for (const auto& record : notify.soulEquips) {
        if (!record)
            continue;
        const auto it = m_soulEquipInfoMap.find(record->soulEquipCode);
        if (it != m_soulEquipInfoMap.end() && it->second)
            *it->second = *record; // in place: holders of the record see the new values
        else
            m_soulEquipInfoMap[record->soulEquipCode] = std::make_shared<SoulEquipInfo>(*record);
    }
}

// Changes no state: ownership is taken from the records in SoulEquipCheckNotify.
void SoulManager::onGetSoulEquip(const SoulEquipGetAnswer&) { }

ConditionResult SoulManager::soulConditionFun(const std::string& name, const base::JsonValue& value) const
{
    ConditionResult out(false, "");
    // Both bounds are inclusive, so a level of 10 meets both soulLevelLE 10 and soulLevelGE 10.
    // The lambda fills the shared result by reference and returns a copy.
    const auto numberCheck = [&](double have) {
        const double limit = JSONUtil::toNumber(value);
        out.result = name.ends_with("LE") ? have <= limit : have >= limit;
        if (!out.result)
            out.failDetail = conditionText(name, {JSONUtil::toText(value)});
        return out;
    };
    if (name == "soulLevelLE" || name == "soulLevelGE")
        return numberCheck(m_soulLevel);
    if (name == "enableSoulCountLE" || name == "enableSoulCountGE")
        return numberCheck(gethasSoulCount());
    if (name == "isUsingSoulCode" || name == "isNotUsingSoulCode") {
        const bool using_ = m_usedSoulEquipCode == JSONUtil::toText(value);
        out.result = name == "isUsingSoulCode" ? using_ : !using_;
        if (!out.result)
            out.failDetail = conditionText(name, {JSONUtil::toText(value)});
        return out;
    }
    if (name == "hasSoulEquips" || name == "hasAnySoulEquip") {
        const bool all = name == "hasSoulEquips";
        // Starts from the answer for an empty list, true for "all" and false for "any", and flips
        // at the first code that decides otherwise. With A owned and B not, [A, B] fails
        // hasSoulEquips at B and passes hasAnySoulEquip at A.
        out.result = all;
        if (value.IsArray())
            for (const auto& code : value.GetArray())
                if (hasSoulEquip(JSONUtil::toText(code)) != all) {
                    out.result = !all;
                    break;
                }
        if (!out.result)
            out.failDetail = conditionText(name);
        return out;
    }
    if (name == "soulEquipFragmentLE" || name == "soulEquipFragmentGE") {
        const bool le = name == "soulEquipFragmentLE";
        // The value maps equip codes to limits and every entry must hold, so the first breach ends
        // the loop. A code without a record counts as 0 fragments; an empty object, or a value
        // that is no object, passes.
        out.result = true;
        if (value.IsObject())
            for (const auto& entry : value.GetObject()) {
                const double have = getSoulEquipFragmentCount(entry.name.GetString());
                const double limit = JSONUtil::toNumber(entry.value);
                if (le ? have > limit : have < limit) {
                    out.result = false;
                    break;
                }
            }
        if (!out.result)
            out.failDetail = conditionText(name);
        return out;
    }
    // Reached only by a name with no branch above: the condition fails, with no text to explain
    // it.
    return out;
}

} // namespace kv::items
