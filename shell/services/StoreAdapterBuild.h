#pragma once

#include <memory>

#include "platform/sdk/IStoreSdk.h"
#include "shell/services/IPlatformAdapter.h"

namespace kv::shell {

// Whether this build carries a store adapter (the CMake option KV_STORE_ADAPTER).
bool buildHasStoreAdapter();

// The store adapter the shell installs: StorePlatform over `sdk`, or null in a build without a store adapter
// (the game then uses typed accounts and every store call is a no-op).
std::shared_ptr<IPlatformAdapter> createStoreAdapter(platform::IStoreSdk* sdk);

} // namespace kv::shell
