# The whole client's frame in the town, the local world in-process as the walks run it.
if(TARGET client AND TARGET local_world)
  if(NOT TARGET GTest::gtest)
    find_package(GTest REQUIRED)
  endif()
  kv_bench(bench_client_frame ClientFrameBench.cpp ${PROJECT_SOURCE_DIR}/tests/app/PlayerWalk.cpp
           ${PROJECT_SOURCE_DIR}/tests/support/TestSupport.cpp)
  target_include_directories(bench_client_frame PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_client_frame PRIVATE client local_world bench_support GTest::gtest)
endif()
