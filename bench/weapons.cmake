# The weapon slots' answer to a 261 (gold), the equip attribute sum and the weapon conditions.
kv_bench(bench_weapons ${CMAKE_CURRENT_LIST_DIR}/WeaponsBench.cpp)
target_link_libraries(bench_weapons PRIVATE items bench_support)
target_compile_definitions(bench_weapons PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
