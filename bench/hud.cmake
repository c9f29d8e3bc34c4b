# The main scene's HUD per frame with the ticker running, the town's frame while it glides, the guide poll.
kv_bench(bench_hud ${CMAKE_CURRENT_LIST_DIR}/HudBench.cpp)
target_link_libraries(bench_hud PRIVATE hud bench_support)
target_compile_definitions(bench_hud PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
