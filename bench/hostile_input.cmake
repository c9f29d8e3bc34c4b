# What a hostile server can send in one message at 10, 1,000 and 100,000 entries: mail, chat lines, chat
# smileys, the word filter. The cost of an entry stays flat (ratio targets).
kv_bench(bench_hostile_input ${CMAKE_CURRENT_SOURCE_DIR}/HostileInputBench.cpp)
target_link_libraries(bench_hostile_input PRIVATE social bench_support)
target_compile_definitions(bench_hostile_input PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
