# Windows built from the demo world's largest layouts with their atlases, skins and texts.
kv_bench(bench_layout_windows LayoutWindowsBench.cpp)
target_link_libraries(bench_layout_windows PRIVATE ui bench_support)
target_compile_definitions(bench_layout_windows PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
