# The common list: a grid of 500 rows of icons built, then scrolled every frame with rows outside the view hidden.
kv_bench(bench_ui_list UiListBench.cpp)
target_link_libraries(bench_ui_list PRIVATE ui bench_support)
