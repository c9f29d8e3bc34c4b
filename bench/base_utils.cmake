# The word filter on the chat path: building it from a 10,000-word list, and filtering 20- and 200-character
# messages, clean and dirty.
kv_bench(bench_base_utils ${CMAKE_CURRENT_LIST_DIR}/BaseUtilsBench.cpp)
target_link_libraries(bench_base_utils PRIVATE base bench_support)
