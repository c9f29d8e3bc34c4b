# The friend news list: its per-frame expiry check with ten battle invitations waiting.
kv_bench(bench_news NewsBench.cpp)
target_link_libraries(bench_news PRIVATE social bench_support)
target_compile_definitions(bench_news PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
