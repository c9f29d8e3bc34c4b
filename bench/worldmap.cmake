# The world map: frames while a page animates, and the rebuild of the shown area an elite state push makes.
kv_bench(bench_worldmap ${CMAKE_CURRENT_LIST_DIR}/WorldMapBench.cpp)
target_link_libraries(bench_worldmap PRIVATE world bench_support)
