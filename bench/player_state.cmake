# Player state: the enter-world record, counter lists and variable snapshots decoded and applied, and the
# once-a-second refresh of bound countdowns.
kv_bench(bench_player_state ${CMAKE_CURRENT_SOURCE_DIR}/PlayerStateBench.cpp)
target_link_libraries(bench_player_state PRIVATE game bench_support)
