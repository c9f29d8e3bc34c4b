# The assemble feed: the bag walk over 500 cells with large stacks, and the rule check the equipment screens
# run for every worn item.
kv_bench(bench_assemble ${CMAKE_CURRENT_LIST_DIR}/AssembleBench.cpp)
target_link_libraries(bench_assemble PRIVATE items bench_support)
target_compile_definitions(bench_assemble PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
