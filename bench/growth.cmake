# A frame of the hero detail with its fit panel open: two models, the glows and the star marker.
kv_bench(bench_growth ${CMAKE_CURRENT_LIST_DIR}/GrowthBench.cpp)
target_link_libraries(bench_growth PRIVATE heroes bench_support)
target_compile_definitions(bench_growth PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
