# Effects: 500 layered effects stepped per frame, effects shown by code, particle effects drawn, floating numbers;
# CPU time, allocations per frame and vertex upload bytes on the recording backend.
kv_bench(bench_effects ${CMAKE_CURRENT_LIST_DIR}/EffectBench.cpp)
target_link_libraries(bench_effects PRIVATE engine bench_support Freetype::Freetype PkgConfig::HARFBUZZ)
