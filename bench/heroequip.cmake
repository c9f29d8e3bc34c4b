# The hero's equipment: a bag change with the evolve panel open on a piece, which counts its materials again
# over a full bag.
kv_bench(bench_heroequip ${CMAKE_CURRENT_LIST_DIR}/HeroEquipBench.cpp)
target_link_libraries(bench_heroequip PRIVATE heroes bench_support)
target_compile_definitions(bench_heroequip PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
