#pragma once

#include <string>

namespace kv::shell {

// What the shell needs of the analytics collector.
class IDataCollecter {
public:
    virtual ~IDataCollecter() = default;
    virtual void OnStart(const std::string& channel) = 0;
};

} // namespace kv::shell
