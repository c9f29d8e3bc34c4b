# Map depth maintenance: 200 map objects whose root y changes every frame (walking steps and random jumps).
kv_bench(bench_engine_maps ${CMAKE_CURRENT_LIST_DIR}/EngineMapBench.cpp)
target_link_libraries(bench_engine_maps PRIVATE engine)
