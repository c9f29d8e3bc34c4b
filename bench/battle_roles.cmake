# A battle's roles: 12 roles knocked up, bouncing and walking back beside 20 live effects at double speed, alone
# and under the battle HUD.
if(TARGET game AND TARGET battle)
  kv_bench(bench_battle_roles ${CMAKE_CURRENT_LIST_DIR}/BattleRolesBench.cpp)
  target_link_libraries(bench_battle_roles PRIVATE game battle bench_support)
  target_compile_definitions(bench_battle_roles PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
