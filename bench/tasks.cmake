# Tasks and achievements: the 500-ms achievement check over a large table and a task synchronisation over
# many tracked tasks.
kv_bench(bench_tasks ${CMAKE_CURRENT_SOURCE_DIR}/TasksBench.cpp)
target_link_libraries(bench_tasks PRIVATE events)
