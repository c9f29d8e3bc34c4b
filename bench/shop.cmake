# The shop windows' answers to a counter notification and to a full stock notification.
kv_bench(bench_shop ${CMAKE_CURRENT_LIST_DIR}/ShopBench.cpp)
target_link_libraries(bench_shop PRIVATE shop bench_support)
target_compile_definitions(bench_shop PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
