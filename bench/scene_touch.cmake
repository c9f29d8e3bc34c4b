# One frame of touch processing: 10 touches over a 2,000-object display tree.
kv_bench(bench_scene_touch SceneTouchBench.cpp)
target_link_libraries(bench_scene_touch PRIVATE scene bench_support)
