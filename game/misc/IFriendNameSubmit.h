#pragma once

#include <string>

namespace kv::game {

// The friends feature's rules and request for a name typed in the code dialog. The feature lends it to the run
// (RunContext::setFriendNameSubmit) while it lives; without one the typed name goes nowhere (logged).
class IFriendNameSubmit {
public:
    virtual ~IFriendNameSubmit() = default;
    virtual void submitFriendName(const std::string& name) = 0;
};

} // namespace kv::game
