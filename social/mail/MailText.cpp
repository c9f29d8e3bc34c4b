#include "social/mail/MailText.h"

#include "ui/text/DiversityManager.h"

namespace kv::social {

std::string MailText::get(std::string_view key, std::span<const std::string> args)
{
    return ui::DiversityManager::getString("mail", key, args);
}

std::string MailText::escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string MailText::title(const net::messages::MailInfo& mail)
{
    if (mail.type == MailEum::ARENA_AWARD)
        return ui::DiversityManager::getString("ArenaUI", "arenaDayTitle");
    return mail.title;
}

} // namespace kv::social
