/*
 * Checks that one validate() call on a new Control counts as one validation.
 */
#include <gtest/gtest.h>

#include "kit/Control.h"

namespace kv::kit {
namespace {

TEST(Control, Builds) { Control c; c.validate(); EXPECT_EQ(c.validationCount(), 1); }

} // namespace
} // namespace kv::kit
