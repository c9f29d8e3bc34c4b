# The card pub's list rebuilt from a full bag of 96 hero-card stacks.
kv_bench(bench_pub ${CMAKE_CURRENT_LIST_DIR}/PubBench.cpp)
target_link_libraries(bench_pub PRIVATE heroes bench_support)
target_compile_definitions(bench_pub PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
