# The kit's scrolling and typing: a container of 1,000 rows scrolled every frame, 10,000 characters typed.
kv_bench(bench_kit_scroll KitScrollBench.cpp)
target_link_libraries(bench_kit_scroll PRIVATE kit)
