# Touch events over 10 shown icon windows of 20 slots each: the scene's touch processing, the drag handler and the
# press-and-hold tips lookup (target <= 5 us per event).
kv_bench(bench_ui_drag UiDragBench.cpp)
target_link_libraries(bench_ui_drag PRIVATE ui bench_support)
