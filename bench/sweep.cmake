# The sweep results' count-up ticks over ten pass rows.
kv_bench(bench_sweep ${CMAKE_CURRENT_LIST_DIR}/SweepBench.cpp)
target_link_libraries(bench_sweep PRIVATE items bench_support)
target_compile_definitions(bench_sweep PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
