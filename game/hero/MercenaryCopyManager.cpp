/*
 * Joins a configured trial table with the progress records the server sends and answers questions
 * about both. Table rows are handed out as pointers into documents this object owns, so they must
 * not be used after it is gone. Records arrive through a notice handler that merges them by code,
 * and clearing them leaves the table alone. Attempt counts are worked out afresh on each call from
 * the settings, the player's VIP level and the period counters.
 */
#include "game/hero/MercenaryCopyManager.h"

#include <cmath>

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "base/RecordDocument.h"
#include "game/RunContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/records/mercenaryCopy.h"
#include "net/messages/records/player.h"

namespace kv::game {

namespace {

// The code passes through an integer so that the key has the same form as the one
// getMercenaryConfigByType builds with to_string.
std::string codeText(const rapidjson::Value& row) { return std::to_string(base::JSONUtil::getInt(&row, {"copyCode"})); }

std::vector<std::string> codesOf(const rapidjson::Value* list)
{
    std::vector<std::string> codes;
    if (!list || !list->IsArray())
        return codes;
    for (const auto& code : list->GetArray()) {
        // Further codes are dropped, so a wave never holds more markers per row than the limit.
        if (codes.size() == MercenaryCopyManager::MARKERS_PER_ROW)
            break;
        codes.push_back(base::JSONUtil::toText(code));
    }
    return codes;
}

} // namespace

MercenaryCopyManager::MercenaryCopyManager() { RunContext::join(&RunContext::setMercenaryCopies, this); }

MercenaryCopyManager::~MercenaryCopyManager()
{
    RunContext::leave(&RunContext::mercenaryCopies, &RunContext::setMercenaryCopies, this);
}

MercenaryCopyManager* MercenaryCopyManager::current() { return RunContext::slot(&RunContext::mercenaryCopies); }

void MercenaryCopyManager::init(const JsonValue* config)
{
    if (!config || !config->IsObject())
        return;
    // The rows are stored as bare pointers, so they need a document that lives as long as this
    // object. Each call adds another copy and keeps the earlier ones, because rows of an older
    // table whose codes do not come again still point into it. config() returns the newest copy,
    // while the row map spans all of them.
    auto copy = std::make_shared<base::TableDocument>();
    copy->CopyFrom(*config, copy->GetAllocator());
    m_configs.push_back(copy);
    const JsonValue* items = base::JSONUtil::getObject(copy.get(), {"mercCopyItems"});
    if (!items || !items->IsArray())
        return;
    for (const auto& row : items->GetArray()) {
        if (!row.IsObject())
            continue;
        const std::string code = codeText(row);
        const auto [at, added] = m_rowMap.insert_or_assign(code, &row);
        // A code seen for the first time goes to the end of the order. Codes 1, 2 and then 2 again
        // leave two rows, with the later 2 in second place.
        if (added) {
            m_rowOrder.push_back(&row);
            continue;
        }
        // The later row of a code takes the earlier one's place in the list too.
        for (const JsonValue*& kept : m_rowOrder)
            if (codeText(*kept) == code)
                kept = &row;
    }
}

void MercenaryCopyManager::initListener(net::GameClient& client)
{
    client.regNetCommand<net::messages::MercCopyCheckNotify>();
    m_listener =
        client.on<net::messages::MercCopyCheckNotify>(this, &MercenaryCopyManager::onMercenaryCopyCheckNotify, 0);
}

void MercenaryCopyManager::onMercenaryCopyCheckNotify(const net::messages::MercCopyCheckNotify& cmd)
{
    // With nothing held yet there is no code to match, so the notice is taken over in its own
    // order. Null entries are dropped here and below, which is why the lookups can read copyCode
    // without a check.
    if (m_records.empty()) {
        for (const RecordPtr& record : cmd.records)
            if (record)
                m_records.push_back(record);
        return;
    }
    for (const RecordPtr& incoming : cmd.records) {
        if (!incoming)
            continue;
        bool replaced = false;
        // A newer record takes the position of the old one: with 3 and 5 held, a notice with 5 and
        // 8 gives 3, the new 5, 8. The pointer is exchanged and the old record is not altered, so
        // whoever still holds it keeps the old figures.
        for (RecordPtr& kept : m_records) {
            if (kept->copyCode == incoming->copyCode) {
                kept = incoming;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            m_records.push_back(incoming);
    }
}

MercenaryCopyManager::RecordPtr MercenaryCopyManager::getRecordByType(std::int32_t mType) const
{
    for (const RecordPtr& record : m_records)
        if (record->copyCode == mType)
            return record;
    return nullptr;
}

const MercenaryCopyManager::JsonValue* MercenaryCopyManager::getMercenaryConfigByType(std::int32_t mType) const
{
    const auto found = m_rowMap.find(std::to_string(mType));
    return found == m_rowMap.end() ? nullptr : found->second;
}

std::vector<const MercenaryCopyManager::JsonValue*> MercenaryCopyManager::rows() const { return m_rowOrder; }

void MercenaryCopyManager::clearAll() { m_records.clear(); }

std::int32_t MercenaryCopyManager::getOpenLevel() const
{
    return base::JSONUtil::getInt(NumberSetting::configObj(), {"mercCopyOpenLevel"});
}

std::int32_t MercenaryCopyManager::totalChallengeTimes() const
{
    // Summed in 64 bits so that adding the bonus cannot overflow before the final conversion.
    std::int64_t total = base::JSONUtil::getInt(config(), {"restoreTimesEachDay"});
    const auto& info = LocalPlayerManager::localPlayerInfo();
    // VIP levels count from 1 and the array from 0, so level 3 reads entry 2. The check keeps
    // level 0 from asking for entry -1, and without player info only the daily base counts.
    if (info && info->vipLevel >= 1)
        total += base::JSONUtil::getInt(
            NumberSetting::configObj(),
            {"vipSetting", "vipLevelArray", static_cast<std::int64_t>(info->vipLevel) - 1, "addMercCopyTime"});
    return base::toInt32(static_cast<double>(total));
}

std::int32_t MercenaryCopyManager::challengedTimes(std::int32_t mType) const
{
    // The counter name is the flag followed by the trial code, such as "$challenge_7" for trial 7.
    // Purchases use the same pattern with BUY_FLAG, so the two counts stay apart.
    return PeriodCounterManager::getCounterNumOfTiming(std::string(CHALLENGE_FLAG) + std::to_string(mType));
}

std::int32_t MercenaryCopyManager::buyedTimes(std::int32_t mType) const
{
    return PeriodCounterManager::getCounterNumOfTiming(std::string(BUY_FLAG) + std::to_string(mType));
}

std::int32_t MercenaryCopyManager::leftChallengeTimes(std::int32_t mType) const
{
    // A total of 3 with 2 bought and 4 used leaves 1. The sum is done in double, where three
    // 32-bit numbers can neither overflow nor lose precision.
    const double left = static_cast<double>(totalChallengeTimes()) + buyedTimes(mType) - challengedTimes(mType);
    return base::toInt32(left);
}

std::int32_t MercenaryCopyManager::clearVipLevel()
{
    return base::JSONUtil::getInt(NumberSetting::configObj(), {"vipSetting", "clearMercCopyVipLv"});
}

const MercenaryCopyManager::JsonValue* MercenaryCopyManager::difficulty(const JsonValue* row, std::int64_t rank)
{
    const JsonValue* list = base::JSONUtil::getObject(row, {"difficultySetting"});
    // The list size is cast to a signed type so that both bounds compare as signed numbers. The
    // 64-bit rank lets rankPercentage ask for the rank after the highest one without wrapping.
    if (!list || !list->IsArray() || rank < 0 || rank >= static_cast<std::int64_t>(list->Size()))
        return nullptr;
    const JsonValue& entry = (*list)[static_cast<rapidjson::SizeType>(rank)];
    return entry.IsObject() ? &entry : nullptr;
}

std::int32_t MercenaryCopyManager::spCost(const JsonValue* row, std::int64_t rank)
{
    return base::JSONUtil::getInt(difficulty(row, rank), {"needSpCost"});
}

MercenaryCopyManager::Wave MercenaryCopyManager::wave(const JsonValue* row, std::int64_t index)
{
    Wave wave;
    const JsonValue* list = base::JSONUtil::getObject(row, {"monsterCodes"});
    // An index outside the list returns the wave with its three rows empty, the same result as a
    // row without waves.
    if (!list || !list->IsArray() || index < 0 || index >= static_cast<std::int64_t>(list->Size()))
        return wave;
    const JsonValue* entry = &(*list)[static_cast<rapidjson::SizeType>(index)];
    wave.front = codesOf(base::JSONUtil::getObject(entry, {"monsters"}));
    wave.middle = codesOf(base::JSONUtil::getObject(entry, {"middleMonsters"}));
    wave.back = codesOf(base::JSONUtil::getObject(entry, {"backMonsters"}));
    return wave;
}

std::vector<std::pair<std::string, std::int32_t>> MercenaryCopyManager::awardItems(const JsonValue* row)
{
    std::vector<std::pair<std::string, std::int32_t>> items;
    const JsonValue* awards = base::JSONUtil::getObject(row, {"showAwardItems"});
    if (awards && awards->IsObject()) {
        for (const auto& entry : awards->GetObject()) {
            if (items.size() == AWARD_SLOTS)
                break;
            // The member name is the item code and its value the count, so {"a": 2} gives the pair
            // "a", 2. The name is copied with its stored length.
            items.emplace_back(std::string(entry.name.GetString(), entry.name.GetStringLength()),
                               base::toInt32(base::JSONUtil::toNumber(entry.value)));
        }
    } else if (awards && awards->IsArray()) {
        // A bare list names codes without counts.
        for (const auto& code : awards->GetArray()) {
            if (items.size() == AWARD_SLOTS)
                break;
            items.emplace_back(base::JSONUtil::toText(code), 0);
        }
    }
    return items;
}

double MercenaryCopyManager::totalPercentage(const JsonValue* row, const Record* record)
{
    const double total = base::JSONUtil::getNumber(row, {"totalFinishedValue"});
    // Rules out a division by zero or by a total that is not finite. A finished value of 50 out of
    // 200 gives 25, and one above the total gives more than 100.
    if (!record || !std::isfinite(total) || total == 0)
        return 0;
    return static_cast<double>(record->currFinishedValue) * 100 / total;
}

double MercenaryCopyManager::rankPercentage(const JsonValue* row, const Record* record)
{
    if (!record)
        return 0;
    const JsonValue* list = base::JSONUtil::getObject(row, {"difficultySetting"});
    // A result here also proves that list is an array, so its size can be read further down
    // without another check.
    const JsonValue* reached = difficulty(row, record->maxDifficultyRank);
    if (!reached)
        return 0;
    const std::int64_t next = static_cast<std::int64_t>(record->maxDifficultyRank) + 1;
    const JsonValue* after = difficulty(row, next);
    const bool last = next >= static_cast<std::int64_t>(list->Size());
    // The stretch ends where the next difficulty begins. When there is no next one, or it is
    // disabled or not an object, it ends at the total of the whole trial.
    const double upper = last || !after || base::JSONUtil::getBoolean(after, {"isDisabled"})
                             ? base::JSONUtil::getNumber(row, {"totalFinishedValue"})
                             : base::JSONUtil::getNumber(after, {"needFinishedValue"});
    const double start = base::JSONUtil::getNumber(reached, {"needFinishedValue"});
    // With a start of 100, a next start of 300 and 150 finished, the span is 200 and the result is
    // 50 * 100 / 200 = 25. Both differences lose their fraction before the division, so a span
    // below 1 becomes 0 and returns early; the percentage itself keeps its fraction.
    const double span = std::trunc(upper - start);
    if (!std::isfinite(span) || span == 0)
        return 0;
    return std::trunc(static_cast<double>(record->currFinishedValue) - start) * 100 / span;
}

} // namespace kv::game
