/*
 * Raises a player's soul with items or money and manages the equipment that is activated from
 * fragments and then worn. The whole soul lives as one JSON text in the player's "soul" state; a
 * request loads it once and hands that copy to the matching step, which saves it before telling
 * the client. addFragments loads and saves a copy of its own, so a Soul loaded before calling it
 * is out of date afterwards and must not be saved. The star is not earned separately but worked
 * out from the experience within the level.
 */
#include "server/features/SoulFeature.h"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/shop/soul.h"
#include "server/Currency.h"
#include "server/features/BagFeature.h"

namespace kv::world {

using namespace net::messages;
using base::JSONUtil;

namespace {

// Out of 100, from the account's "soul" stream.
constexpr std::uint64_t kHighCriticalChance = 5;
// Tested after the high critical, so the two ranges lie side by side: rolls 0 to 4 are high
// critical, 5 to 24 critical, and from 25 on plain.
constexpr std::uint64_t kCriticalChance = 20;

// Both tables are read on construction, and the row pointers returned by equip point into them, so
// a Rules object must live as long as a row is in use.
struct Rules {
    rapidjson::Document soul;
    rapidjson::Document items;
    explicit Rules(const WorldPlayer& player)
    {
        readContentTable(player.content(), "soulConfig.inf", soul);
        readContentTable(player.content(), "itemCollection.inf", items);
    }
    // Levels start at 1 and the list at 0, so level 1 reads the first value. A level outside the
    // list gives 0 instead of reading past its end.
    std::int32_t entry(const char* list, std::int32_t level) const
    {
        const rapidjson::Value* values = JSONUtil::getObject(&soul, {list});
        if (!values || !values->IsArray() || level < 1 || static_cast<std::uint32_t>(level) > values->Size())
            return 0;
        return static_cast<std::int32_t>(JSONUtil::toNumber((*values)[static_cast<rapidjson::SizeType>(level - 1)]));
    }
    // The experience that fills this level and leads to the next. A 0 means there is no next step,
    // and feed stops levelling there.
    std::int32_t need(std::int32_t level) const { return entry("soulLevelExp", level); }
    std::int32_t price(std::int32_t level) const { return entry("soulLevelUpCoin", level); }
    std::int32_t number(const char* key) const { return JSONUtil::getInt(&soul, {key}); }
    const rapidjson::Value* equip(std::string_view code) const
    {
        const rapidjson::Value* list = JSONUtil::getObject(&soul, {"soulEquipList"});
        // An empty code finds nothing, whatever the rows contain.
        if (code.empty() || !list || !list->IsArray())
            return nullptr;
        for (const auto& row : list->GetArray())
            if (JSONUtil::getStr(&row, {"soulEquipCode"}) == code)
                return &row;
        return nullptr;
    }
    bool isExpItem(std::string_view code) const
    {
        const rapidjson::Value* list = JSONUtil::getObject(&soul, {"soulExpItems"});
        if (!list || !list->IsArray())
            return false;
        return std::any_of(list->Begin(), list->End(),
                           [&](const rapidjson::Value& v) { return JSONUtil::toText(v) == code; });
    }
    // The first row with the code counts. An unknown item or a negative value gives 0, so feeding
    // never takes experience away.
    std::int32_t itemExp(std::string_view code) const
    {
        if (items.IsArray())
            for (const auto& row : items.GetArray())
                if (JSONUtil::getStr(&row, {"code"}) == code)
                    return std::max(0, JSONUtil::getInt(&row, {"baseExp"}));
        return 0;
    }
};

// One item may lie in several cells, so the counts are added up: stacks of 99 and 20 make 119.
std::uint32_t held(WorldPlayer& player, const std::string& code)
{
    std::uint32_t count = 0;
    for (const auto& [cell, item] : BagFeature::bagOf(player))
        if (item.itemCode == code)
            count += item.count;
    return count;
}

// The activation conditions the world can answer; any other name refuses.
bool conditionsHold(const rapidjson::Value* conditions, const SoulFeature::Soul& soul, std::int32_t playerLevel)
{
    // Equipment without a condition object has nothing to meet beyond its fragments.
    if (!conditions || !conditions->IsObject())
        return true;
    // The conditions are joined by "and": with soulLevelGE 5 and playerLevelGE 20, a level 5 soul
    // of a level 19 player fails on the second. A known name whose value is not met falls through
    // to the same refusal as an unknown one.
    for (const auto& entry : conditions->GetObject()) {
        const std::string name = entry.name.GetString();
        const double value = JSONUtil::toNumber(entry.value);
        if (name == "soulLevelGE" && soul.level >= value)
            continue;
        if (name == "soulLevelLE" && soul.level <= value)
            continue;
        if (name == "playerLevelGE" && playerLevel >= value)
            continue;
        return false;
    }
    return true;
}

} // namespace

// Splits the level's bar into maxStars + 1 equal parts, so the last star comes before the bar is
// full. With a need of 100 and 4 stars, 19 experience gives 0, 20 gives 1, 80 gives 4, and 100
// would give 5 but is held at 4. The product is taken in 64 bits to keep it from overflowing.
std::int32_t SoulFeature::starFor(std::int32_t exp, std::int32_t need, std::int32_t maxStars)
{
    if (need <= 0 || maxStars <= 0 || exp <= 0)
        return 0;
    const std::int64_t star = static_cast<std::int64_t>(exp) * (maxStars + 1) / need;
    return static_cast<std::int32_t>(std::min<std::int64_t>(star, maxStars));
}

std::vector<net::CommandClass> SoulFeature::requests() const
{
    return {net::CommandClass::of<SoulStarUpRequest>(), net::CommandClass::of<SoulEquipGetRequest>(),
            net::CommandClass::of<SoulEquipUseRequest>()};
}

SoulFeature::Soul SoulFeature::load(const WorldPlayer& player)
{
    const std::string& text = player.state("soul");
    // A character from before the soul was kept holds what a new one does.
    if (text.empty())
        return starting(player);
    Soul soul;
    rapidjson::Document doc;
    // Text that is not a JSON object yields a default Soul, not the starting one, which is kept
    // for an empty state.
    if (doc.Parse(text.c_str()).HasParseError() || !doc.IsObject())
        return soul;
    // Saved numbers are brought back into range while loading: the level is at least 1 because the
    // level lists count from 1, and the others are not negative.
    soul.level = std::max(1, JSONUtil::getInt(&doc, {"level"}, 1));
    soul.star = std::max(0, JSONUtil::getInt(&doc, {"star"}));
    soul.exp = std::max(0, JSONUtil::getInt(&doc, {"exp"}));
    soul.used = JSONUtil::getStr(&doc, {"used"});
    if (const rapidjson::Value* equips = JSONUtil::getObject(&doc, {"equips"}); equips && equips->IsObject())
        for (const auto& entry : equips->GetObject())
            soul.equips[entry.name.GetString()] = {std::max(0, JSONUtil::getInt(&entry.value, {"fragments"})),
                                                   JSONUtil::getBoolean(&entry.value, {"has"})};
    return soul;
}

// Writes the complete soul and replaces the former text. The key names must stay the same as those
// load reads, or the values fall back to defaults on the next load.
void SoulFeature::save(WorldPlayer& player, const Soul& soul)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key("level");
    out.Int(soul.level);
    out.Key("star");
    out.Int(soul.star);
    out.Key("exp");
    out.Int(soul.exp);
    out.Key("used");
    out.String(soul.used.c_str());
    out.Key("equips");
    out.StartObject();
    for (const auto& [code, equip] : soul.equips) {
        out.Key(code.c_str());
        out.StartObject();
        out.Key("fragments");
        out.Int(equip.fragments);
        out.Key("has");
        out.Bool(equip.has);
        out.EndObject();
    }
    out.EndObject();
    out.EndObject();
    player.setState("soul", buffer.GetString());
}

