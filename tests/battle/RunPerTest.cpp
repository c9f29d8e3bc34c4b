// Each test of this program is a run of its own: what a case left registered to end with the run (texture
// caches, a placeholder texture made on that case's GPU) ends when the case does, as ClientApp ends it after
// a run, so the next case starts as a new run does, in any order.
#include <gtest/gtest.h>

#include "base/RunScope.h"

namespace {

class EndTheRunAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override { kv::base::RunScope::end(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndTheRunAfterEachTest);
    return true;
}();

} // namespace
