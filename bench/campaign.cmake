# The campaign model: a large campaign table indexed and looked up, and the walkers' list topped up with robots.
kv_bench(bench_campaign ${CMAKE_CURRENT_SOURCE_DIR}/CampaignBench.cpp)
target_link_libraries(bench_campaign PRIVATE game bench_support)
