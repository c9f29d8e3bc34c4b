# The arena screen: one opponent list of 20 rows and three pedestals.
kv_bench(bench_arena ArenaBench.cpp)
target_link_libraries(bench_arena PRIVATE world bench_support)
target_compile_definitions(bench_arena PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