// Gives the first equipment of the list as many fragments as its activation costs, but does not
// activate it: the player still has to ask for that and meet its conditions. With an empty list
// the soul starts with no equipment.
SoulFeature::Soul SoulFeature::starting(const WorldPlayer& player)
{
    Rules rules(player);
    Soul soul;
    const rapidjson::Value* list = JSONUtil::getObject(&rules.soul, {"soulEquipList"});
    if (list && list->IsArray() && !list->Empty()) {
        const rapidjson::Value& first = (*list)[0];
        soul.equips[JSONUtil::getStr(&first, {"soulEquipCode"})].fragments =
            std::max(0, JSONUtil::getInt(&first, {"enableSoulEquipFragmentCount"}));
    }
    return soul;
}

void SoulFeature::roleCreated(WorldPlayer& player) { save(player, starting(player)); }

void SoulFeature::enterWorld(WorldPlayer& player)
{
    const Soul soul = load(player);
    sendSoul(player, soul);
    sendEquips(player, soul);
}

void SoulFeature::sendSoul(WorldPlayer& player, const Soul& soul)
{
    SoulCheckNotify notify;
    notify.soulLevel = soul.level;
    notify.starLevel = soul.star;
    notify.soulExp = soul.exp;
    notify.usedSoulEquipCode = soul.used;
    player.send(notify);
}

