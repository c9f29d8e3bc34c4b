# Fragment filters: the CPU side of drawing a glowed sprite, through the passes and from the cache.
kv_bench(bench_filters FilterBench.cpp)
target_link_libraries(bench_filters PRIVATE scene bench_support)
