# The campaign screen's stage path: one steady frame of a revealed 15-stage level map with its effects and role.
kv_bench(bench_campaign_screen ${CMAKE_CURRENT_LIST_DIR}/CampaignScreenBench.cpp)
target_link_libraries(bench_campaign_screen PRIVATE world bench_support)
