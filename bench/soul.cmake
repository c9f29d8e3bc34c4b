# The soul screen: soul checks hidden and shown, and a frame with the bar growing and the stars lit.
kv_bench(bench_soul ${CMAKE_CURRENT_LIST_DIR}/SoulBench.cpp)
target_link_libraries(bench_soul PRIVATE items bench_support)
target_compile_definitions(bench_soul PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
