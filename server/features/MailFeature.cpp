/*
 * Keeps each player's mail in a database table and answers requests to read a mail, take its
 * attachments or remove it. On entry the player's expired mails are deleted, operator mails not
 * yet received are added, and the whole mailbox is sent. Mail for one player can also be posted or
 * removed on behalf of another, and the owner is then notified through deliver. Rows become
 * messages through infoOf, which depends on the column order of kColumns. Expired mails are
 * cleared before each request too, so the handlers need no check of their own.
 */
#include "server/features/MailFeature.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/mail.h"
#include "net/messages/records/playerBag.h"
#include "server/Currency.h"
#include "server/WorldBag.h"
#include "server/features/BagFeature.h"
#include "server/features/PlayerLevel.h"

namespace kv::world {

using namespace net::messages;

namespace {

// AUTOINCREMENT keeps the id of a deleted mail from being given out again, so an old id held by a
// client cannot come to mean another mail. operator_mail records which operator mails a player has
// had, apart from the mailbox, so that removing or losing such a mail does not bring it back at
// the next entry.
constexpr std::string_view kSchema = R"(
CREATE TABLE IF NOT EXISTS mailbox(mail_id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL,
  type INTEGER NOT NULL, from_id TEXT NOT NULL, from_name TEXT NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL,
  show_item TEXT NOT NULL, items TEXT NOT NULL, gold INTEGER NOT NULL, money INTEGER NOT NULL, exp INTEGER NOT NULL,
  integral INTEGER NOT NULL, sent_at INTEGER NOT NULL, expire_at INTEGER NOT NULL, read INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS mailbox_of ON mailbox(player_id, mail_id);
CREATE TABLE IF NOT EXISTS operator_mail(player_id TEXT NOT NULL, key TEXT NOT NULL, PRIMARY KEY(player_id, key))
  WITHOUT ROWID;
)";

// The order is a contract with infoOf, which reads the columns by number, from mail_id at 0 to
// read at 14. A new column belongs at the end, or the numbers there must change with it.
constexpr std::string_view kColumns = "mail_id, type, from_id, from_name, title, content, show_item, items, gold, "
                                      "money, exp, integral, sent_at, expire_at, read";

// Used when the world has no mail file that reads.
constexpr const char* kDemoMails = R"({"mails": [
    {"key": "welcome", "title": "欢迎来到大陆", "content": "勇士，欢迎你！\n这是一份见面礼：金币和一瓶药水。",
     "gold": 100, "items": {"potionRed": 1}, "showItemCode": ""}]})";

