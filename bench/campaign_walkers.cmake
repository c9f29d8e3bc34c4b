# The campaign map's walkers: one paced pass of ten walkers, and the rebuild after a new friend list.
kv_bench(bench_campaign_walkers ${CMAKE_CURRENT_LIST_DIR}/CampaignWalkersBench.cpp)
target_link_libraries(bench_campaign_walkers PRIVATE world bench_support)
target_compile_definitions(bench_campaign_walkers PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
