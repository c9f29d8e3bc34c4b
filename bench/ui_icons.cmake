# Item icons re-flattened after a change (200 in slots) and the battle's floating numbers (50 spawned per frame),
# on the recording backend with the demo content's atlases and number fonts.
kv_bench(bench_ui_icons IconBench.cpp)
target_link_libraries(bench_ui_icons PRIVATE ui bench_support)
target_compile_definitions(bench_ui_icons PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
