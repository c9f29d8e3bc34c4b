#pragma once

#include <string_view>

namespace kv::social {

// The mail atlas: the mail window, its rows and the mail pop-up draw from it.
inline constexpr std::string_view MAIL_UI_RES = "ui/mail/mail.atf";

} // namespace kv::social
