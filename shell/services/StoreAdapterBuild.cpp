/*
 * Yields a StorePlatform only when the build flag is non-zero and an SDK is given; otherwise the
 * result is null.
 */
#include "shell/services/StoreAdapterBuild.h"

#include "shell/services/StorePlatform.h"

namespace kv::shell {

bool buildHasStoreAdapter() { return KV_STORE_ADAPTER != 0; }

std::shared_ptr<IPlatformAdapter> createStoreAdapter(platform::IStoreSdk* sdk)
{
    if (!buildHasStoreAdapter() || !sdk)
        return nullptr;
    return StorePlatform::create(sdk);
}

} // namespace kv::shell
