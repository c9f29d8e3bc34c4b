#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kv::items {

// What the soul screen needs of the player and of features built elsewhere: the player's level, the bag's
// counts, the money check with its own offer, the default formation's leader, the before/after attribute
// pop-up of the hero detail and the top bar. The run answers (app/).
class SoulScreenLinks {
public:
    using AttrValues = std::map<std::int32_t, double>;
    virtual ~SoulScreenLinks() = default;
    virtual std::int32_t playerLevel() const = 0;
    virtual std::int32_t bagItemCount(std::string_view itemCode) const = 0;
    // False on shortage, after showing its own offer.
    virtual bool checkPlayerMoney(std::int32_t money) = 0;
    // "" when the default formation has no leader.
    virtual std::string leaderMerId() const = 0;
    virtual void showSoulFullAttr(const AttrValues& before, const AttrValues& after, std::int32_t lv) = 0;
    virtual void raiseTopBar(std::string_view windowName) = 0;
    virtual void showLiteMessage(const std::string& text) = 0;
    // A modal yes/no question; `answer` gets the player's choice.
    virtual void showConfirmMessage(const std::string& text, std::function<void(bool)> answer) = 0;
};

} // namespace kv::items
