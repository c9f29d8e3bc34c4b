# The activity list's frame: three stage cards with their monsters animated on the UI juggler.
kv_bench(bench_activity ${CMAKE_CURRENT_LIST_DIR}/ActivityBench.cpp)
target_link_libraries(bench_activity PRIVATE events bench_support)
target_compile_definitions(bench_activity PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
