# The friends screen: a switch between its two pages with 100 friends and 100 nearby players, and at 10 and 500
# (flat).
kv_bench(bench_friends FriendsBench.cpp)
target_link_libraries(bench_friends PRIVATE social bench_support)
target_compile_definitions(bench_friends PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
