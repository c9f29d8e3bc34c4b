#pragma once

#include <string>
#include <string_view>

namespace kv::items {

// What the new-item showcase needs of the formation and soul models: the leader hero of the default formation
// and the fragment item a soul equip is made of. The run answers over what exists (an empty answer when not).
class ShowcaseSurroundings {
public:
    virtual ~ShowcaseSurroundings() = default;
    virtual std::string leaderMerId() = 0;
    virtual std::string soulEquipFragmentItemCode(std::string_view soulEquipCode) = 0;
};

} // namespace kv::items
