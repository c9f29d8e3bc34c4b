# Loading bags of local resources: many small files, and the configuration tables.
kv_bench(bench_resources ${CMAKE_CURRENT_LIST_DIR}/ResourceLoadBench.cpp)
target_link_libraries(bench_resources PRIVATE base)
