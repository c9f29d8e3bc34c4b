#pragma once

#include <span>
#include <string>
#include <string_view>

#include "social/mail/MailManager.h"

namespace kv::social {

// The texts of mail rows and windows: the language pack's, with server and player text escaped before it
// enters markup.
struct MailText {
    static std::string get(std::string_view key, std::span<const std::string> args = {});
    // A name or title as markup shows it: "&", "<", ">" as entities, line breaks as <br>.
    static std::string escape(std::string_view text);
    // The title a row or the detail window shows: the arena award's own, the mail's otherwise (as typed).
    static std::string title(const net::messages::MailInfo& mail);
};

} // namespace kv::social
