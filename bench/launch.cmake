# The lottery's reels in one frame and the server-launch events window's 500-ms red-dot check.
kv_bench(bench_launch ${CMAKE_CURRENT_LIST_DIR}/LaunchBench.cpp)
target_link_libraries(bench_launch PRIVATE events bench_support)
target_compile_definitions(bench_launch PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
