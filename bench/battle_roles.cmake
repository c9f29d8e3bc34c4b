# A battle's roles: 12 roles knocked up, bouncing and walking back beside 20 live effects at double speed.
if(TARGET game)
  kv_bench(bench_battle_roles ${CMAKE_CURRENT_LIST_DIR}/BattleRolesBench.cpp)
  target_link_libraries(bench_battle_roles PRIVATE game bench_support)
endif()
