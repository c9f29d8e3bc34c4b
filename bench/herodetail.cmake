# The hero detail under a hero notification of a hundred heroes, and one flatten of a forty-child sprite.
kv_bench(bench_herodetail ${CMAKE_CURRENT_LIST_DIR}/HeroDetailBench.cpp)
target_link_libraries(bench_herodetail PRIVATE heroes bench_support)
target_compile_definitions(bench_herodetail PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
