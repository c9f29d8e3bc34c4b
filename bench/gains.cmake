# The new-hero reveal's frame with its light field running, and the routing of one gain notification.
kv_bench(bench_gains ${CMAKE_CURRENT_LIST_DIR}/GainsBench.cpp)
target_link_libraries(bench_gains PRIVATE heroes items bench_support)
target_compile_definitions(bench_gains PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
