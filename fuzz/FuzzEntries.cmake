# The fuzz targets' bodies (fuzz/entries/), a library shared by the libFuzzer programs (fuzz/CMakeLists.txt,
# clang) and the replay tests (tests/fuzz/, the normal sanitizer build). Include it after the feature libraries
# (battle, hud), shell and the local world exist.
file(GLOB kv_fuzz_entry_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/entries/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/entries/*.h)
add_library(fuzz_entries STATIC ${kv_fuzz_entry_sources})
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH kv_fuzz_root)
target_include_directories(fuzz_entries PUBLIC ${kv_fuzz_root})
target_link_libraries(fuzz_entries PUBLIC local_world items world events shop social battle hud game shell ui net scene platform
                      kv_rapidjson)
