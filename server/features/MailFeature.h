#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The mailbox of each player: operator mails read from the world's own file (beside the served content, so
// the resource host never serves it), mails other features post (arena awards, friend invitations). The whole
// mailbox goes out at entry, a new mail alone when it arrives while its player is in the world. Reading marks
// a mail read; collecting checks the bag and grants the attachments once; removing takes only the asker's own
// mails; mails past their lifetime go.
class MailFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "mail";
    static constexpr std::uint32_t FRIEND_PRAISE = 3;
    static constexpr std::uint32_t FRIEND_INVITE = 4;
    static constexpr std::uint32_t ARENA_AWARD = 5;
    // How long a mail lives unless its sender says otherwise.
    static constexpr std::int64_t LIFETIME_SECONDS = 30 * 24 * 3600;

    // One mail as the world keeps it.
    struct Mail {
        std::string key; // an operator mail's own key; delivered once per player
        std::uint32_t type = 1;
        std::string fromId;
        std::string fromName;
        std::string title;
        std::string content;
        std::string showItemCode;
        std::map<std::string, std::uint32_t> items;
        std::int32_t gold = 0;
        std::int32_t money = 0;
        std::int32_t exp = 0;
        std::int32_t integral = 0;
        std::int64_t lifetime = LIFETIME_SECONDS;
    };

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    std::string_view schema() const override;
    void enterWorld(WorldPlayer& player) override;

    // Stores the mail in `to`'s mailbox and sends it alone when `to` is in the world; answers its id.
    static std::int64_t post(WorldPlayer& sender, const std::string& to, const Mail& mail);
    // Takes a mail out of `owner`'s mailbox, telling `owner` when in the world; false when it held none.
    static bool remove(WorldPlayer& anyone, const std::string& owner, std::int64_t mailId);
    // The id of the invitation `from` sent `to`, 0 when none waits.
    static std::int64_t invitation(WorldPlayer& anyone, const std::string& from, const std::string& to);
    // The operator mails of the world's file; the demo's welcome mail when the file is missing or unreadable.
    static std::vector<Mail> operatorMails(const ContentFolder& content);

private:
    static void sendMailbox(WorldPlayer& player);
    static void dropExpired(WorldPlayer& player);
    static void deliverOperatorMails(WorldPlayer& player);
    void view(WorldPlayer& player, const net::NetCommand& request);
    void fetch(WorldPlayer& player, const net::NetCommand& request);
    void removeOwn(WorldPlayer& player, const net::NetCommand& request);
};

} // namespace kv::world