// With an empty `only` the whole collection goes out, as on world entry; with a code just that one
// entry, as after a change to it.
void SoulFeature::sendEquips(WorldPlayer& player, const Soul& soul, const std::string& only)
{
    SoulEquipCheckNotify notify;
    for (const auto& [code, equip] : soul.equips) {
        if (!only.empty() && code != only)
            continue;
        auto info = std::make_shared<SoulEquipInfo>();
        info->soulEquipCode = code;
        info->fragmentCount = equip.fragments;
        info->hasSoulEquip = equip.has;
        notify.soulEquips.push_back(info);
    }
    player.send(notify);
}

// Returns false and changes nothing for a code missing from the table or a count below 1.
// Otherwise the result is saved first, then the client hears the amount added and after it the new
// total.
bool SoulFeature::addFragments(WorldPlayer& player, const std::string& code, std::int32_t count)
{
    Rules rules(player);
    if (!rules.equip(code) || count <= 0)
        return false;
    Soul soul = load(player);
    // The first fragment of an equipment creates its entry here, not yet activated.
    Equip& equip = soul.equips[code];
    // The count travels as a short: what is told is what was kept.
    const std::int32_t before = equip.fragments;
    // The sum is taken in 64 bits before it is limited. Holding 32760 and adding 20 keeps 32767,
    // and the notice then tells 7.
    equip.fragments = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{equip.fragments} + count, 32767));
    save(player, soul);
    SoulEquipFragmentAddedNotify added;
    added.soulEquipCode = code;
    added.fragmentCount = equip.fragments - before;
    player.send(added);
    sendEquips(player, soul, code);
    return true;
}

std::int32_t SoulFeature::activationFragments(const WorldPlayer& player, const std::string& code)
{
    Rules rules(player);
    return std::max(0, JSONUtil::getInt(rules.equip(code), {"enableSoulEquipFragmentCount"}));
}

// Looks up which equipment a bag item is a fragment of; an empty result means none. The guard on
// an empty code keeps it from matching a row whose fragment item is empty.
std::string SoulFeature::equipOfFragmentItem(const WorldPlayer& player, std::string_view itemCode)
{
    if (itemCode.empty())
        return {};
    rapidjson::Document soul;
    readContentTable(player.content(), "soulConfig.inf", soul);
    const rapidjson::Value* list = JSONUtil::getObject(&soul, {"soulEquipList"});
    if (!list || !list->IsArray())
        return {};
    for (const auto& row : list->GetArray())
        if (JSONUtil::getStr(&row, {"fragmentItemCode"}) == itemCode)
            return JSONUtil::getStr(&row, {"soulEquipCode"});
    return {};
}

// The steps change the Soul loaded here by reference and save it themselves, so a refused request
// writes nothing.
void SoulFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    Soul soul = load(player);
    if (const auto* feedRequest = dynamic_cast<const SoulStarUpRequest*>(&request))
        feed(player, soul, feedRequest->useItemCode, feedRequest->useItemCount);
    else if (const auto* get = dynamic_cast<const SoulEquipGetRequest*>(&request))
        activate(player, soul, get->soulEquipCode);
    else if (const auto* use = dynamic_cast<const SoulEquipUseRequest*>(&request))
        wear(player, soul, use->soulEquipCode);
}

