/*
 * Takes a player's chat line, cleans it and passes it to the players in the world. A line has to
 * be for the world channel and within the sender's pace before its content is looked at. It is
 * then rebuilt from its parsed pieces rather than forwarded as received, shown to the sender, and
 * delivered to the others if the sender's reach allows. The send times per player outlive a
 * departure, while the list of players in the world does not keep those who left.
 */
#include "server/features/ChatFeature.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/DateUtil.h"
#include "base/Utf16.h"
#include "base/WordFilter.h"
#include "net/messages/social/msg.h"
#include "net/messages/social/playerMsg.h"

namespace kv::world {

using namespace net::messages;

namespace {

// A line is its text, the end mark, then smileys as index and position: "hi&@3&%1&$5&%2" is "hi"
// with smiley 3 at position 1 and smiley 5 at position 2.
constexpr std::string_view kTextEnd = "&@";
constexpr std::string_view kEntrySep = "&$";
constexpr std::string_view kPosSep = "&%";

// A decimal number of 1 to 9 digits, nothing else.
std::optional<std::int64_t> strictNumber(std::string_view s)
{
    // Nine digits keep the value below a billion, so later arithmetic has room to spare.
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops quietly at the first foreign character, so the end must be compared too; it
    // also accepts a minus sign, hence the check for negative values.
    if (error != std::errc() || end != s.data() + s.size() || value < 0)
        return std::nullopt;
    return value;
}

// The longest head of `text` of at most `bytes` bytes that ends on a character boundary.
std::string_view cutUtf8(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back until it stands
    // before a leading byte. Cutting "aé" (3 bytes) at 2 would split the "é" and gives "a"
    // instead.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

// Rebuilds the line so that only well-formed smiley entries remain. If the filter leaves "hi"
// alone and the limits allow both smileys, "hi&@3&%9&$x&$5&%1" becomes "hi&@3&%2&$5&%1".
std::string ChatFeature::cleanContent(std::string_view content)
{
    const std::size_t at = content.find(kTextEnd);
    const std::string text = base::WordFilter::replaceText(cutUtf8(content.substr(0, at), MAX_TEXT_BYTES));
    // Measured in UTF-16 units on the text after cutting and filtering, since the smiley positions
    // must fit the text that is sent.
    const std::int64_t length = static_cast<std::int64_t>(base::utf16Length(text));
    std::string out = text;
    out += kTextEnd;
    // Without an end mark the whole content is text; the mark is added all the same, so the result
    // always contains it.
    if (at == std::string_view::npos)
        return out;
    std::string_view rest = content.substr(at + kTextEnd.size());
    std::size_t kept = 0;
    while (!rest.empty() && kept < MAX_ENTRIES) {
        const std::size_t sep = rest.find(kEntrySep);
        const std::string_view entry = rest.substr(0, sep);
        rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + kEntrySep.size());
        const std::size_t pos = entry.find(kPosSep);
        if (pos == std::string_view::npos)
            continue;
        const auto index = strictNumber(entry.substr(0, pos));
        const auto position = strictNumber(entry.substr(pos + kPosSep.size()));
        // Entries that fail a check are skipped without counting toward MAX_ENTRIES.
        if (!index || !position || *index >= SMILEYS)
            continue;
        if (kept++ > 0)
            out += kEntrySep;
        out += std::to_string(*index);
        out += kPosSep;
        out += std::to_string(std::min(*position, length));
    }
    return out;
}

std::vector<net::CommandClass> ChatFeature::requests() const { return {net::CommandClass::of<PlayerSendMsgRequest>()}; }

void ChatFeature::left(std::string_view playerId)
{
    if (const auto it = m_inWorld.find(playerId); it != m_inWorld.end())
        m_inWorld.erase(it);
    // The pace is kept across a reconnection: leaving does not buy more lines.
}

void ChatFeature::loadWords(const WorldPlayer& player)
{
    if (m_wordsLoaded)
        return;
    // Set before the attempt, so a missing list is looked for and logged once and not on each chat
    // line.
    m_wordsLoaded = true;
    // One filter serves the process; a client in the same process loads the same list.
    if (!base::WordFilter::firstWordArr().empty() || player.content().empty())
        return;
    std::ifstream file(player.content() / "config" / "idw.txt", std::ios::binary);
    if (!file) {
        player.log("chat: no forbidden-word list in the content");
        return;
    }
    std::stringstream all;
    all << file.rdbuf();
    std::vector<std::string> words;
    std::string line;
    while (std::getline(all, line)) {
        // The file is read as binary, so Windows line ends leave a carriage return that would
        // otherwise become part of the word and keep it from matching.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        words.push_back(line);
    }
    base::WordFilter::init(words);
}

void ChatFeature::handle(WorldPlayer& player, const net::NetCommand& command)
{
    // The cast relies on requests() naming this one command class.
    const auto& request = static_cast<const PlayerSendMsgRequest&>(command);
    if (request.scope != CHANNEL_WORLD) {
        PlayerReceiveSysPromptNotify prompt;
        prompt.promptIndex = PROMPT_WORLD_ONLY;
        player.send(prompt);
        return;
    }
    const std::int64_t now = player.nowSeconds();
    std::deque<std::int64_t>& sent = m_sent[player.playerId()];
    // Times are appended in order, so the oldest is in front and pruning can stop at the first one
    // still inside the window. A line sent at second 100 stops counting once the clock reaches 100
    // + WINDOW_S.
    while (!sent.empty() && now - sent.front() >= WINDOW_S)
        sent.pop_front();
    if (sent.size() >= static_cast<std::size_t>(LINES_PER_WINDOW)) {
        PlayerReceiveSysPromptNotify prompt;
        prompt.promptIndex = PROMPT_TOO_FAST;
        player.send(prompt);
        player.log("chat line refused: too fast");
        return;
    }
    // Must run before cleanContent(), which filters with the words loaded here.
    loadWords(player);
    const std::string content = cleanContent(request.content);
    if (content.size() == kTextEnd.size()) // neither text nor smiley
        return;
    // Recorded only now, so refused and empty lines don't use up the pace; a line later kept to
    // its sender does.
    sent.push_back(now);

    const auto& info = player.player().info;
    PlayerReceiveMsgNotify notify;
    notify.fromName = info.playerName;
    notify.fromUserType = 0;
    // The formatter is given milliseconds, while the clock here counts seconds.
    notify.fromTime = base::DateUtil::getFormatTime(static_cast<double>(now) * 1000);
    notify.scope = CHANNEL_WORLD;
    notify.content = content;
    notify.vipLv = std::min<std::uint32_t>(info.vipLevel, 255);
    // The sender gets the line before the reach check, and so sees it even when nobody else does.
    player.send(notify);
    if (!player.mayReachOthers()) {
        player.log("chat line kept to its sender: reach allowance spent");
        return;
    }
    for (const std::string& other : m_inWorld)
        if (other != player.playerId())
            player.deliver(other, notify);
}

} // namespace kv::world
