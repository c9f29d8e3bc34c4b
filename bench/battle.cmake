# Battle records: decoding and building a long record, the preparation's list assembly.
if(TARGET battle AND TARGET local_world)
  kv_bench(bench_battle ${CMAKE_CURRENT_LIST_DIR}/BattleBench.cpp)
  target_link_libraries(bench_battle PRIVATE battle local_world bench_support)
endif()
