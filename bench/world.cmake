# The local world: resource requests over HTTP and protocol requests over TCP, both on loopback.
if(TARGET local_world)
  kv_bench(bench_world ${CMAKE_CURRENT_LIST_DIR}/WorldBench.cpp)
  target_link_libraries(bench_world PRIVATE local_world)
  target_compile_definitions(bench_world PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

# The world under load: 100 players on loopback, and one player's change against the number of accounts.
if(TARGET local_world)
  kv_bench(bench_world_load ${CMAKE_CURRENT_LIST_DIR}/WorldLoadBench.cpp ${CMAKE_CURRENT_LIST_DIR}/WorldCrowdBench.cpp)
  target_link_libraries(bench_world_load PRIVATE local_world)
  target_compile_definitions(bench_world_load PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
