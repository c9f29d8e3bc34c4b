#pragma once

#include <memory>
#include <string>

#include "shell/services/IPush.h"
#include "shell/services/PlatformService.h"

namespace kv::shell {

// The class-wide front end of push: the push object is the run's, kept by its PlatformService, and each call
// forwards there. Without a push object (the shell of this client hands over none) or between runs every call
// is a no-op.
class PushManager {
public:
    PushManager() = delete;

    static void setPush(std::shared_ptr<IPush> push)
    {
        if (PlatformService* service = PlatformService::current())
            service->setPush(std::move(push));
    }
    static std::shared_ptr<IPush> push()
    {
        PlatformService* service = PlatformService::current();
        return service ? service->push() : nullptr;
    }
    static void setAlials(const std::string& accountId)
    {
        if (std::shared_ptr<IPush> held = push())
            held->setAlias(accountId);
    }
    static void clearAll() { setPush(nullptr); }
};

} // namespace kv::shell
