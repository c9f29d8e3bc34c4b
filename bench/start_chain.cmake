# The main module's start chain against the local world's resource host: the config bag with realistic tables
# (loading, parsing, dispatch) and the chain from the hand-over to "complete" with a warm local cache.
if(TARGET local_world)
  kv_bench(bench_start_chain ${CMAKE_CURRENT_LIST_DIR}/StartChainBench.cpp)
  target_link_libraries(bench_start_chain PRIVATE client local_world)
endif()
