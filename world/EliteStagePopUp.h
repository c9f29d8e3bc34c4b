#pragma once

#include <string>

namespace kv::world {

// The elite stage pop-up as the map's stage rows see it: they show it by name, then tell it the stage.
class EliteStagePopUp {
public:
    virtual void setElitCode(const std::string& code) = 0;

protected:
    ~EliteStagePopUp() = default;
};

} // namespace kv::world
