/*
 * Screens a typed player name, then either toasts the reason for refusing it or sends an
 * add-friend request that carries it. submit asks refusal, which returns at the first failing
 * rule, and refusal asks checkName about characters and width. Nothing is kept between calls, and
 * the friend model and the client may both be null.
 */
#include "social/friends/FriendNameEntry.h"

#include "base/Utf16.h"
#include "base/WordFilter.h"
#include "game/friend/FriendModel.h"
#include "net/GameClient.h"
#include "net/messages/social/friend.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {

namespace {

std::string text(std::string_view section, std::string_view key, const std::vector<std::string>& args = {})
{
    return ui::DiversityManager::getString(section, key, args);
}

} // namespace

bool FriendNameEntry::checkName(std::string_view name, std::int32_t& width)
{
    width = 0;
    bool valid = true;
    // Counts UTF-16 units: "Ab1" gives 2 + 1 + 1 = 4. A character stored as a surrogate pair
    // fails, because both halves lie above 40864.
    for (const char16_t unit : base::utf8ToUtf16(name)) {
        if (unit >= 19968 && unit <= 40864)
            width += 2;
        else if (unit >= 'A' && unit <= 'Z')
            width += 2;
        else if ((unit >= 'a' && unit <= 'z') || (unit >= '0' && unit <= '9'))
            width += 1;
        else
            valid = false;
    }
    return valid;
}

std::string FriendNameEntry::refusal(std::string_view typed, std::string_view placeholder, std::string_view selfName,
                                     const game::FriendModel* friends)
{
    if (base::WordFilter::isUnlawful(typed, false))
        return text("CreateRolePage", "invalidRoleName");
    if (typed == placeholder)
        return text("CreateRolePage", "enterName");
    std::int32_t width = 0;
    // An empty name passes checkName with width 0, so it is MIN_WIDTH that stops it here. "a" (1)
    // is too narrow as well, and "ABCDEF" (12) is too wide.
    if (!checkName(typed, width) || width < MIN_WIDTH || width > MAX_WIDTH)
        return text("FriendNewUI", "invalliName");
    if (typed == selfName)
        return text("FriendNewUI", "isMine");
    // Without a friend model the count is taken as 0, and the test for an existing friend below is
    // skipped.
    const std::int32_t count = friends ? friends->friendsConst() : 0;
    const std::int32_t most = game::FriendNewManager::maxFriendsNum();
    if (count >= most)
        return game::FriendNewManager::maxFriendsText(count, most);
    if (friends && friends->haveFriendByName(std::string(typed)))
        return text("FriendNewUI", "havenFriend", {std::string(typed)});
    return {};
}

void FriendNameEntry::submit(const std::string& typed, std::string_view placeholder, std::string_view selfName,
                             const game::FriendModel* friends, net::GameClient* client)
{
    // An empty string from refusal is the sign that the name passed, so a refusal text must not be
    // empty.
    if (const std::string refused = refusal(typed, placeholder, selfName, friends); !refused.empty()) {
        ui::MessageManager::showLiteMessage(refused);
        return;
    }
    if (client) {
        auto request = std::make_shared<net::messages::PlayerAddFriendRequest>();
        request->targetPlayerName = typed;
        client->sendNetComamnd(request);
    }
    ui::MessageManager::showLiteMessage(text("FriendNewUI", "hasSend"));
}

} // namespace kv::social
