# The frame codec: many small notifications in one arrival, and one large body arriving in TCP-sized chunks.
kv_bench(bench_net ${CMAKE_CURRENT_SOURCE_DIR}/NetCodecBench.cpp)
target_link_libraries(bench_net PRIVATE net bench_support)
