/*
 * Checks that createStoreAdapter returns an adapter exactly when KV_STORE_ADAPTER is nonzero, and
 * that a null SDK gives none under either setting, so the test holds for both kinds of build.
 */
#include <gtest/gtest.h>

#include "platform/EventLoop.h"
#include "platform/sdk/StoreSandbox.h"
#include "shell/services/StoreAdapterBuild.h"
#include "shell/services/StorePlatform.h"
#include "tests/shell/services/ServicesFakes.h"

namespace kv::shell {
namespace {

TEST(StoreAdapterBuildTest, TheBuildOptionDecidesWhetherAnAdapterExists)
{
    test::ScopedSettings settings;
    platform::ManualLoop loop;
    platform::StoreSandbox sdk(loop);
    const auto adapter = createStoreAdapter(&sdk);
    EXPECT_EQ(buildHasStoreAdapter(), KV_STORE_ADAPTER != 0);
    EXPECT_EQ(adapter != nullptr, buildHasStoreAdapter());
    EXPECT_EQ(createStoreAdapter(nullptr), nullptr);
}

} // namespace
} // namespace kv::shell
