# The window system's touch paths: one touch event with 10 windows and 200 tipped slots.
kv_bench(bench_ui_boxes UiBoxesBench.cpp)
target_link_libraries(bench_ui_boxes PRIVATE ui bench_support)
