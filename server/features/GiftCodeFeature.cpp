/*
 * Redeems gift codes for gold. Each request reads the code table afresh, looks the typed code up
 * and judges it against the lists of used codes and campaigns kept in the account's state. A
 * refusal is answered and logged without changing anything. A success extends the lists, stores
 * them, adds the gold and then sends the answer, the gold change and the prompt.
 */
#include "server/features/GiftCodeFeature.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/misc.h"
#include "net/messages/social/msg.h"
#include "server/Currency.h"

namespace kv::world {

using namespace net::messages;

namespace {

// Used when the world has no code file that reads.
constexpr const char* kDemoCodes = R"({"codes": [
    {"code": "KVWELCOME", "campaign": "welcome", "gold": 500},
    {"code": "KVSPRING1", "campaign": "spring", "gold": 200},
    {"code": "KVSPRING2", "campaign": "spring", "gold": 200},
    {"code": "KVOLDYEAR", "campaign": "oldYear", "gold": 100, "until": 1600000000}]})";

// Turns the table into codes and skips rows that have no text code. A missing campaign stays
// empty, which frees the code from the one per campaign rule, and negative gold becomes 0.
// Repeated codes are all kept, but handle's search stops at the first.
std::vector<GiftCodeFeature::Code> codesOf(const rapidjson::Value& table)
{
    std::vector<GiftCodeFeature::Code> codes;
    const base::JsonValue* list = base::JSONUtil::getObject(&table, {"codes"}, nullptr);
    if (!list || !list->IsArray())
        return codes;
    for (const auto& row : list->GetArray()) {
        // IsObject has to be tested first, because rapidjson's HasMember may only be called on an
        // object.
        if (!row.IsObject() || !row.HasMember("code") || !row["code"].IsString())
            continue;
        GiftCodeFeature::Code code;
        code.code = row["code"].GetString();
        if (row.HasMember("campaign") && row["campaign"].IsString())
            code.campaign = row["campaign"].GetString();
        code.gold = std::max(0, base::JSONUtil::getInt(row, {"gold"}, 0));
        if (row.HasMember("from") && row["from"].IsInt64())
            code.from = row["from"].GetInt64();
        if (row.HasMember("until") && row["until"].IsInt64())
            code.until = row["until"].GetInt64();
        if (!code.code.empty())
            codes.push_back(std::move(code));
    }
    return codes;
}

// Whether the named list holds exactly this word, upper and lower case being different. A list
// that is absent or not an array holds nothing. The state itself must be a JSON object, as
// FindMember requires.
bool holds(const rapidjson::Value& state, const char* list, const std::string& word)
{
    const auto found = state.FindMember(list);
    if (found == state.MemberEnd() || !found->value.IsArray())
        return false;
    for (const auto& item : found->value.GetArray())
        if (item.IsString() && word == item.GetString())
            return true;
    return false;
}

// Appends without looking for duplicates; handle calls it only after holds has said no.
void add(rapidjson::Document& state, const char* list, const std::string& word)
{
    auto& a = state.GetAllocator();
    auto found = state.FindMember(list);
    if (found == state.MemberEnd() || !found->value.IsArray()) {
        state.RemoveMember(list);
        // StringRef keeps the pointer and copies nothing, so the list name must outlive the
        // document. The callers pass string literals, which do.
        state.AddMember(rapidjson::StringRef(list), rapidjson::Value(rapidjson::kArrayType), a);
        // Adding a member can move the others in memory, so the old iterator can't be used any
        // more and the list is looked up again. The word itself is copied into the document's
        // allocator below.
        found = state.FindMember(list);
    }
    found->value.PushBack(rapidjson::Value(word.c_str(), a), a);
}

std::string toJSON(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

} // namespace

// Reads the file at every call, so an edited table counts from the next request on. A file without
// one usable code gives way to the demo table as a whole.
std::vector<GiftCodeFeature::Code> GiftCodeFeature::loadCodes(const ContentFolder& content)
{
    rapidjson::Document table;
    if (!content.empty()) {
        // Beside the content folder, so the resource host never serves it.
        const std::filesystem::path folder =
            content.has_filename() ? std::filesystem::path(content) : content.parent_path();
        std::ifstream in(folder.parent_path() / "giftCodes.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (in && base::JSONUtil::parse(table, text.str()).empty()) {
            std::vector<Code> codes = codesOf(table);
            if (!codes.empty())
                return codes;
        }
    }
    base::JSONUtil::parse(table, kDemoCodes);
    return codesOf(table);
}

std::vector<net::CommandClass> GiftCodeFeature::requests() const
{
    return {net::CommandClass::of<UseGiftCdkeyRequest>()};
}

void GiftCodeFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const auto* use = dynamic_cast<const UseGiftCdkeyRequest*>(&request);
    if (!use)
        return;
    rapidjson::Document state;
    player.readState(NAME, state);

    UseGiftCdkeyAnswer answer;
    const std::vector<Code> codes = loadCodes(player.content());
    const auto code = std::find_if(codes.begin(), codes.end(), [&](const Code& c) { return c.code == use->cdkey; });
    const std::int64_t now = player.nowSeconds();
    // The order decides which reason the player hears. After KVSPRING1 is redeemed, typing it
    // again gives Used, while KVSPRING2 gives Participated through the shared campaign. Both time
    // limits are inclusive: a code with until 1600000000 still works in that second and is
    // Unavailable one second later.
    if (code == codes.end())
        answer.resultCode = BadKey;
    else if (holds(state, "used", code->code))
        answer.resultCode = Used;
    else if (!code->campaign.empty() && holds(state, "campaigns", code->campaign))
        answer.resultCode = Participated;
    else if (now < code->from || (code->until != 0 && now > code->until))
        answer.resultCode = Unavailable;
    else
        answer.resultCode = Redeemed;
    // An unknown code leaves here as well, so the iterator points to a real entry in everything
    // below.
    if (answer.resultCode != Redeemed) {
        player.send(answer);
        player.log("gift code refused (" + std::to_string(answer.resultCode) + ")");
        return;
    }
    // The code and its campaign go into the same state and are stored by one setState call, so the
    // two lists change together.
    add(state, "used", code->code);
    if (!code->campaign.empty())
        add(state, "campaigns", code->campaign);
    player.setState(NAME, toJSON(state));
    player.updateRecord([&](LocalPlayerInfo& info) { info.gold = addCapped(info.gold, code->gold); });
    player.send(answer);
    sendGoldChange(player, code->gold);
    PlayerReceiveSysPromptNotify prompt;
    prompt.promptIndex = REDEEMED_PROMPT;
    player.send(prompt);
    player.log("redeemed gift code " + code->code + " for " + std::to_string(code->gold) + " gold");
}

} // namespace kv::world
