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
  # Every test file parses gtest and gmock, the heaviest headers it includes; parsed once a program instead.
  target_precompile_headers(${name} PRIVATE <gmock/gmock.h> <gtest/gtest.h> <functional> <map> <memory> <string>
                            <unordered_map> <vector>)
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

# kv_bench(NAME SOURCES...): a Google Benchmark program, built but never run by ctest. With KV_BENCH_LINK off
# (the sanitizer build, where nothing runs them) only its sources are compiled, as an object library: a
# sanitized, instrumented program of the whole client per benchmark would take gigabytes and links for nothing.
function(kv_bench name)
  if(NOT KV_BENCH_LINK)
    add_library(${name} OBJECT ${ARGN})
    target_link_libraries(${name} PRIVATE benchmark::benchmark)
  else()
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE benchmark::benchmark_main)
  endif()
  # The tests' run objects (tests/support/TestRun.h) that a benchmark stands on log instead of failing a case.
  target_compile_definitions(${name} PRIVATE KV_BENCH_PROGRAM=1)
endfunction()

# kv_unity_batches(): in a unity build, every library and program of the tree compiles its sources in batches of
# CMAKE_UNITY_BUILD_BATCH_SIZE (default 16) that keep each source's file-local names apart
# (tools/unity_groups.py, run once for every target); the sources listed in cmake/unity-alone.txt compile by
# themselves. Called once, after every folder has made its targets.
function(kv_unity_targets dir out)
  set(found "")
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    kv_unity_targets(${sub} below)
    list(APPEND found ${below})
  endforeach()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(kv_unity_batches)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set(size ${CMAKE_UNITY_BUILD_BATCH_SIZE})
  if(NOT size)
    set(size 16)
  endif()
  kv_unity_targets(${PROJECT_SOURCE_DIR} targets)
  set(manifest "")
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS 2)
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    list(TRANSFORM sources PREPEND "${source_dir}/" REGEX "^[^/]")
    foreach(source ${sources})
      string(APPEND manifest "${target} ${source}\n")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/unity-sources.txt "${manifest}")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/unity_groups.py ${PROJECT_SOURCE_DIR}
                          ${size} ${PROJECT_SOURCE_DIR}/cmake/unity-alone.txt ${PROJECT_BINARY_DIR}/unity-sources.txt
                  OUTPUT_VARIABLE lines COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" lines "${lines}")
  foreach(line ${lines})
    if(line MATCHES "^([^ ]+) ([^ ]*) (.+)$")
      if(CMAKE_MATCH_2)
        set_property(SOURCE ${CMAKE_MATCH_3} TARGET_DIRECTORY ${CMAKE_MATCH_1}
                     PROPERTY UNITY_GROUP ${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
      else()
        set_property(SOURCE ${CMAKE_MATCH_3} TARGET_DIRECTORY ${CMAKE_MATCH_1} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endif()
  endforeach()
endfunction()