// Writes attachments as one JSON object of code to count, the form itemsOf reads back. No items
// give "{}", the same text fetch leaves in a mail once its attachments are taken.
std::string itemsText(const std::map<std::string, std::uint32_t>& items)
{
    rapidjson::Document doc(rapidjson::kObjectType);
    for (const auto& [code, count] : items)
        doc.AddMember(rapidjson::Value(code.c_str(), doc.GetAllocator()), rapidjson::Value(count), doc.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return buffer.GetString();
}

// Items in the order they were written; bad entries left out.
std::vector<std::pair<std::string, std::uint32_t>> itemsOf(const std::string& text)
{
    std::vector<std::pair<std::string, std::uint32_t>> items;
    rapidjson::Document doc;
    // Text that does not parse counts as no attachments, so one bad row does not stop the rest of
    // the mailbox from being sent.
    if (!base::JSONUtil::parse(doc, text).empty() || !doc.IsObject())
        return items;
    for (const auto& member : doc.GetObject())
        if (member.value.IsUint() && member.value.GetUint() > 0)
            items.emplace_back(member.name.GetString(), std::min(member.value.GetUint(), WorldBag::kMaxCount));
    return items;
}

// Turns a row selected with kColumns into the message form; any other column list would fill the
// wrong fields. The receiver is passed in because player_id is not among those columns.
std::shared_ptr<MailInfo> infoOf(const WorldStore::Row& row, const std::string& to)
{
    auto info = std::make_shared<MailInfo>();
    info->mailId = std::to_string(row.integer(0));
    info->type = static_cast<std::uint32_t>(row.integer(1));
    info->sendRole = row.text(2);
    info->sendRoleName = row.text(3);
    info->receiveRole = to;
    info->title = row.text(4);
    info->content = row.text(5);
    info->showItemCode = row.text(6);
    for (const auto& [code, count] : itemsOf(row.text(7)))
        info->items.set(code, count);
    info->gold = static_cast<std::int32_t>(row.integer(8));
    info->money = static_cast<std::int32_t>(row.integer(9));
    info->exp = static_cast<std::int32_t>(row.integer(10));
    info->integral = static_cast<std::int32_t>(row.integer(11));
    info->sendTime = static_cast<std::int32_t>(row.integer(12));
    info->expireTime = static_cast<std::int32_t>(row.integer(13));
    info->isRead = row.integer(14) != 0;
    return info;
}

// Reads operator mails from parsed JSON. Negative amounts become 0, so a mail can never take gold,
// money, experience or points away, and item counts are capped at what the bag allows.
std::vector<MailFeature::Mail> mailsOf(const rapidjson::Value& table)
{
    std::vector<MailFeature::Mail> mails;
    const base::JsonValue* list = base::JSONUtil::getObject(&table, {"mails"}, nullptr);
    if (!list || !list->IsArray())
        return mails;
    for (const auto& row : list->GetArray()) {
        if (!row.IsObject())
            continue;
        MailFeature::Mail mail;
        mail.key = base::JSONUtil::getStr(&row, {"key"}, "");
        mail.title = base::JSONUtil::getStr(&row, {"title"}, "");
        mail.content = base::JSONUtil::getStr(&row, {"content"}, "");
        mail.showItemCode = base::JSONUtil::getStr(&row, {"showItemCode"}, "");
        mail.gold = std::max(0, base::JSONUtil::getInt(row, {"gold"}, 0));
        mail.money = std::max(0, base::JSONUtil::getInt(row, {"money"}, 0));
        mail.exp = std::max(0, base::JSONUtil::getInt(row, {"exp"}, 0));
        mail.integral = std::max(0, base::JSONUtil::getInt(row, {"integral"}, 0));
        // Zero, negative or missing days leave the lifetime that Mail starts with. 7 days give
        // 604800 seconds; the product is made in 64 bits, as a large day count would overflow 32.
        const std::int32_t days = base::JSONUtil::getInt(row, {"days"}, 0);
        if (days > 0)
            mail.lifetime = std::int64_t{days} * 24 * 3600;
        if (const base::JsonValue* items = base::JSONUtil::getObject(&row, {"items"}, nullptr);
            items && items->IsObject())
            for (const auto& item : items->GetObject())
                if (item.value.IsUint() && item.value.GetUint() > 0)
                    mail.items[item.name.GetString()] = std::min(item.value.GetUint(), WorldBag::kMaxCount);
        // The key is what marks a mail as delivered, so an entry without one is left out.
        if (!mail.key.empty())
            mails.push_back(std::move(mail));
    }
    return mails;
}

} // namespace

std::vector<net::CommandClass> MailFeature::requests() const
{
    return {net::CommandClass::of<PlayerMailViewRequest>(), net::CommandClass::of<PlayerMailFetchRequest>(),
            net::CommandClass::of<PlayerMailRemoveRequest>()};
}

std::string_view MailFeature::schema() const { return kSchema; }

// Read on each call, so a changed file takes effect at the next player's entry. The built-in mails
// stand in only if the file is missing or does not parse; a valid file without a "mails" list
// gives no mails at all.
std::vector<MailFeature::Mail> MailFeature::operatorMails(const ContentFolder& content)
{
    rapidjson::Document table;
    if (!content.empty()) {
        // Beside the content folder, so the resource host never serves it.
        const std::filesystem::path folder =
            content.has_filename() ? std::filesystem::path(content) : content.parent_path();
        std::ifstream in(folder.parent_path() / "operatorMails.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (in && base::JSONUtil::parse(table, text.str()).empty())
            return mailsOf(table);
    }
    base::JSONUtil::parse(table, kDemoMails);
    return mailsOf(table);
}

// Stores a mail for any player, the sender included, and returns its id. The lifetime counts from
// the sender's clock at this moment, and the mail starts unread.
std::int64_t MailFeature::post(WorldPlayer& sender, const std::string& to, const Mail& mail)
{
    const std::int64_t now = sender.nowSeconds();
    sender.store().run("INSERT INTO mailbox(player_id, type, from_id, from_name, title, content, show_item, items, "
                       "gold, money, exp, integral, sent_at, expire_at, read) "
                       "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                       {to, std::int64_t{mail.type}, mail.fromId, mail.fromName, mail.title, mail.content,
                        mail.showItemCode, itemsText(mail.items), std::int64_t{mail.gold}, std::int64_t{mail.money},
                        std::int64_t{mail.exp}, std::int64_t{mail.integral}, now, now + mail.lifetime});
    // Must follow the insert directly, before another insert changes the last id.
    const std::int64_t id = sender.store().lastInsertId();
    PlayerMailNotify notify;
    notify.isCheckAll = false;
    // The notice is built from the stored row and not from the argument, so the receiver sees now
    // exactly what the next full mailbox will show. isCheckAll is false because it carries this
    // one mail alone.
    sender.store().each("SELECT " + std::string(kColumns) + " FROM mailbox WHERE mail_id = ?", {id},
                        [&](const WorldStore::Row& row) { notify.mails.push_back(infoOf(row, to)); });
    if (to == sender.playerId())
        sender.send(notify);
    else
        sender.deliver(to, notify);
    return id;
}

