# The equipment-and-bag screen: a full bag notification of sixty cells, and a burst of twenty cell changes with
# its one debounced badge scan.
kv_bench(bench_equipbag ${CMAKE_CURRENT_LIST_DIR}/EquipBagBench.cpp)
target_link_libraries(bench_equipbag PRIVATE items bench_support)
target_compile_definitions(bench_equipbag PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
