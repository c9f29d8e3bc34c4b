// Each test of this program is a run of its own: the battle layer's services are made before the case (its
// fixture's battle instances fill them) and dropped after it, and what the case left registered to end with the
// run (texture caches, a placeholder texture made on that case's GPU) ends when the case does, as ClientApp ends
// it after a run, so the next case starts as a new run does, in any order.
#include <gtest/gtest.h>

#include <optional>

#include "base/RunScope.h"
#include "battle/BattleServices.h"

namespace {

class EndTheRunAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*info*/) override { m_services.emplace(); }
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override
    {
        kv::base::RunScope::end();
        m_services.reset();
    }

    std::optional<kv::battle::BattleServices> m_services;
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndTheRunAfterEachTest);
    return true;
}();

} // namespace
