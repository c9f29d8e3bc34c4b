# Text templates: a typical plot line with the player's name and variables expanded (ns per expansion, allocations).
kv_bench(bench_game_templates TemplateBench.cpp)
target_link_libraries(bench_game_templates PRIVATE game bench_support)
