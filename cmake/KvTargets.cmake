# kv_library(NAME DIR <folder>... [EXCLUDE <sub-folder>...] [DEPS <targets>...] [PRIVATE <targets>...])
# One static library per source folder. Sources are found by glob (re-checked at build time), so adding a
# file to a folder needs no CMake edit; sub-folders belong to the folder's library unless excluded.
# DEPS are what the library's own headers need, passed on to its users; PRIVATE are what only its sources use
# (still linked into programs, but their include paths and definitions stay inside).
function(kv_library name)
  cmake_parse_arguments(ARG "" "" "DIR;EXCLUDE;DEPS;PRIVATE" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIR})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  list(GET ARG_DIR 0 main_dir)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${main_dir}/${sub}/")
  endforeach()
  # A feature folder that holds no source yet makes no library (its users check if(TARGET ...)).
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE})
endfunction()

# kv_tests(NAME DIR <tests sub-folder> DEPS <targets>...)
# One GoogleTest executable per library. ctest runs it as one process (a process per case spends far more in
# start-up than in the tests), as KV_TEST_SHARDS_<NAME> processes side by side when that variable is set (gtest's
# sharding splits the cases among them), or case by case when NAME is in KV_TESTS_PER_CASE.
function(kv_tests name)
  cmake_parse_arguments(ARG "" "DIR" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/${sub}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main)
  set(env "KV_SOURCE_DIR=${PROJECT_SOURCE_DIR};TZ=UTC")
  if(name IN_LIST KV_TESTS_PER_CASE)
    # Listing the tests of a sanitizer build on a busy 2-core machine can take seconds.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES ENVIRONMENT "${env}")
    return()
  endif()
  # A whole program runs its cases in a new order each time (the seed is printed first): a case that passes
  # only after another one, or breaks the ones after it, shows instead of hiding behind the file's order.
  list(APPEND env "GTEST_SHUFFLE=1")
  set(shards 1)
  if(DEFINED KV_TEST_SHARDS_${name})
    set(shards ${KV_TEST_SHARDS_${name}})
  endif()
  # A whole program outlasts most single cases: a fresh machine's first ctest run (no timings kept yet) starts
  # the programs first, so none is left running alone at the end.
  if(shards EQUAL 1)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" COST 100)
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${name}/${index} COMMAND ${name})
    set_tests_properties(${name}/${index} PROPERTIES COST 100
                         ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# kv_bench(NAME SOURCES...): a Google Benchmark program, built but never run by ctest.
function(kv_bench name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE benchmark::benchmark_main)
endfunction()
