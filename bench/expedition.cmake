# The expedition tower: one frame inside a scroll step with two and four target figures.
kv_bench(bench_expedition ${CMAKE_CURRENT_LIST_DIR}/ExpeditionBench.cpp)
target_link_libraries(bench_expedition PRIVATE world bench_support)
target_compile_definitions(bench_expedition PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
