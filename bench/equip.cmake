# The equipment screen: a burst of equipment notifications and its one debounced prompt scan, and a show
# with fifty heroes.
kv_bench(bench_equip ${CMAKE_CURRENT_LIST_DIR}/EquipBench.cpp)
target_link_libraries(bench_equip PRIVATE items bench_support)
target_compile_definitions(bench_equip PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
