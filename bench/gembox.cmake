# The draw-box window's frame with both panels counting down.
kv_bench(bench_gembox ${CMAKE_CURRENT_LIST_DIR}/GemBoxBench.cpp)
target_link_libraries(bench_gembox PRIVATE items bench_support)
target_compile_definitions(bench_gembox PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
