/*
 * Passes key lookups to the language pack and escaping to StringUtil, and picks a mail's title by
 * its type.
 */
#include "social/mail/MailText.h"

#include "base/StringUtil.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {

std::string MailText::get(std::string_view key, std::span<const std::string> args)
{
    return ui::DiversityManager::getString("mail", key, args);
}

std::string MailText::escape(std::string_view text) { return base::StringUtil::htmlRender(text); }

std::string MailText::title(const net::messages::MailInfo& mail)
{
    // Both titles return unescaped; markup needs escape() on top.
    if (mail.type == MailEum::ARENA_AWARD)
        return ui::DiversityManager::getString("ArenaUI", "arenaDayTitle");
    return mail.title;
}

} // namespace kv::social
