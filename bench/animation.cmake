# The juggler with 10,000 tweens and 1,000 delayed calls, 10% replaced per frame.
kv_bench(bench_animation JugglerBench.cpp)
target_link_libraries(bench_animation PRIVATE scene bench_support)
