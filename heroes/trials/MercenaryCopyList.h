#pragma once

namespace kv::heroes {

// The trials list window as its detail pop-up sees it: found by name, asked to check the trials' level-ups.
class MercenaryCopyList {
public:
    virtual void checkLevelUp() = 0;

protected:
    ~MercenaryCopyList() = default;
};

} // namespace kv::heroes
