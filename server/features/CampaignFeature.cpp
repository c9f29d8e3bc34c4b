/*
 * Keeps an account's way through the campaign: the furthest opened stage, the stage the player
 * stands on, the day's passes and the chests of passed level maps. A request loads this state as a
 * Progress fitted to the current stage table and is checked against it; a granted one is saved
 * before the campaign's own messages go out, a refused one leaves the saved state alone. Passing a
 * stage charges stamina, may fight through BattleFeature, and can earn a chest. Stamina comes back
 * by a clock in memory that enterWorld starts, tick advances and left removes.
 */
#include "server/features/CampaignFeature.h"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "net/messages/records/remotePlayer.h"
#include "server/WorldStore.h"
#include "server/features/BagFeature.h"
#include "server/features/BattleFeature.h"
#include "server/features/CampaignProgress.h"

namespace kv::world {

namespace {

using namespace net::messages;

// Stages of other types are passed without a battle; handle pays them from the stage's own passExp
// and passGold.
bool isBattleType(std::int32_t type)
{
    return type == 0 || type == 1 || type == 2 || type == 3 || type == 4 || type == 15;
}

// What the world keeps of one account's campaign.
struct Progress {
    std::int32_t open = 0;
    std::string at;
    std::int64_t day = 0;
    std::int32_t today = 0;
    // A level map's code is in one of the two lists at most: handle adds it to canFetch when it is
    // in neither, and fetchChest moves it here.
    std::vector<std::string> fetched;
    std::vector<std::string> canFetch;
};

std::vector<std::string> codesAt(const rapidjson::Value& state, const char* key)
{
    std::vector<std::string> codes;
    if (const rapidjson::Value* list = base::JSONUtil::getObject(&state, {key}); list && list->IsArray()) {
        for (const auto& code : list->GetArray()) {
            if (code.IsString())
                codes.emplace_back(code.GetString());
        }
    }
    return codes;
}

// Text that does not parse gives a Progress of defaults, which load then turns into the first
// stage. sendFriends uses this directly on other accounts, without load's corrections.
Progress parseProgress(const std::string& text)
{
    Progress p;
    rapidjson::Document state;
    if (base::JSONUtil::parse(state, text).empty() && state.IsObject()) {
        p.open = base::JSONUtil::getInt(&state, {"open"});
        p.at = base::JSONUtil::getStr(&state, {"at"});
        p.day = static_cast<std::int64_t>(base::JSONUtil::getNumber(&state, {"day"}));
        p.today = std::max(0, base::JSONUtil::getInt(&state, {"today"}));
        p.fetched = codesAt(state, "fetched");
        p.canFetch = codesAt(state, "canFetch");
    }
    return p;
}

// Brings the saved state in line with the stage table and the day, in the returned copy; it is the
// caller that saves. The table must have at least one stage, as `open` is used as an index into
// it.
Progress load(WorldPlayer& player, const std::vector<CampaignStage>& stages)
{
    Progress p = parseProgress(player.state(CampaignFeature::NAME));
    // A table that changed under a saved account: the position stays inside it.
    const auto last = static_cast<std::int32_t>(stages.size()) - 1;
    // With 10 stages a saved 14 becomes 9.
    p.open = std::clamp(p.open, 0, last);
    const std::int32_t at = CampaignProgress::indexOf(stages, p.at);
    // An unknown code, or one beyond the opened stages, puts the player on the furthest opened
    // stage.
    if (at < 0 || at > p.open)
        p.at = stages[static_cast<std::size_t>(p.open)].code;
    if (turnToToday(player, p.day))
        p.today = 0;
    return p;
}

// Writes the state anew as a whole, so `p` should come from load: a field left unfilled would be
// lost. The keys have to match those parseProgress reads.
void save(WorldPlayer& player, const Progress& p)
{
    rapidjson::Document state(rapidjson::kObjectType);
    auto& a = state.GetAllocator();
    state.AddMember("open", p.open, a);
    state.AddMember("at", rapidjson::Value(p.at.c_str(), a), a);
    state.AddMember("day", static_cast<std::int64_t>(p.day), a);
    state.AddMember("today", p.today, a);
    for (const auto& [key, list] : {std::pair{"fetched", &p.fetched}, std::pair{"canFetch", &p.canFetch}}) {
        rapidjson::Value codes(rapidjson::kArrayType);
        for (const std::string& code : *list)
            codes.PushBack(rapidjson::Value(code.c_str(), a), a);
        state.AddMember(rapidjson::StringRef(key), codes, a);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    state.Accept(writer);
    player.setState(CampaignFeature::NAME, buffer.GetString());
}

bool contains(const std::vector<std::string>& list, const std::string& code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

void sendInfo(WorldPlayer& player, const std::vector<CampaignStage>& stages, const Progress& p)
{
    const CampaignStage& open = stages[static_cast<std::size_t>(p.open)];
    ActMapInfoCheckNotify info;
    info.openAreaIndex = std::min<std::uint32_t>(open.areaIndex, 255);
    info.openLevelMapIndex = std::min<std::uint32_t>(open.levelMapIndex, 255);
    info.openActMapIndex = std::min<std::uint32_t>(open.actIndex, 255);
    info.playerAtActMapCode = p.at;
    player.send(info);
}

void sendChests(WorldPlayer& player, const Progress& p)
{
    FetchLevleMapAwardNotify chests;
    chests.fetchedLevelMaps = p.fetched;
    chests.canFetchLevelMaps = p.canFetch;
    player.send(chests);
}

void sendToday(WorldPlayer& player, const Progress& p)
{
    EveryDayPassActNumNotify today;
    today.everyDayPassActNum = static_cast<std::uint32_t>(std::clamp(p.today, 0, 255));
    player.send(today);
}

// Called before the campaign state is saved, so a refused pass leaves the player's place and lists
// as they were.
void refuse(WorldPlayer& player, const std::string& code, const std::string& why)
{
    PassActMapAnswer refused;
    refused.actMapCode = code;
    player.send(refused);
    player.log("stage " + code + " refused: " + why);
}

// The number table's start stamina; none without a table or without the value.
std::optional<std::int32_t> initSp(const ContentFolder& content)
{
    const rapidjson::Document* numbers = contentTable(content, "numberSetting.inf");
    if (!numbers)
        return std::nullopt;
    // The default -1 tells a missing value from a real 0; negative values count as missing.
    const std::int32_t sp = base::JSONUtil::getInt(numbers, {"spSetting", "initSp"}, -1);
    return sp >= 0 ? std::optional<std::int32_t>(sp) : std::nullopt;
}

// The level map's record of the content's campaign table; null when the table does not list it.
const rapidjson::Value* levelMapRecord(const rapidjson::Document& table, std::string_view code)
{
    const rapidjson::Value* areas = base::JSONUtil::getObject(&table, {"worldMap"});
    if (!areas || !areas->IsArray())
        return nullptr;
    for (const auto& area : areas->GetArray()) {
        const rapidjson::Value* maps = base::JSONUtil::getObject(&area, {"levelMapList"});
        if (!maps || !maps->IsArray())
            continue;
        for (const auto& map : maps->GetArray())
            if (base::JSONUtil::getStr(&map, {"levelMapCode"}) == code)
                return &map;
    }
    return nullptr;
}

// A passed level map's chest pays once: the level map must be waiting in "canFetch", its items must all fit into
// the bag; the gold and the money follow the items. Every refusal sends the chests as they stand.
void fetchChest(WorldPlayer& player, const std::vector<CampaignStage>& stages, const std::string& code)
{
    Progress p = load(player, stages);
    const auto refuse = [&](const std::string& why) {
        player.log("chest of " + code + " refused: " + why);
        sendChests(player, p);
    };
    if (contains(p.fetched, code))
        return refuse("already fetched");
    if (!contains(p.canFetch, code))
        return refuse("level map not passed");
    // `map` points into this document, so the document has to live until the awards have been
    // read.
    rapidjson::Document table;
    const rapidjson::Value* map =
        readContentTable(player.content(), "actMapConfig.inf", table) ? levelMapRecord(table, code) : nullptr;
    std::vector<std::pair<std::string, std::uint32_t>> items;
    if (const rapidjson::Value* award = map ? base::JSONUtil::getObject(map, {"onceItemAward"}) : nullptr;
        award && award->IsObject()) {
        for (const auto& entry : award->GetObject()) {
            // Clamped before the cast, since converting a double outside the target's range is
            // undefined. 2.7 gives 2 items, 0.5 gives none.
            const double count = entry.value.IsNumber() ? std::clamp(entry.value.GetDouble(), 0.0, 1e6) : 0;
            if (count >= 1)
                items.emplace_back(entry.name.GetString(), static_cast<std::uint32_t>(count));
        }
    }
    // The items go first because this is the step that can still refuse; with gold paid earlier, a
    // full bag would let the player collect it again with each new try.
    if (!items.empty() && !BagFeature::give(player, items, BagFeature::FROM_CHEST))
        return refuse("bag full");
    const std::int32_t gold = map ? std::max(0, base::JSONUtil::getInt(map, {"onceGoldAward"})) : 0;
    const std::int32_t money = map ? std::max(0, base::JSONUtil::getInt(map, {"onceCoinAward"})) : 0;
    if (gold > 0)
        addGold(player, gold);
    if (money > 0)
        addMoney(player, money);
    // Moving the code from one list to the other is what keeps the chest from paying a second
    // time.
    p.canFetch.erase(std::remove(p.canFetch.begin(), p.canFetch.end(), code), p.canFetch.end());
    p.fetched.push_back(code);
    save(player, p);
    sendChests(player, p);
    player.log("chest of " + code + " fetched");
}

// Other accounts standing in the player's level map, as the walkers of the campaign map: their stage's place in
// it, their leader and their look. At most FRIENDS_SHOWN, looked up among a bounded number of accounts.
void sendFriends(WorldPlayer& player, const std::vector<CampaignStage>& stages, const Progress& p)
{
    const std::int32_t at = CampaignProgress::indexOf(stages, p.at);
    if (at < 0)
        return;
    const CampaignStage& mine = stages[static_cast<std::size_t>(at)];
    ActMapFriendsNotify notify;
    std::vector<std::string> ids;
    // The ids are gathered first and the accounts looked up after the query. Without an ORDER BY,
    // which 64 of a larger number come back is up to the database.
    player.store().each("SELECT player_id FROM feature_rows WHERE feature = ? AND player_id <> ? LIMIT 64",
                        {std::string_view(CampaignFeature::NAME), std::string_view(player.playerId())},
                        [&ids](const WorldStore::Row& row) { ids.push_back(row.text(0)); });
    for (const std::string& id : ids) {
        if (notify.friends.size() >= CampaignFeature::FRIENDS_SHOWN)
            break;
        const std::optional<WorldState::Player> other = player.other(id);
        if (!other)
            continue;
        const auto state = other->features.find(CampaignFeature::NAME);
        if (state == other->features.end())
            continue;
        const std::int32_t index = CampaignProgress::indexOf(stages, parseProgress(state->second).at);
        if (index < 0 || stages[static_cast<std::size_t>(index)].levelMapCode != mine.levelMapCode)
            continue;
        const CampaignStage& theirs = stages[static_cast<std::size_t>(index)];
        const LocalPlayerInfo& info = other->info;
        auto record = std::make_shared<RemotePlayerInfo>();
        record->isRobot = false;
        record->vServerId = other->serverId;
        record->playerId = info.playerId;
        record->name = info.playerName;
        record->sex = info.sex;
        record->level = info.level;
        record->currHeadIndex = info.currHeadIndex;
        record->headRes = info.headRes;
        record->vipLevel = info.vipLevel;
        record->leaderMerId = info.leaderMerId;
        // These three fields carry the stage the other player stands on, taken from its `at`, not
        // the furthest one it has opened.
        record->openAreaIndex = std::min<std::uint32_t>(theirs.areaIndex, 255);
        record->openLevelMapIndex = std::min<std::uint32_t>(theirs.levelMapIndex, 255);
        record->openActMapIndex = std::min<std::uint32_t>(theirs.actIndex, 255);
        notify.friends.push_back(std::move(record));
    }
    player.send(notify);
}

// The player moves to the first act of an opened level map; any other place is refused and the player stays.
void selectLevelMap(WorldPlayer& player, const std::vector<CampaignStage>& stages, const ActLevelMapSelectRequest& ask)
{
    Progress p = load(player, stages);
    const auto first = std::find_if(stages.begin(), stages.end(), [&ask](const CampaignStage& stage) {
        return stage.areaIndex == ask.areaIndex && stage.levelMapIndex == ask.levelMapIndex;
    });
    const auto index = static_cast<std::int32_t>(first - stages.begin());
    // When nothing matches, index equals the table's size, which the first test catches. For a
    // level map starting at index 5, `open` 5 or more lets the player in, 4 does not.
    if (first == stages.end() || index > p.open) {
        player.log("level map " + std::to_string(ask.areaIndex) + "-" + std::to_string(ask.levelMapIndex) +
                   " refused: not opened");
        sendInfo(player, stages, p);
        return;
    }
    p.at = first->code;
    save(player, p);
    ActMapPassCheckNotify check;
    check.playerAtActMapCode = p.at;
    player.send(check);
    sendInfo(player, stages, p);
    player.log("level map " + first->levelMapCode + " selected");
}

} // namespace

std::vector<net::CommandClass> CampaignFeature::requests() const
{
    // handle tells these classes apart by dynamic_cast; a class added here without a branch there
    // would be dropped silently.
    return {net::CommandClass::of<PassActMapRequest>(), net::CommandClass::of<FetchLevelMapAwardRequest>(),
            net::CommandClass::of<ActLevelMapSelectRequest>()};
}

void CampaignFeature::enterWorld(WorldPlayer& player)
{
    const std::vector<CampaignStage> stages = CampaignProgress::stages(player.content());
    const Progress p = load(player, stages);
    // A new account's place is kept from its first entry on: the others' walkers find it there.
    if (player.state(NAME).empty())
        save(player, p);
    sendInfo(player, stages, p);
    sendChests(player, p);
    sendToday(player, p);
    sendFriends(player, stages, p);
    // The stamina clock starts at entry, so the time away gives no points through tick.
    m_spSince[player.playerId()] = player.nowSeconds();
}

void CampaignFeature::left(std::string_view playerId)
{
    if (const auto found = m_spSince.find(playerId); found != m_spSince.end())
        m_spSince.erase(found);
}

std::int32_t CampaignFeature::fullSp(WorldPlayer& player)
{
    // Read once for the life of the feature object. The flag is separate from the optional because
    // a missing value is remembered too, instead of being looked up again on each tick.
    if (!m_fullSpRead) {
        m_fullSp = initSp(player.content());
        m_fullSpRead = true;
    }
    // Without the table's value, the player's own ceiling.
    return m_fullSp.value_or(player.player().info.maxSP);
}

void CampaignFeature::tick(WorldPlayer& player)
{
    const std::int64_t now = player.nowSeconds();
    auto [since, added] = m_spSince.try_emplace(player.playerId(), now);
    const LocalPlayerInfo& info = player.player().info;
    const std::int32_t full = fullSp(player);
    if (info.sp >= full) {
        // At full stamina the clock is moved along, so time spent full is not saved up and paid
        // out at once after the next spending.
        since->second = now;
        return;
    }
    const std::int64_t points = (now - since->second) / SP_BACK_EVERY_S;
    if (points <= 0)
        return;
    // Moved by whole intervals, not set to now: after 2.5 intervals the player gets 2 points and
    // the remaining half goes on counting.
    since->second += points * SP_BACK_EVERY_S;
    // full - info.sp is at least 1 here because of the return above, so the change is positive. 5
    // points earned with 3 missing give 3.
    const auto back = static_cast<std::int32_t>(std::min<std::int64_t>(points, full - info.sp));
    player.updateRecord([back](LocalPlayerInfo& record) { record.sp += back; });
    PlayerSpCheckNotify check;
    check.sp = static_cast<std::uint32_t>(std::max(0, player.player().info.sp));
    check.maxSP = static_cast<std::uint32_t>(std::max(0, player.player().info.maxSP));
    check.spChange = back;
    player.send(check);
}

void CampaignFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    if (const auto* chest = dynamic_cast<const FetchLevelMapAwardRequest*>(&request))
        return fetchChest(player, CampaignProgress::stages(player.content()), chest->levelMapCode);
    if (const auto* select = dynamic_cast<const ActLevelMapSelectRequest*>(&request))
        return selectLevelMap(player, CampaignProgress::stages(player.content()), *select);
    const auto* pass = dynamic_cast<const PassActMapRequest*>(&request);
    if (!pass)
        return;
    const std::vector<CampaignStage> stages = CampaignProgress::stages(player.content());
    Progress p = load(player, stages);
    const std::int32_t index = CampaignProgress::indexOf(stages, pass->actMapCode);
    if (index < 0)
        return refuse(player, pass->actMapCode, "not in the campaign");
    // Since `at` is not beyond `open`, a new stage can be reached only while standing on the
    // furthest opened one: with both at 5, stage 6 is granted and 7 refused; with `at` 3 and
    // `open` 5, stages 0 to 5 are granted and 6 refused.
    const std::int32_t at = std::max(0, CampaignProgress::indexOf(stages, p.at));
    // The next act after the player's stage (across a level map's end too), or one already opened.
    if (index > p.open && index != at + 1)
        return refuse(player, pass->actMapCode, "not reached");
    const CampaignStage& stage = stages[static_cast<std::size_t>(index)];
    if (static_cast<std::int32_t>(player.player().info.level) < stage.playerLevel)
        return refuse(player, pass->actMapCode, "level " + std::to_string(stage.playerLevel) + " needed");
    // Worked out before the lists change, as it is needed again below to tell a first pass of the
    // level map from a repeat.
    const bool levelMapPassed = contains(p.fetched, stage.levelMapCode) || contains(p.canFetch, stage.levelMapCode);
    if (pass->fastPass && !(stage.bonusAtOnce && levelMapPassed))
        return refuse(player, pass->actMapCode, "no fast pass here");
    // The last of the checks, so the refusals above cost no stamina; it also comes before the
    // battle, so a lost one is charged too.
    if (!CampaignProgress::chargeStamina(player))
        return refuse(player, pass->actMapCode, "not enough stamina");

    // A fast pass skips the battle even for a battle type.
    const bool fought = isBattleType(stage.actType) && !pass->fastPass;
    BattleFeature::StageBattle battle;
    if (fought)
        battle = BattleFeature::fightStage(player, stage, CampaignProgress::loseRate(player.content()));
    const bool won = !fought || (battle.war && battle.war->battleWin);
    PassActMapAnswer answer;
    answer.actMapCode = pass->actMapCode;
    answer.isPassed = won;
    // Has to be worked out before `open` moves to this stage, or the comparison would be false.
    answer.isNewPass = won && index > p.open;
    bool levelMapNew = false;
    if (won) {
        if (answer.isNewPass)
            p.open = index;
        // A repeat moves the player too: passing stage 2 again with `open` 5 puts `at` back to 2.
        p.at = stage.code;
        ++p.today;
        // The chest is earned on the last stage, once; without the levelMapPassed test a repeat
        // would add the code again.
        levelMapNew = stage.lastOfLevelMap && !levelMapPassed;
        if (levelMapNew)
            p.canFetch.push_back(stage.levelMapCode);
    }
    // Saved for a loss as well, since load may have begun a new day.
    save(player, p);
    player.send(answer);
    if (fought) {
        // Runs for a lost battle too, whose record carries the share of the gains set by loseRate.
        BattleFeature::settleStage(player, battle);
    } else {
        // A stage passed at once pays through the same road as a won battle.
        auto record = std::make_shared<PlayBattleNotify>();
        record->battleWin = true;
        record->exp = stage.passExp;
        record->gold = stage.passGold;
        BattleFeature::settleStage(player, BattleFeature::StageBattle{record, std::nullopt});
    }
    if (won) {
        sendInfo(player, stages, p);
        ActMapPassCheckNotify check;
        check.playerAtActMapCode = p.at;
        player.send(check);
        if (levelMapNew) {
            ActLevelMapPassNotify levelMap;
            levelMap.levelMapCode = stage.levelMapCode;
            player.send(levelMap);
            sendChests(player, p);
        }
        sendToday(player, p);
        if (answer.isNewPass)
            sendFriends(player, stages, p);
    }
    player.log("stage " + stage.code + (won ? " passed" : " lost") + (answer.isNewPass ? " (new)" : ""));
}

} // namespace kv::world
