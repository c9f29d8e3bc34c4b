# The chat: a pushed line through a large word filter, the window's view filled with smiley lines, the
# sprite layer of a view holding many smileys, and an open view taking a line a frame after 100 and 10,000 lines.
kv_bench(bench_chat ${CMAKE_CURRENT_SOURCE_DIR}/ChatBench.cpp)
target_link_libraries(bench_chat PRIVATE social bench_support)
