/*
 * Keeps accounts and players in memory and stores them as one JSON file. Lookups hand out pointers
 * or references into the maps, while changes go through methods that end in changed(), which marks
 * the state dirty and notifies onChange. flush() writes the whole file when something is dirty,
 * and the destructor flushes once more. load() replaces everything in memory, so pointers obtained
 * earlier are invalid after it. If loading failed, flush() writes nothing, which leaves the unread
 * file as it was.
 */
#include "tools/world/WorldState.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <limits>
#include <span>

#include "base/JSONUtil.h"
#include "base/ValueJson.h"
#include "platform/files/FileRoot.h"

namespace kv::world {
namespace {

// save() writes this number and loadFile() accepts no other, so raising it makes existing files
// unreadable unless loading learns the old format too.
constexpr std::int32_t kFormat = 1;
// Used for both the current and the maximum value, so a new character starts full.
constexpr std::int32_t kStartSp = 100;
// What a new character starts with, so the first screens have something to spend.
constexpr std::int32_t kStartGold = 500;

// The limit counts bytes, not characters. Control bytes are refused, while bytes from 0x80 up
// pass, so UTF-8 text is accepted. The cast matters where char is signed: 0xC3 would be -61 there
// and look like a control byte.
bool validText(std::string_view text, std::size_t maxBytes)
{
    if (text.empty() || text.size() > maxBytes)
        return false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

// A missing member and one of another type both give an empty string. The value must already be
// known to be an object.
std::string text(const rapidjson::Value& object, const char* name)
{
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}

// Fractions, numbers written as text and values beyond 64 bits count as absent and give defValue.
std::int64_t number(const rapidjson::Value& object, const char* name, std::int64_t defValue = 0)
{
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : defValue;
}

// The text, whole-number and boolean members as a dynamic object, for a record to pick its fields from.
base::Value scalarMembers(const rapidjson::Value& object)
{
    // Nested objects, arrays, nulls and fractions are passed over, so "features" and "bag" do not
    // reach the record; loadFile() reads them on its own.
    base::Value values = base::Value::object();
    for (const auto& member : object.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        if (member.value.IsString())
            values.objectEntries()->set(name, std::string(member.value.GetString(), member.value.GetStringLength()));
        else if (member.value.IsInt64())
            values.objectEntries()->set(name, member.value.GetInt64());
        else if (member.value.IsBool())
            values.objectEntries()->set(name, member.value.GetBool());
    }
    return values;
}

} // namespace

// Reads nothing: load() has to be called to get the stored state. The iteration count applies to
// accounts created from now on, as existing ones carry their own.
WorldState::WorldState(std::filesystem::path dataDir, std::int32_t iterations)
    : m_dataDir(std::move(dataDir))
    , m_iterations(iterations)
{
}

WorldState::~WorldState()
{
    // The last batch, when the server did not flush it (a test, or a shutdown between two turns).
    flush();
}

std::string WorldState::load()
{
    std::string error = loadFile();
    // Remembered for flush(): the maps are empty after a failure, and writing them would replace
    // the file that could not be read.
    m_loadFailed = !error.empty();
    m_dirty = false;
    return error;
}

std::string WorldState::loadFile()
{
    // Cleared before reading, and each error return comes before the first entry is added, so a
    // failed load leaves an empty state and not a partial one.
    m_accounts.clear();
    m_players.clear();
    m_nextPlayer = 1;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = platform::FileRoot(m_dataDir, false).read(kFileName);
    } catch (const std::exception& e) {
        return std::string("cannot read the state file: ") + e.what();
    }
    // No file yet is a normal first start: an empty state and no error.
    if (!bytes)
        return {};
    rapidjson::Document doc;
    if (const std::string error =
            base::JSONUtil::parse(doc, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        !error.empty())
        return "the state file is not JSON: " + error;
    // The object test must come first, because number() looks up a member. A missing "format"
    // reads as 0 and is refused.
    if (!doc.IsObject() || number(doc, "format") != kFormat)
        return "the state file has an unknown format";
    // Held at 1 or more, even if the file says 0 or less.
    m_nextPlayer = std::max<std::int64_t>(1, number(doc, "nextPlayer", 1));
    if (const auto accounts = doc.FindMember("accounts"); accounts != doc.MemberEnd() && accounts->value.IsObject()) {
        for (const auto& entry : accounts->value.GetObject()) {
            // One malformed entry is skipped and the rest still load; the same holds for players
            // and bag cells.
            if (!entry.value.IsObject())
                continue;
            Account account;
            account.salt = text(entry.value, "salt");
            account.hash = text(entry.value, "hash");
            account.iterations = static_cast<std::int32_t>(number(entry.value, "iterations"));
            if (const auto roles = entry.value.FindMember("roles");
                roles != entry.value.MemberEnd() && roles->value.IsObject()) {
                for (const auto& role : roles->value.GetObject()) {
                    if (role.value.IsString())
                        account.roles.emplace(role.name.GetString(), role.value.GetString());
                }
            }
            m_accounts.emplace(std::string(entry.name.GetString(), entry.name.GetStringLength()), std::move(account));
        }
    }
    if (const auto players = doc.FindMember("players"); players != doc.MemberEnd() && players->value.IsObject()) {
        for (const auto& entry : players->value.GetObject()) {
            if (!entry.value.IsObject())
                continue;
            const rapidjson::Value& v = entry.value;
            Player p;
            p.info.fromValue(scalarMembers(v));
            // The id comes from the entry's key, since save() leaves it out of the record. Set
            // after fromValue, it wins over a "playerId" member that may be there.
            p.info.playerId = std::string(entry.name.GetString(), entry.name.GetStringLength());
            p.serverId = text(v, "serverId");
            p.clientConfig = text(v, "clientConfig");
            if (const auto features = v.FindMember("features");
                features != v.MemberEnd() && features->value.IsObject()) {
                // Each feature's state is turned back into compact JSON text, the form in which
                // features read and write it.
                for (const auto& feature : features->value.GetObject()) {
                    rapidjson::StringBuffer json;
                    rapidjson::Writer<rapidjson::StringBuffer> writer(json);
                    feature.value.Accept(writer);
                    p.features.emplace(std::string(feature.name.GetString(), feature.name.GetStringLength()),
                                       std::string(json.GetString(), json.GetSize()));
                }
            }
            if (const auto bag = v.FindMember("bag"); bag != v.MemberEnd() && bag->value.IsObject()) {
                for (const auto& cell : bag->value.GetObject()) {
                    // The fallback of -1 is rejected by the range test below.
                    const std::int64_t index = base::JSONUtil::parseIntValue(cell.name.GetString(), -1);
                    const std::int64_t count = cell.value.IsObject() ? number(cell.value, "count") : 0;
                    // Checked while still 64 bits wide: a count of 4294967297 cut to 32 bits would
                    // pass as 1.
                    if (index < 0 || index > WorldBag::kMaxCell || count <= 0 || count > WorldBag::kMaxCount)
                        continue;
                    // The level is brought into range where a bad count drops the cell: 300
                    // becomes 255 and -3 becomes 0.
                    p.bag[static_cast<std::uint32_t>(index)] = BagItem{
                        text(cell.value, "itemId"), text(cell.value, "itemCode"), static_cast<std::uint32_t>(count),
                        static_cast<std::uint32_t>(std::clamp<std::int64_t>(number(cell.value, "level"), 0, 255))};
                }
            }
            // The key is copied before p is moved, because the pair builds its first half first.
            // An id that occurs twice keeps its first entry.
            m_players.emplace(p.info.playerId, std::move(p));
        }
    }
    return {};
}

// Builds the whole document in memory, then writes it in one call. It leaves the dirty mark alone;
// flush() clears that once the write has succeeded. Returns an empty string on success.
std::string WorldState::save() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    // A string_view need not end in a zero byte, so the length is passed along.
    auto key = [&w](std::string_view s) { w.Key(s.data(), static_cast<rapidjson::SizeType>(s.size())); };
    auto str = [&w](std::string_view s) { w.String(s.data(), static_cast<rapidjson::SizeType>(s.size())); };
    w.StartObject();
    key("format");
    w.Int(kFormat);
    key("nextPlayer");
    w.Int64(m_nextPlayer);
    key("accounts");
    w.StartObject();
    for (const auto& [name, account] : m_accounts) {
        key(name);
        w.StartObject();
        key("salt");
        str(account.salt);
        key("hash");
        str(account.hash);
        key("iterations");
        w.Int(account.iterations);
        key("roles");
        w.StartObject();
        for (const auto& [serverId, playerId] : account.roles) {
            key(serverId);
            str(playerId);
        }
        w.EndObject();
        w.EndObject();
    }
    w.EndObject();
    key("players");
    w.StartObject();
    for (const auto& [id, p] : m_players) {
        key(id);
        w.StartObject();
        rapidjson::Document record;
        // The record's fields are written side by side with the ones below, so a field of it must
        // not be named "serverId", "clientConfig", "features" or "bag".
        base::ValueJson::toJson(p.info.toValue(), record);
        for (const auto& member : record.GetObject()) {
            if (std::string_view(member.name.GetString()) != "playerId") {
                member.name.Accept(w);
                member.value.Accept(w);
            }
        }
        key("serverId");
        str(p.serverId);
        key("clientConfig");
        str(p.clientConfig);
        if (!p.features.empty()) {
            key("features");
            w.StartObject();
            for (const auto& [feature, json] : p.features) {
                key(feature);
                rapidjson::Document state;
                // Features write JSON; anything else is kept as text rather than lost.
                if (base::JSONUtil::parse(state, json).empty())
                    state.Accept(w);
                else
                    str(json);
            }
            w.EndObject();
        }
        key("bag");
        w.StartObject();
        for (const auto& [cell, item] : p.bag) {
            // JSON keys are text: cell 7 is written as "7", and loadFile() parses it back.
            key(std::to_string(cell));
            w.StartObject();
            key("itemId");
            str(item.itemId);
            key("itemCode");
            str(item.itemCode);
            key("count");
            w.Uint(item.count);
            key("level");
            w.Uint(item.level);
            w.EndObject();
        }
        w.EndObject();
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    try {
        const auto* data = reinterpret_cast<const std::uint8_t*>(buffer.GetString());
        platform::FileRoot(m_dataDir, true).write(kFileName, std::span(data, buffer.GetSize()));
    } catch (const std::exception& e) {
        return std::string("cannot write the state file: ") + e.what();
    }
    return {};
}

// An empty result means either a successful write or nothing to do, including the case after a
// failed load. When the write fails the dirty mark stays, so the next flush tries again.
std::string WorldState::flush()
{
    if (!m_dirty || m_loadFailed)
        return {};
    m_saveError = save();
    if (m_saveError.empty()) {
        m_dirty = false;
        ++m_writes;
    }
    return m_saveError;
}

void WorldState::changed()
{
    // Set before the callback, so that an onChange which flushes right away finds something to
    // write.
    m_dirty = true;
    if (onChange)
        onChange();
}

// Checks a password or, when allowed, creates the account on its first login. Text that is empty,
// too long or has control bytes is refused before any hashing.
WorldState::Login WorldState::login(std::string_view user, std::string_view password, bool allowCreate)
{
    if (!validText(user, kMaxAccountName) || !validText(password, kMaxPassword))
        return Login::Refused;
    if (const auto it = m_accounts.find(user); it != m_accounts.end()) {
        // Verified with the account's own salt and iteration count, so changing the setting for
        // new accounts does not lock out existing ones.
        const Account& a = it->second;
        return PasswordHash::verify(password, a.salt, a.iterations, a.hash) ? Login::Accepted : Login::WrongPassword;
    }
    // An unknown user gets the same result as a wrong password, so the answer does not tell the
    // two apart.
    if (!allowCreate)
        return Login::WrongPassword;
    Account account;
    account.salt = PasswordHash::newSalt();
    account.iterations = m_iterations;
    // Needs the salt and iteration count set just above; both are stored with the hash because
    // verifying needs them again.
    account.hash = PasswordHash::derive(password, account.salt, account.iterations);
    m_accounts.emplace(std::string(user), std::move(account));
    changed();
    return Login::Created;
}

const WorldState::Account* WorldState::account(std::string_view user) const
{
    const auto it = m_accounts.find(user);
    return it == m_accounts.end() ? nullptr : &it->second;
}

// Goes from account to role to player. An unknown user, no role on that server and a role whose
// player is not stored all give null.
const WorldState::Player* WorldState::roleOf(std::string_view user, std::string_view serverId) const
{
    const Account* a = account(user);
    if (!a)
        return nullptr;
    const auto it = a->roles.find(std::string(serverId));
    return it == a->roles.end() ? nullptr : player(it->second);
}

const WorldState::Player* WorldState::player(std::string_view playerId) const
{
    const auto it = m_players.find(playerId);
    return it == m_players.end() ? nullptr : &it->second;
}

// Looks through all players, whatever their server, and compares exactly, so upper and lower case
// differ.
bool WorldState::nameTaken(std::string_view name) const
{
    for (const auto& [id, p] : m_players) {
        if (p.info.playerName == name)
            return true;
    }
    return false;
}

// Checks neither the name nor an existing role; the caller must do that first, for instance with
// nameTaken() and roleOf(). A second role on the same server takes over the account's entry, while
// the earlier player stays in m_players.
const WorldState::Player& WorldState::createRole(std::string_view user, std::string_view serverId,
                                                 std::string_view name, std::uint32_t sex)
{
    Player p;
    // With the counter at 1 the id is "100001", then "100002". The counter is saved with the
    // state, so a restart goes on from there.
    p.info.playerId = std::to_string(100000 + m_nextPlayer++);
    p.info.playerName = name;
    p.info.accountId = user;
    p.info.sex = sex;
    p.info.level = 1;
    p.info.sp = kStartSp;
    p.info.maxSP = kStartSp;
    p.serverId = serverId;
    p.info.gold = kStartGold;
    p.bag = WorldBag::starting(p.info.playerId);
    // For an unknown account the player is still created, but no role points to it.
    const auto it = m_accounts.find(user);
    if (it != m_accounts.end())
        it->second.roles[std::string(serverId)] = p.info.playerId;
    // Copied first, since p is moved away in the next step.
    const std::string id = p.info.playerId;
    auto [placed, inserted] = m_players.insert_or_assign(id, std::move(p));
    changed();
    return placed->second;
}

// An unknown player, an oversized text and an unchanged one are all ignored without a report, and
// none of them causes a write.
void WorldState::setClientConfig(std::string_view playerId, std::string config)
{
    const auto it = m_players.find(playerId);
    if (it == m_players.end() || config.size() > kMaxClientConfig || it->second.clientConfig == config)
        return;
    it->second.clientConfig = std::move(config);
    changed();
}

void WorldState::setFeatureState(std::string_view playerId, std::string_view feature, std::string json)
{
    const auto it = m_players.find(playerId);
    if (it == m_players.end())
        return;
    auto& features = it->second.features;
    if (const auto known = features.find(feature); known != features.end()) {
        // Storing the same text again does not mark the state dirty, so a feature may store its
        // state freely.
        if (known->second == json)
            return;
        known->second = std::move(json);
    } else {
        features.emplace(std::string(feature), std::move(json));
    }
    changed();
}

void WorldState::updateRecord(std::string_view playerId,
                              const std::function<void(net::messages::LocalPlayerInfo&)>& change)
{
    const auto it = m_players.find(playerId);
    if (it == m_players.end())
        return;
    // The callback edits the record in place and the state counts as changed even if nothing was
    // altered. It must leave playerId alone: the map key would not follow, and save() writes the
    // key.
    change(it->second.info);
    changed();
}

// Sells num pieces from one bag cell. Each check comes before the first change, so an empty result
// means that neither gold nor bag was touched.
std::optional<WorldState::Sale> WorldState::sellItem(std::string_view playerId, std::uint32_t cell, std::uint32_t num)
{
    const auto it = m_players.find(playerId);
    if (it == m_players.end() || num == 0)
        return std::nullopt;
    Player& p = it->second;
    const auto item = p.bag.find(cell);
    if (item == p.bag.end() || item->second.count < num)
        return std::nullopt;
    // An item without a sale price cannot be sold.
    const std::optional<std::int32_t> price = WorldBag::salePrice(item->second.itemCode);
    if (!price)
        return std::nullopt;
    Sale sale;
    // At a price of 20, three pieces bring 60.
    sale.goldChange = *price * static_cast<std::int32_t>(num);
    // Gold travels as an int: a purse at its top stays there.
    p.info.gold = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{p.info.gold} + sale.goldChange, std::numeric_limits<std::int32_t>::max()));
    // The sum above is made in 64 bits so that it can be capped: 2147483640 plus 60 ends at
    // 2147483647. goldChange still reports 60 then, so this total is the figure that matches the
    // purse.
    sale.gold = p.info.gold;
    item->second.count -= num;
    // An emptied cell leaves the bag, since loading drops cells with a count of 0. sale.left then
    // keeps its initial value, and the iterator must not be used after the erase.
    if (item->second.count == 0)
        p.bag.erase(item);
    else
        sale.left = item->second;
    changed();
    return sale;
}

} // namespace kv::world
