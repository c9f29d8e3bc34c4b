# Parsing 40 configuration tables (5 MiB in all) and one 5 MiB table, beside simdjson.
kv_bench(bench_json_tables ${CMAKE_CURRENT_LIST_DIR}/JsonTablesBench.cpp)
target_link_libraries(bench_json_tables PRIVATE base simdjson::simdjson)
