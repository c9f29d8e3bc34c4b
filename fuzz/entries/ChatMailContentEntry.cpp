// A peer's chat content and a server's mail notices. The first byte picks the part: chat content (parsed,
// starred out, its bounds checked) or a run of mail notices built from the bytes (whole and partial notices,
// removals, views), after which the box still holds each mail once, within its bound, every listed mail found
// by its id.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/BaseServices.h"
#include "base/Utf16.h"
#include "base/WordFilter.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "platform/Log.h"
#include "social/chat/ChatContent.h"
#include "social/mail/MailManager.h"

namespace {

using kv::social::ChatContent;
using kv::social::MailBox;
using kv::social::MailPtr;

void chat(std::string_view content)
{
    kv::base::BaseServices run; // holds the words
    kv::base::WordFilter::init({"bad", "坏蛋", "a.b", std::string(70, 'z')});
    const ChatContent parsed = ChatContent::parse(content);
    kv::fuzz::fuzzCheck(parsed.text.size() <= ChatContent::MAX_TEXT_BYTES, "chat text within its bound");
    kv::fuzz::fuzzCheck(parsed.smileys.size() <= ChatContent::MAX_SMILEYS, "smileys within their bound");
    const auto length = static_cast<std::int32_t>(kv::base::utf16Length(parsed.text));
    for (const auto& smiley : parsed.smileys) {
        kv::fuzz::fuzzCheck(smiley.index >= 0 && smiley.index < ChatContent::SMILEY_COUNT, "a smiley of the table");
        kv::fuzz::fuzzCheck(smiley.position >= 0 && smiley.position <= length, "a smiley inside its text");
    }
    // What is encoded reads back the same, unless the text itself holds the separator.
    if (parsed.text.find("&@") == std::string::npos) {
        const ChatContent again = ChatContent::parse(parsed.encode());
        kv::fuzz::fuzzCheck(again.text == parsed.text && again.smileys == parsed.smileys, "content round trip");
    }
    const std::string starred = kv::base::WordFilter::replaceText(parsed.text);
    kv::fuzz::fuzzCheck(kv::base::utf16Length(starred) <= kv::base::utf16Length(parsed.text),
                        "the filter never lengthens a text");
    (void)kv::base::WordFilter::replaceHTML(content);
}

void mail(std::string_view bytes)
{
    MailBox box([](const kv::net::NetCommandPtr&) {}, [] { return 1.0e12; });
    std::size_t at = 0;
    const auto next = [&]() -> std::uint8_t { return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at++]) : 0; };
    while (at < bytes.size()) {
        const std::uint8_t op = next();
        if (op % 4 < 2) {
            // A notice of up to 255 mails of few distinct ids, many of them listed more than once.
            kv::net::messages::PlayerMailNotify notify;
            notify.isCheckAll = op % 4 == 0;
            const int count = next();
            for (int i = 0; i < count && at < bytes.size(); ++i) {
                auto m = std::make_shared<kv::net::messages::MailInfo>();
                const std::uint8_t id = next();
                m->mailId = std::to_string(id);
                m->type = next() % 6;
                m->sendRole = std::to_string(id % 7);
                m->sendTime = next();
                m->expireTime = next() % 2 ? 2'000'000'000 : 0;
                m->isRead = id % 3 == 0;
                notify.mails.push_back(i % 11 == 10 ? nullptr : m);
            }
            box.onMailNotify(notify);
        } else if (op % 4 == 2) {
            kv::net::messages::PlayerMailRemoveAnswer answer;
            answer.mailId = std::to_string(next());
            box.onRemoveMailRequest(answer);
        } else {
            box.setViewMail(std::to_string(next()));
            box.deleteExpireTimeMail();
        }
        std::set<std::string> ids;
        for (const auto* list : {&box.mailArr(), &box.interactArr()})
            for (const MailPtr& held : *list) {
                kv::fuzz::fuzzCheck(ids.insert(held->mailId).second, "a mail is held once");
                kv::fuzz::fuzzCheck(box.find(held->mailId) == held, "a held mail is found by its id");
                kv::fuzz::fuzzCheck(MailBox::isInteract(*held) == (list == &box.interactArr()), "the right list");
            }
        kv::fuzz::fuzzCheck(ids.size() <= MailBox::MAX_HELD_MAILS, "the box within its bound");
    }
}

} // namespace

void kv::fuzz::fuzzChatMailContent(std::span<const std::uint8_t> data)
{
    platform::setLogLevel(platform::LogLevel::Off);
    if (data.empty())
        return;
    const std::string_view rest(reinterpret_cast<const char*>(data.data()) + 1, data.size() - 1);
    if (data[0] % 2 == 0)
        chat(rest);
    else
        mail(rest);
}
