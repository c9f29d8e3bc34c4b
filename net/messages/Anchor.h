#pragma once

namespace kv::net {
// What every package header's list of classes (xxxMessageClasses, registerXxxMessages) names.
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Every catalogue class declares KV_ANCHOR in its body; tools/catalogue_lists.py defines it (KV_DEFINE_ANCHOR) in
// its folder's source. The out-of-line destructor is the class's first non-inline virtual function, so the
// compiler emits the class's vtable, and with it the code of its field table, in that one file instead of in
// every file that makes an instance.
#define KV_ANCHOR(Class) ~Class() override;
#define KV_DEFINE_ANCHOR(Class) Class::~Class() = default;

// A catalogue message whose body is its fields alone, with the class named once (a class with more in its body
// is written out, with KV_MESSAGE and KV_ANCHOR):
//   KV_MESSAGE_CLASS(WelcomeNotify, "game.net.login.WelcomeNotify", CommandCodeLogin::ACCOUNT_WELCOME_NOTIFY,
//                    (std::string, key, "string"));
#define KV_MESSAGE_CLASS(Class, path, cmdCode, ...)                                                                    \
    class Class : public ::kv::net::DIYCommand {                                                                       \
        KV_MESSAGE(Class, path, cmdCode __VA_OPT__(, ) __VA_ARGS__)                                                    \
        KV_ANCHOR(Class)                                                                                               \
    }
