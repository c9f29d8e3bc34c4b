# The battle screens: one swipe over 200 hit-gold coins.
if(TARGET battle)
  kv_bench(bench_battle_screens ${CMAKE_CURRENT_LIST_DIR}/BattleScreensBench.cpp)
  target_link_libraries(bench_battle_screens PRIVATE battle bench_support)
endif()
