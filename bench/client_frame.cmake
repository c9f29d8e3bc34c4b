# The whole client's frame in the town, on every screen the town opens and in battle, memory after ten battles
# and with a mailbox of 1,000 mails; the world program in a process of its own.
if(TARGET client AND TARGET local_world AND TARGET world_exe)
  if(NOT TARGET GTest::gtest)
    find_package(GTest REQUIRED)
  endif()
  kv_bench(bench_client_frame ClientFrameBench.cpp ClientFrameSupport.cpp ${PROJECT_SOURCE_DIR}/tests/app/PlayerWalk.cpp
           ${PROJECT_SOURCE_DIR}/tests/support/TestSupport.cpp ${PROJECT_SOURCE_DIR}/tests/support/WorldProcess.cpp)
  target_include_directories(bench_client_frame PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_client_frame PRIVATE client local_world bench_support GTest::gtest)
  target_compile_definitions(bench_client_frame PRIVATE KV_WORLD_EXE="$<TARGET_FILE:world_exe>")
  add_dependencies(bench_client_frame world_exe)
endif()
