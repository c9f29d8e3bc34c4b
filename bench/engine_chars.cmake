# Composite characters animating: controller steps, frame switches and depth re-sorts per frame.
kv_bench(bench_engine_chars ${CMAKE_CURRENT_LIST_DIR}/EngineCharacterBench.cpp)
target_link_libraries(bench_engine_chars PRIVATE engine bench_support)
target_include_directories(bench_engine_chars PRIVATE ${PROJECT_SOURCE_DIR})
