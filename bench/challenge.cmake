# The hero challenge's tower and the ranking list: 100 floor bars, a progress report of 100 floors, 100 rows.
kv_bench(bench_challenge ChallengeBench.cpp)
target_link_libraries(bench_challenge PRIVATE world social bench_support)
target_compile_definitions(bench_challenge PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