void SoulFeature::feed(WorldPlayer& player, Soul& soul, const std::string& itemCode, std::uint32_t count)
{
    Rules rules(player);
    const std::int32_t playerLevel = static_cast<std::int32_t>(player.player().info.level);
    // The soul may not pass the player's own level: a level 12 player with a maxSoulLevel of 60
    // has a cap of 12, which moves up as the player does.
    const std::int32_t cap = std::min(playerLevel, rules.number("maxSoulLevel"));
    // A refusal is answered with the unchanged soul alone; the star-up answer is sent only for a
    // feed that went through.
    const auto refuse = [&](const char* why) {
        player.log(std::string("soul feed refused: ") + why);
        sendSoul(player, soul);
    };
    if (soul.level >= cap)
        return refuse("the soul stands at its cap");
    std::int32_t gain = 0;
    // The item code chooses the way to pay: with a code the items are used up, without one the
    // feed costs money and the count is not looked at.
    if (!itemCode.empty()) {
        if (!rules.isExpItem(itemCode))
            return refuse("not a soul experience item");
        if (count < 1 || count > MAX_FEED_ITEMS || count > held(player, itemCode))
            return refuse("the bag holds fewer");
        if (!BagFeature::take(player, {{itemCode, count}}))
            return refuse("the bag holds fewer");
        gain = rules.itemExp(itemCode) * static_cast<std::int32_t>(count);
    } else {
        // One money feed is one payment at the current level's price for a fixed amount of
        // experience.
        const std::int32_t price = rules.price(soul.level);
        if (price < 0 || player.player().info.money < price)
            return refuse("not enough money");
        addMoney(player, -price);
        gain = rules.number("soulCoinExp");
    }
    // Drawn only after the payment, so a refused feed does not use up a roll of the player's
    // stream.
    const std::uint64_t roll = player.draw("soul", 100);
    std::uint32_t upType = PLAIN;
    if (roll < kHighCriticalChance) {
        upType = HIGH_CRITICAL;
        gain *= 3;
    } else if (roll < kHighCriticalChance + kCriticalChance) {
        upType = CRITICAL;
        gain *= 2;
    }
    soul.exp = addCapped(soul.exp, gain);
    std::vector<std::int32_t> levelsReached;
    // One feed can pass several levels. At level 1 with a cap of 3 and needs of 100 and 150, 300
    // experience becomes 200 at level 2 and 50 at level 3, where the cap ends it. The check for a
    // need above 0 matters: without it a level missing from the list would be passed for nothing.
    while (soul.level < cap && rules.need(soul.level) > 0 && soul.exp >= rules.need(soul.level)) {
        soul.exp -= rules.need(soul.level);
        ++soul.level;
        levelsReached.push_back(soul.level);
    }
    // At the cap the experience fills the level's bar and no more.
    if (soul.level >= cap)
        soul.exp = std::min(soul.exp, std::max(0, rules.need(soul.level)));
    // Comes after the levelling because both the experience and the need have changed by then.
    soul.star = starFor(soul.exp, rules.need(soul.level), rules.number("maxStars"));
    save(player, soul);
    // One notice for each level reached, in rising order, then the final soul, then the answer
    // with the kind of roll. Its experience is the multiplied gain, even if the cap cut part of it
    // off.
    for (std::int32_t level : levelsReached) {
        SoulLevelUpNotify up;
        up.soulLevel = level;
        player.send(up);
    }
    sendSoul(player, soul);
    SoulStarUpAnswer answer;
    answer.upType = upType;
    answer.addExp = gain;
    player.send(answer);
}

void SoulFeature::activate(WorldPlayer& player, Soul& soul, const std::string& code)
{
    Rules rules(player);
    const rapidjson::Value* row = rules.equip(code);
    // Uses find and not operator[], which would add an empty entry for a code the player does not
    // have.
    auto it = soul.equips.find(code);
    const std::int32_t need = row ? JSONUtil::getInt(row, {"enableSoulEquipFragmentCount"}) : 0;
    // The iterator is checked against end before it is read, so the order of these tests matters.
    // Equipment that is already activated is refused, which keeps fragments from being spent on it
    // twice.
    const bool ok = row && it != soul.equips.end() && !it->second.has && it->second.fragments >= need &&
                    conditionsHold(JSONUtil::getObject(row, {"enableSoulEquipCon"}), soul,
                                   static_cast<std::int32_t>(player.player().info.level));
    SoulEquipGetAnswer answer;
    answer.isDone = ok;
    answer.soulEquipCode = code;
    if (!ok) {
        player.log("soul equip activation refused: " + code);
        player.send(answer);
        return;
    }
    // Only the cost is taken and the rest stays: 35 fragments with a need of 30 leave 5. The floor
    // at 0 keeps a negative need from adding fragments.
    it->second.fragments -= std::max(0, need);
    it->second.has = true;
    save(player, soul);
    player.send(answer);
    sendEquips(player, soul, code);
}

// Only activated equipment that the table still lists can be worn, and since `used` holds a single
// code, the new one replaces the old. Asking for what is already worn counts as a refusal. The
// soul is sent in both cases, so the client ends up with the code in force.
void SoulFeature::wear(WorldPlayer& player, Soul& soul, const std::string& code)
{
    const auto it = soul.equips.find(code);
    // The temporary Rules is gone after this condition, so its row is only tested and not kept; it
    // is built last but one, after the cheaper checks on the player's own equipment.
    if (it != soul.equips.end() && it->second.has && Rules(player).equip(code) && soul.used != code) {
        soul.used = code;
        save(player, soul);
    } else {
        player.log("soul equip wear refused: " + code);
    }
    sendSoul(player, soul);
}

} // namespace kv::world
