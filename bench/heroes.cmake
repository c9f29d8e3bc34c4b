# The hero model and the roster under a notification of a hundred heroes.
kv_bench(bench_heroes ${CMAKE_CURRENT_LIST_DIR}/HeroesBench.cpp)
target_link_libraries(bench_heroes PRIVATE heroes bench_support)
target_compile_definitions(bench_heroes PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