// Deletes a mail only if it belongs to owner, and tells the owner's client to drop it. It returns
// false, with nothing deleted or sent, when the owner has no such mail.
bool MailFeature::remove(WorldPlayer& anyone, const std::string& owner, std::int64_t mailId)
{
    if (!anyone.store().integer("SELECT 1 FROM mailbox WHERE mail_id = ? AND player_id = ?", {mailId, owner}))
        return false;
    anyone.store().run("DELETE FROM mailbox WHERE mail_id = ?", {mailId});
    PlayerMailRemoveAnswer answer;
    answer.mailId = std::to_string(mailId);
    if (owner == anyone.playerId())
        anyone.send(answer);
    else
        anyone.deliver(owner, answer);
    return true;
}

// Gives the latest friend invitation from one player to another, the highest id coming first. 0
// means there is none, which is unambiguous because mail ids start at 1.
std::int64_t MailFeature::invitation(WorldPlayer& anyone, const std::string& from, const std::string& to)
{
    return anyone.store()
        .integer("SELECT mail_id FROM mailbox WHERE player_id = ? AND from_id = ? AND type = ? ORDER BY mail_id DESC",
                 {to, from, std::int64_t{FRIEND_INVITE}})
        .value_or(0);
}

// A mail is gone from the very second of its expire_at: sent at 1000 with a lifetime of 60, it is
// still there at 1059 and deleted at 1060.
void MailFeature::dropExpired(WorldPlayer& player)
{
    player.store().run("DELETE FROM mailbox WHERE player_id = ? AND expire_at <= ?",
                       {player.playerId(), player.nowSeconds()});
}

// Adds the operator mails this player has not had, without a notice for each, so the caller must
// send the mailbox afterwards as enterWorld does. The loop takes each mail by value because its
// type and sender are overwritten below.
void MailFeature::deliverOperatorMails(WorldPlayer& player)
{
    for (Mail mail : operatorMails(player.content())) {
        if (player.store().integer("SELECT 1 FROM operator_mail WHERE player_id = ? AND key = ?",
                                   {player.playerId(), mail.key}))
            continue;
        // Recorded key by key as the loop goes, so a second entry with the same key in the file is
        // skipped too.
        player.store().run("INSERT INTO operator_mail VALUES(?, ?)", {player.playerId(), mail.key});
        mail.type = 1;
        mail.fromId.clear();
        mail.fromName.clear();
        const std::int64_t now = player.nowSeconds();
        player.store().run("INSERT INTO mailbox(player_id, type, from_id, from_name, title, content, show_item, "
                           "items, gold, money, exp, integral, sent_at, expire_at, read) "
                           "VALUES(?, ?, '', '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                           {player.playerId(), std::int64_t{mail.type}, mail.title, mail.content, mail.showItemCode,
                            itemsText(mail.items), std::int64_t{mail.gold}, std::int64_t{mail.money},
                            std::int64_t{mail.exp}, std::int64_t{mail.integral}, now, now + mail.lifetime});
    }
}

// Sends the full list, oldest first, even when it is empty. isCheckAll marks it as the whole
// mailbox, unlike the single mail that post announces.
void MailFeature::sendMailbox(WorldPlayer& player)
{
    PlayerMailNotify notify;
    notify.isCheckAll = true;
    player.store().each("SELECT " + std::string(kColumns) + " FROM mailbox WHERE player_id = ? ORDER BY mail_id",
                        {player.playerId()},
                        [&](const WorldStore::Row& row) { notify.mails.push_back(infoOf(row, player.playerId())); });
    player.send(notify);
}

// The order matters: expired rows go first and operator mails are added before the list is read,
// so the one message sent holds the mailbox as it now stands.
void MailFeature::enterWorld(WorldPlayer& player)
{
    dropExpired(player);
    deliverOperatorMails(player);
    sendMailbox(player);
}

void MailFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    dropExpired(player);
    switch (request.code()) {
    case CommandCodeMail::PLAYER_MAIL_VIEW_REQUEST:
        view(player, request);
        break;
    case CommandCodeMail::PLAYER_MAIL_FETCH_REQUEST:
        fetch(player, request);
        break;
    // Removal is what remains of the three commands named in requests(); a fourth one added there
    // needs its own case here, or it would be cast to a remove request.
    default:
        removeOwn(player, request);
        break;
    }
}

namespace {

// A mail id as the client sends it; 0 for anything but a plain positive number.
std::int64_t idOf(const std::string& text)
{
    // 18 digits always fit in 64 bits, so stoll cannot throw on a client's text. "42" gives 42,
    // while "-1", "4x" and an empty text give 0, which matches no mail.
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoll(text);
}

} // namespace

// Marks the mail read if it is the player's own. The answer goes out either way and echoes the id
// as it was sent.
void MailFeature::view(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerMailViewRequest&>(command);
    player.store().run("UPDATE mailbox SET read = 1 WHERE mail_id = ? AND player_id = ?",
                       {idOf(request.mailId), player.playerId()});
    PlayerMailViewAnswer answer;
    answer.mailId = request.mailId;
    player.send(answer);
}

// Moves a mail's attachments to the player. Items go first because they alone can be refused for
// lack of room; until then nothing in the mail or the record has changed, so the player can clear
// the bag and try again. The mail itself stays in the mailbox, read and emptied.
void MailFeature::fetch(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerMailFetchRequest&>(command);
    const std::int64_t id = idOf(request.mailId);
    std::optional<std::shared_ptr<MailInfo>> mail;
    // The player_id in the condition is the ownership check; the update further down relies on it
    // and names the mail alone. The amounts are copied into info here, so emptying the row later
    // does not lose them.
    player.store().each("SELECT " + std::string(kColumns) + " FROM mailbox WHERE mail_id = ? AND player_id = ?",
                        {id, player.playerId()},
                        [&](const WorldStore::Row& row) { mail = infoOf(row, player.playerId()); });
    if (!mail) {
        player.log("mail fetch refused: not the player's mail");
        return;
    }
    const MailInfo& info = **mail;
    std::vector<std::pair<std::string, std::uint32_t>> items;
    for (const auto& [code, count] : info.items.entries())
        items.emplace_back(code, count);
    if (!BagFeature::give(player, items)) {
        player.log("mail fetch refused: the attachments do not fit in the bag");
        sendMailbox(player);
        return;
    }
    // Granted once: the attachments leave the mail in the same batch.
    player.store().run("UPDATE mailbox SET items = '{}', gold = 0, money = 0, exp = 0, integral = 0, read = 1 "
                       "WHERE mail_id = ?",
                       {id});
    // All four amounts go into the record in one update, through addCapped, before the notices
    // below are sent.
    player.updateRecord([&](LocalPlayerInfo& record) {
        record.gold = addCapped(record.gold, info.gold);
        record.money = addCapped(record.money, info.money);
        record.exp = addCapped(record.exp, info.exp);
        record.lotteryIntegral = addCapped(record.lotteryIntegral, info.integral);
    });
    if (info.gold > 0)
        sendGoldChange(player, info.gold);
    if (info.money > 0)
        sendMoneyChange(player, info.money);
    // Follows the record update, since the experience has already been added there and this call
    // is left to settle the gain.
    if (info.exp > 0)
        settleExpGain(player, info.exp);
    PlayerMailFetchAnswer answer;
    answer.mailId = request.mailId;
    player.send(answer);
    // Sent again so that the client shows the mail as read and without attachments.
    sendMailbox(player);
}

// Three outcomes: the player's own mail is deleted and answered by remove, a mail of someone else
// is refused, and an id that no longer exists is still answered as removed. The last case covers a
// mail that dropExpired deleted just before, which the client may still be showing.
void MailFeature::removeOwn(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerMailRemoveRequest&>(command);
    const std::int64_t id = idOf(request.mailId);
    if (remove(player, player.playerId(), id))
        return;
    // Another player's mail stays where it is; one that is gone already is gone for the asker too.
    if (id > 0 && player.store().integer("SELECT 1 FROM mailbox WHERE mail_id = ?", {id})) {
        player.log("mail removal refused: not the player's mail");
        return;
    }
    PlayerMailRemoveAnswer answer;
    answer.mailId = request.mailId;
    player.send(answer);
}

} // namespace kv::world
