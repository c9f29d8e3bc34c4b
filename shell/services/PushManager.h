#pragma once

#include <memory>
#include <string>

#include "base/RunScope.h"
#include "shell/services/IPush.h"

namespace kv::shell {

// The front end of push: without a push object (the shell of this client hands over none) every call is a
// no-op.
class PushManager {
public:
    static void setPush(std::shared_ptr<IPush> push)
    {
        s_push = std::move(push);
        base::RunScope::atEnd("PushManager", &PushManager::clearAll);
    }
    static const std::shared_ptr<IPush>& push() { return s_push; }
    static void setAlials(const std::string& accountId)
    {
        if (s_push)
            s_push->setAlias(accountId);
    }
    static void clearAll() { s_push.reset(); }

private:
    static inline std::shared_ptr<IPush> s_push;
};

} // namespace kv::shell
